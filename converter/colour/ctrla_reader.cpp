#include "converter/colour/ctrla_reader.h"

#include <cstdint>

#include "pc/control_codes.h"

namespace {

constexpr char CodeMark = '\x01';

// Each code velk acts on and the sequence ESC [ number final the board
// sends for it.
struct CodeSequence {
  char Code;
  char Final;
  std::uint16_t Number;
};
constexpr CodeSequence Sequences[] = {
    // the foregrounds, black, red, green, brown, blue, magenta, cyan, light
    // grey, as ANSI numbers its colours; a foreground keeps high intensity
    {'K', 'm', 30},
    {'R', 'm', 31},
    {'G', 'm', 32},
    {'Y', 'm', 33},
    {'B', 'm', 34},
    {'M', 'm', 35},
    {'C', 'm', 36},
    {'W', 'm', 37},
    // the backgrounds in the same order; a background keeps blink
    {'0', 'm', 40},
    {'1', 'm', 41},
    {'2', 'm', 42},
    {'3', 'm', 43},
    {'4', 'm', 44},
    {'5', 'm', 45},
    {'6', 'm', 46},
    {'7', 'm', 47},
    {'H', 'm', 1},  // high intensity
    {'I', 'm', 5},  // blink
    {'N', 'm', 0},  // normal: light grey on black
    {'L', 'J', 2},  // clear the screen and go home
    {'>', 'K', 0},  // blank the rest of the row, in the colours in force
};

char InUpperCase(char character) {
  return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A')
                                              : character;
}

const CodeSequence* SequenceOfCode(char code) {
  for (const CodeSequence& sequence : Sequences) {
    if (sequence.Code == InUpperCase(code)) return &sequence;
  }
  return nullptr;
}

// Ctrl-A and the byte after it, whatever that is: even 1Ah is the code's.
CodeMatch MatchCode(std::string_view held) {
  return held.size() == 2 ? CodeMatch::Whole : CodeMatch::Unfinished;
}

constexpr OwnCode CtrlACodes[] = {
    {.First = static_cast<std::uint8_t>(CodeMark), .Match = &MatchCode, .Binary = true}};

}  // namespace

CtrlAReader::CtrlAReader(Canvas& canvas, const SauceLayout& layout)
    : AnsiReader(canvas, layout, CtrlACodes) {}

void CtrlAReader::Code(std::string_view code) {
  const CodeSequence* sequence = SequenceOfCode(code[1]);
  if (sequence == nullptr) {
    otherCodeSeen_ = true;
    return;
  }
  Sequence(SequenceOf(sequence->Final, {sequence->Number}));
}

void CtrlAReader::Report(ArtFindings& findings) const {
  AnsiReader::Report(findings);
  findings.CodesSkipped = otherCodeSeen_;
}

bool HoldsCtrlAColourCodes(std::string_view block) {
  const std::string_view text = block.substr(0, block.find(EndOfText));
  for (std::size_t at = text.find(CodeMark); at != std::string_view::npos;
       at = text.find(CodeMark, at + 1)) {
    if (at + 1 == text.size()) break;
    const CodeSequence* sequence = SequenceOfCode(text[at + 1]);
    if (sequence != nullptr && sequence->Final == 'm') return true;
  }
  return false;
}
