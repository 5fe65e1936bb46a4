#include "converter/colour/pcboard_reader.h"

#include "pc/control_codes.h"

namespace {

constexpr char CodeMark = '@';
constexpr std::string_view ClearCode = "@CLS@";

bool IsHexDigit(char character) {
  return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'F') ||
         (character >= 'a' && character <= 'f');
}
std::uint8_t HexValue(char character) {
  if (character >= 'a') return static_cast<std::uint8_t>(character - 'a' + 10);
  if (character >= 'A') return static_cast<std::uint8_t>(character - 'A' + 10);
  return static_cast<std::uint8_t>(character - '0');
}

// What a board's macros are made of, between their two @: @USER@,
// @POS:40@, @BEEP@.
bool IsMacroCharacter(char character) {
  return (character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') ||
         character == ':';
}
bool AllMacroCharacters(std::string_view text) {
  for (const char character : text)
    if (!IsMacroCharacter(character)) return false;
  return true;
}

// @X and two hexadecimal digits: a background and a foreground.
bool IsColourCode(std::string_view code) {
  return code.size() == 4 && code[1] == 'X' && IsHexDigit(code[2]) && IsHexDigit(code[3]);
}

// What the bytes from an @ on are, or may still become.
CodeMatch MatchCode(std::string_view held) {
  const std::string_view name = held.substr(1);
  if (IsColourCode(held) || held == ClearCode) return CodeMatch::Whole;
  if (held.size() >= 3 && held.back() == CodeMark &&
      AllMacroCharacters(name.substr(0, name.size() - 1))) {
    return CodeMatch::Whole;  // a macro
  }
  if (held.size() == PcboardReader::LongestCode) return CodeMatch::NotACode;
  if (AllMacroCharacters(name)) return CodeMatch::Unfinished;
  // @X and one digit, the digits in lower case
  if (held.size() <= 3 && held.size() >= 2 && held[1] == 'X' &&
      (held.size() == 2 || IsHexDigit(held[2]))) {
    return CodeMatch::Unfinished;
  }
  return CodeMatch::NotACode;
}

constexpr OwnCode PcboardCodes[] = {{static_cast<std::uint8_t>(CodeMark), &MatchCode}};
constexpr TextCodes PcboardText = {.EscapeSequences = false, .Own = PcboardCodes};

}  // namespace

PcboardReader::PcboardReader(Canvas& canvas, const SauceLayout& layout)
    : TextArtReader(canvas, layout, PcboardText) {}

void PcboardReader::Code(std::string_view code) {
  if (code == ClearCode) {
    ClearScreen();
  } else if (IsColourCode(code)) {
    cursor_.Attribute = static_cast<std::uint8_t>(HexValue(code[2]) << 4 | HexValue(code[3]));
  } else {
    macroSeen_ = true;
    Text(code);
  }
}

void PcboardReader::Report(ArtFindings& findings) const {
  TextArtReader::Report(findings);
  findings.CodesLeftAsText = macroSeen_;
}

bool HoldsPcboardColourCodes(std::string_view block) {
  const std::string_view text = block.substr(0, block.find(EndOfText));
  for (std::size_t at = text.find("@X"); at != std::string_view::npos;
       at = text.find("@X", at + 1)) {
    if (IsColourCode(text.substr(at, 4))) return true;
  }
  return false;
}
