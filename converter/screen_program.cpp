// The screen program writer: one pass over the input's lines, one fastwrite
// call per line that holds anything, a screen break whenever the rows of a
// screen run out.
#include "converter/screen_program.h"

#include <array>
#include <limits>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The header. Its second line names the program: BaseName and ";" follow it.
constexpr std::array<std::string_view, 9> kHeader = {
    "", "program ", "", "uses", "  tpcrt;", "", "BEGIN", "  hiddencursor;", "  clrscr;",
};
constexpr std::size_t kProgramNameLine = 1;

// The screen break, written just before the first call line of every screen
// but the first. Its fourth line is followed by ScreenNumber and " *)".
constexpr std::array<std::string_view, 5> kScreenBreak = {
    "  readln;", "  clrscr;", "", "  (* Screen ", "",
};
constexpr std::size_t kScreenNumberLine = 3;
constexpr std::string_view kScreenNumberEnd = " *)";

// The call line: these pieces with Literal, Row, Column and AttributeText
// between them.
constexpr std::string_view kCallStart = "  fastwrite('";
constexpr std::string_view kCallAfterLiteral = "', ";
constexpr std::string_view kCallAfterRow = ",";
constexpr std::string_view kCallAfterColumn = ", ";
constexpr std::string_view kCallEnd = ");";

constexpr std::array<std::string_view, 5> kTrailer = {
    "  normvideo;", "  readln;", "  normalcursor;", "  clrscr", "END.",
};

constexpr std::uint8_t kScreenRows = 25;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfInput = '\x1A';
constexpr char kBlank = ' ';
constexpr char kQuote = '\'';

// Decimal, padded with blanks on the left to width; wider numbers in full.
void AppendRightAligned(std::string& output, unsigned value, std::size_t width) {
  char digits[std::numeric_limits<unsigned>::digits10 + 1];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  if (count < width) output.append(width - count, kBlank);
  while (count > 0) output.push_back(digits[--count]);
}

void AppendScreenBreak(std::uint8_t ScreenNumber, std::string& output) {
  for (std::size_t line = 0; line < kScreenBreak.size(); ++line) {
    output.append(kScreenBreak[line]);
    if (line == kScreenNumberLine) {
      AppendRightAligned(output, ScreenNumber, 3);
      output.append(kScreenNumberEnd);
    }
    output.append(kLineEnd);
  }
}

void AppendCallLine(const ScreenProgram& state, std::string_view AttributeText,
                    std::string& output) {
  output.append(kCallStart);
  output.append(state.Literal.view());
  output.append(kCallAfterLiteral);
  AppendRightAligned(output, state.Row, 2);
  output.append(kCallAfterRow);
  AppendRightAligned(output, state.Column, 2);
  output.append(kCallAfterColumn);
  output.append(AttributeText);
  output.append(kCallEnd);
  output.append(kLineEnd);
}

void EndLine(ScreenProgram& state, std::string_view AttributeText, std::string& output) {
  const bool blank = state.KeptCharacters == 0;
  ++state.Row;
  if (!blank) {
    ++state.Column;
    // Row 0 is what 255 wraps to after a long run of blank lines: no row of
    // any screen, so such a line opens a new screen like one past the last row.
    if (state.Row > kScreenRows || state.Row == 0) {
      state.Row = 1;
      ++state.ScreenNumber;
      AppendScreenBreak(state.ScreenNumber, output);
    }
    AppendCallLine(state, AttributeText, output);
  }
  state.Column = 0;
  state.InLeadingBlanks = true;
  state.Literal.clear();
  state.KeptCharacters = 0;
}

void KeepCharacter(ScreenProgram& state, char character) {
  ++state.KeptCharacters;
  if (state.InLeadingBlanks && character == kBlank) {
    ++state.Column;
    return;
  }
  state.InLeadingBlanks = false;
  state.Literal.push_back(character);
  if (character == kQuote) state.Literal.push_back(kQuote);
}

}  // namespace

void StartScreenProgram(std::string_view BaseName, std::string& output) {
  for (std::size_t line = 0; line < kHeader.size(); ++line) {
    output.append(kHeader[line]);
    if (line == kProgramNameLine) {
      output.append(BaseName);
      output.push_back(';');
    }
    output.append(kLineEnd);
  }
}

std::size_t ConvertBytes(ScreenProgram& state, std::string_view input,
                         std::string_view AttributeText, std::string& output,
                         std::size_t outputLimit) {
  std::size_t consumed = 0;
  if (state.InputOver) return consumed;
  while (consumed < input.size()) {
    const char byte = input[consumed++];
    if (state.LineFeedMayFollow) {
      state.LineFeedMayFollow = false;
      if (byte == kLineFeed) continue;
    }
    if (byte == kEndOfInput) {
      state.InputOver = true;
      break;
    }
    if (byte == kCarriageReturn) {
      EndLine(state, AttributeText, output);
      state.LineFeedMayFollow = true;
      state.BetweenLines = true;
      if (output.size() >= outputLimit) break;
      continue;
    }
    state.BetweenLines = false;
    if (state.KeptCharacters < kLineCharacters) KeepCharacter(state, byte);
  }
  return consumed;
}

void FinishScreenProgram(ScreenProgram& state, std::string_view AttributeText,
                         std::string& output) {
  // A line without a line end is a line like any other. With nothing in
  // progress there is no line at all, or a blank one, which writes nothing.
  if (state.KeptCharacters > 0) EndLine(state, AttributeText, output);
  for (std::string_view line : kTrailer) {
    output.append(line);
    output.append(kLineEnd);
  }
}

std::string ConvertText(std::string_view input, std::string_view BaseName,
                        std::string_view AttributeText) {
  std::string output;
  ScreenProgram state;
  StartScreenProgram(BaseName, output);
  ConvertBytes(state, input, AttributeText, output, std::numeric_limits<std::size_t>::max());
  FinishScreenProgram(state, AttributeText, output);
  return output;
}
