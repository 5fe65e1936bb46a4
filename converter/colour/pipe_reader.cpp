#include "converter/colour/pipe_reader.h"

#include <cstdint>
#include <optional>

#include "pc/colour_order.h"
#include "pc/control_codes.h"

namespace {

constexpr char CodeMark = '|';
// The colour codes: sixteen foregrounds from |00, eight backgrounds from
// |16, eight bright backgrounds from |24 to |31.
constexpr unsigned FirstBackground = 16;
constexpr unsigned FirstBrightBackground = 24;
constexpr unsigned LastColourCode = 31;

// The SGR numbers a board sends: normal intensity, blink and its end, and
// the first of each run of eight colours; and ESC [ ? 33 h's number, iCE
// colours.
constexpr std::uint16_t NormalIntensity = 22;
constexpr std::uint16_t Blink = 5;
constexpr std::uint16_t NoBlink = 25;
constexpr std::uint16_t Foregrounds = 30;
constexpr std::uint16_t BrightForegrounds = 90;
constexpr std::uint16_t Backgrounds = 40;
constexpr std::uint16_t IceColours = 33;

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}
// What a board's codes are made of after the bar: |07, |UN, |CL.
bool IsCodeCharacter(char character) {
  return IsDigit(character) || (character >= 'A' && character <= 'Z');
}

CodeMatch MatchCode(std::string_view held) {
  if (held.size() > 1 && !IsCodeCharacter(held.back())) return CodeMatch::NotACode;
  return held.size() == 3 ? CodeMatch::Whole : CodeMatch::Unfinished;
}

// The colour code's number, or none for another code.
std::optional<unsigned> ColourNumber(std::string_view code) {
  if (code.size() != 3 || code[0] != CodeMark || !IsDigit(code[1]) || !IsDigit(code[2]))
    return std::nullopt;
  const auto number = static_cast<unsigned>((code[1] - '0') * 10 + (code[2] - '0'));
  if (number > LastColourCode) return std::nullopt;
  return number;
}

constexpr OwnCode PipeCodes[] = {{static_cast<std::uint8_t>(CodeMark), &MatchCode}};

}  // namespace

PipeReader::PipeReader(Canvas& canvas, const SauceLayout& layout)
    : AnsiReader(canvas, layout, PipeCodes) {}

// A foreground code is the whole colour, so it ends bold; a background code
// ends blink, and a bright one is blink under iCE colours, which it turns on
// from there on, since a board draws it so.
void PipeReader::Code(std::string_view code) {
  const std::optional<unsigned> number = ColourNumber(code);
  if (!number) {
    otherCodeSeen_ = true;
    Text(code);
    return;
  }
  const std::uint16_t colour = PcToAnsiColor[*number % 8];
  if (*number < FirstBackground) {
    const std::uint16_t first = *number < 8 ? Foregrounds : BrightForegrounds;
    Sequence(SequenceOf('m', {NormalIntensity, static_cast<std::uint16_t>(first + colour)}));
  } else if (*number < FirstBrightBackground) {
    Sequence(SequenceOf('m', {NoBlink, static_cast<std::uint16_t>(Backgrounds + colour)}));
  } else {
    Sequence(SequenceOf('h', {IceColours}, '?'));
    Sequence(SequenceOf('m', {Blink, static_cast<std::uint16_t>(Backgrounds + colour)}));
  }
}

void PipeReader::Report(ArtFindings& findings) const {
  AnsiReader::Report(findings);
  findings.CodesLeftAsText = otherCodeSeen_;
}

bool HoldsPipeColourCodes(std::string_view block) {
  const std::string_view text = block.substr(0, block.find(EndOfText));
  for (std::size_t at = text.find(CodeMark); at != std::string_view::npos;
       at = text.find(CodeMark, at + 1)) {
    if (ColourNumber(text.substr(at, 3))) return true;
  }
  return false;
}
