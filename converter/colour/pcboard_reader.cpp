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

enum class Code : std::uint8_t { Unfinished, Colour, Clear, Macro, None };

// What the bytes from an @ on are, or may still become.
Code CodeOf(std::string_view held) {
  const std::string_view name = held.substr(1);
  if (held.size() == 4 && held[1] == 'X' && IsHexDigit(held[2]) && IsHexDigit(held[3])) {
    return Code::Colour;
  }
  if (held == ClearCode) return Code::Clear;
  if (held.size() >= 3 && held.back() == CodeMark &&
      AllMacroCharacters(name.substr(0, name.size() - 1))) {
    return Code::Macro;
  }
  if (held.size() == PcboardReader::LongestCode) return Code::None;
  if (AllMacroCharacters(name)) return Code::Unfinished;
  // @X and one digit, the digits in lower case
  if (held.size() <= 3 && held.size() >= 2 && held[1] == 'X' &&
      (held.size() == 2 || IsHexDigit(held[2]))) {
    return Code::Unfinished;
  }
  return Code::None;
}

}  // namespace

PcboardReader::PcboardReader(Canvas& canvas, const SauceLayout& layout)
    : canvas_(canvas), cursor_(canvas, layout.Width), sauceWidth_(layout.Width) {
  canvas.SetIceColors(layout.IceColors);
}

void PcboardReader::Read(std::string_view bytes) {
  for (const char character : bytes) {
    if (over_) return;
    ReadByte(static_cast<std::uint8_t>(character));
  }
}

void PcboardReader::ReadByte(std::uint8_t byte) {
  if (byte == EndOfText) {
    Finish();
    over_ = true;
    return;
  }
  if (!held_.empty()) {
    ReadInCode(byte);
  } else if (byte == CodeMark) {
    held_.push_back(CodeMark);
  } else if (!cursor_.Control(byte)) {
    cursor_.Draw(byte);
  }
}

void PcboardReader::ReadInCode(std::uint8_t byte) {
  held_.push_back(static_cast<char>(byte));
  switch (CodeOf(held_)) {
    case Code::Unfinished:
      return;
    case Code::Colour:
      cursor_.Attribute = static_cast<std::uint8_t>(HexValue(held_[2]) << 4 | HexValue(held_[3]));
      held_.clear();
      return;
    case Code::Clear:
      canvas_.Clear();
      cursor_.Row = 0;
      cursor_.Column = 0;
      held_.clear();
      return;
    case Code::Macro:
      macroSeen_ = true;
      DrawHeld(0);
      return;
    case Code::None:
      // The @ was text; what followed it may start a code of its own.
      DrawHeld(1);
      return;
  }
}

void PcboardReader::DrawHeld(std::size_t from) {
  const BoundedText<LongestCode> held = held_;
  held_.clear();
  if (from == 1) cursor_.Draw(static_cast<std::uint8_t>(CodeMark));
  for (std::size_t index = from; index < held.size(); ++index) {
    const auto byte = static_cast<std::uint8_t>(held[index]);
    if (from == 0) {
      if (!cursor_.Control(byte)) cursor_.Draw(byte);
    } else {
      ReadByte(byte);
    }
  }
}

// An @ still held at the end started no code.
void PcboardReader::Finish() {
  if (!held_.empty()) DrawHeld(0);
}

void PcboardReader::Report(ArtFindings& findings) const {
  if (sauceWidth_ > Canvas::Columns) findings.CutWidth = sauceWidth_;
  findings.CodesLeftAsText = macroSeen_;
}

bool HoldsPcboardColourCodes(std::string_view block) {
  const std::string_view text = block.substr(0, block.find(EndOfText));
  for (std::size_t at = text.find("@X"); at != std::string_view::npos;
       at = text.find("@X", at + 1)) {
    if (at + 3 < text.size() && IsHexDigit(text[at + 2]) && IsHexDigit(text[at + 3])) return true;
  }
  return false;
}
