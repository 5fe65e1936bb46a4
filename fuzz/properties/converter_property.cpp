// The converter over arbitrary bytes. The input is read a second time by a
// plain reader of the input format written here, without the converter's
// state machine, and the output is parsed back by the grammar of the program
// it writes: header, call lines and screen breaks, trailer. Each call line
// must give back its input line, and the rows and screen breaks must follow
// from the lines. The input is also fed in chunks against a small output
// limit, and the output held between drains must stay within its bound.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/text/screen_program.h"
#include "fuzz/properties/properties.h"

namespace {

constexpr std::string_view BaseName = "FUZZ";
constexpr std::size_t KeptCharacters = 80;
constexpr unsigned ScreenRows = 25;

constexpr std::string_view Header[] = {
    "", "program FUZZ;", "", "uses", "  tpcrt;", "", "BEGIN", "  hiddencursor;", "  clrscr;",
};
constexpr std::string_view Trailer[] = {
    "  normvideo;", "  readln;", "  normalcursor;", "  clrscr", "END.",
};
constexpr std::string_view BreakStart = "  readln;";

// The input format, read the plain way: cut at the first 1Ah, split at every
// carriage return (a line feed right after one belongs to it), keep 80
// characters of each line, and stop when nothing is left after a line end.
std::vector<std::string> ReadInputLines(std::string_view input) {
  input = input.substr(0, input.find('\x1A'));
  std::vector<std::string> lines;
  std::size_t position = 0;
  for (;;) {
    const std::size_t lineEnd = input.find('\r', position);
    const std::string_view line = lineEnd == std::string_view::npos
                                      ? input.substr(position)
                                      : input.substr(position, lineEnd - position);
    lines.emplace_back(line.substr(0, KeptCharacters));
    if (lineEnd == std::string_view::npos) break;
    position = lineEnd + 1;
    if (position < input.size() && input[position] == '\n') ++position;
    if (position >= input.size()) break;
  }
  return lines;
}

// What the output must draw for one line that is not blank.
struct ExpectedCall {
  std::string Line;
  unsigned Row;
  std::optional<unsigned> ScreenBreak;  // the screen number of a break right before it
};

// Rows count every line, blank or not, in eight bits; a line that is not
// blank and whose row passes the last one, or wraps to 0, opens a new screen.
std::vector<ExpectedCall> ExpectedCalls(const std::vector<std::string>& lines) {
  std::vector<ExpectedCall> calls;
  unsigned row = 0;
  unsigned screen = 1;
  for (const std::string& line : lines) {
    row = (row + 1) % 256;
    if (line.empty()) continue;
    ExpectedCall call{line, row, std::nullopt};
    if (row > ScreenRows || row == 0) {
      row = 1;
      screen = (screen + 1) % 256;
      call.Row = row;
      call.ScreenBreak = screen;
    }
    calls.push_back(call);
  }
  return calls;
}

// A number right-aligned in a field of width: blanks, then the digits with
// no leading zero. Nothing when the text is not of that form.
std::optional<unsigned> ReadRightAligned(std::string_view field) {
  std::size_t start = 0;
  while (start < field.size() && field[start] == ' ') ++start;
  if (start == field.size()) return std::nullopt;
  if (field[start] == '0' && start + 1 != field.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t index = start; index < field.size(); ++index) {
    if (field[index] < '0' || field[index] > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(field[index] - '0');
  }
  return value;
}

struct ParsedCall {
  std::string Line;  // the literal undoubled, with its leading spaces put back
  unsigned Row;
  std::optional<unsigned> ScreenBreak;
};

class OutputParser {
 public:
  OutputParser(std::string_view output, std::string_view attributeText)
      : attributeText_(attributeText) {
    while (!output.empty()) {
      const std::size_t end = output.find("\r\n");
      if (end == std::string_view::npos) {
        Fail("the output does not end with a line end");
        return;
      }
      lines_.push_back(output.substr(0, end));
      output.remove_prefix(end + 2);
    }
    for (std::string_view line : lines_) {
      if (line.find('\r') != std::string_view::npos) Fail("a carriage return inside a line");
    }
  }

  // The call lines between header and trailer, or nothing with a failure.
  std::optional<std::vector<ParsedCall>> Parse() {
    if (!failure_.empty()) return std::nullopt;
    const std::size_t header = std::size(Header);
    const std::size_t trailer = std::size(Trailer);
    if (lines_.size() < header + trailer) return Fail("fewer lines than header and trailer");
    for (std::size_t index = 0; index < header; ++index) {
      if (lines_[index] != Header[index]) return Fail("header line " + std::to_string(index + 1));
    }
    const std::size_t trailerStart = lines_.size() - trailer;
    for (std::size_t index = 0; index < trailer; ++index) {
      if (lines_[trailerStart + index] != Trailer[index]) {
        return Fail("trailer line " + std::to_string(index + 1));
      }
    }
    std::vector<ParsedCall> calls;
    std::optional<unsigned> pendingBreak;
    for (std::size_t index = header; index < trailerStart;) {
      if (lines_[index] == BreakStart) {
        if (pendingBreak) return Fail("two screen breaks with no call line between");
        pendingBreak = ParseScreenBreak(index, trailerStart);
        if (!pendingBreak) return std::nullopt;
        index += 5;
        continue;
      }
      std::optional<ParsedCall> call = ParseCallLine(lines_[index]);
      if (!call) return std::nullopt;
      call->ScreenBreak = pendingBreak;
      pendingBreak.reset();
      calls.push_back(*call);
      ++index;
    }
    if (pendingBreak) return Fail("a screen break with no call line after it");
    return calls;
  }

  const std::string& Failure() const { return failure_; }

 private:
  std::nullopt_t Fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
    return std::nullopt;
  }

  std::optional<unsigned> ParseScreenBreak(std::size_t start, std::size_t end) {
    if (start + 5 > end) return Fail("a screen break cut short");
    if (lines_[start + 1] != "  clrscr;" || !lines_[start + 2].empty() ||
        !lines_[start + 4].empty()) {
      return Fail("a screen break's fixed lines");
    }
    const std::string_view comment = lines_[start + 3];
    constexpr std::string_view Open = "  (* Screen ";
    constexpr std::string_view Close = " *)";
    if (comment.size() != Open.size() + 3 + Close.size() || !comment.starts_with(Open) ||
        !comment.ends_with(Close)) {
      return Fail("a screen comment: " + std::string(comment));
    }
    const std::optional<unsigned> number = ReadRightAligned(comment.substr(Open.size(), 3));
    if (!number || *number > 255) return Fail("a screen number: " + std::string(comment));
    return number;
  }

  // "  fastwrite('" Literal "', " Row(2) "," Column(2) ", " AttributeText ");"
  std::optional<ParsedCall> ParseCallLine(std::string_view line) {
    constexpr std::string_view Start = "  fastwrite('";
    const std::string end = ", " + std::string(attributeText_) + ");";
    // "', " and the two fields of two characters with the comma between them.
    constexpr std::size_t Numbers = 3 + 2 + 1 + 2;
    if (!line.starts_with(Start) || !line.ends_with(end) ||
        line.size() < Start.size() + Numbers + end.size()) {
      return Fail("not a call line: " + std::string(line));
    }
    line.remove_prefix(Start.size());
    line.remove_suffix(end.size());
    const std::string_view numbers = line.substr(line.size() - Numbers);
    const std::string_view literal = line.substr(0, line.size() - Numbers);
    if (!numbers.starts_with("', ") || numbers[5] != ',') {
      return Fail("a call line's numbers: " + std::string(numbers));
    }
    const std::optional<unsigned> row = ReadRightAligned(numbers.substr(3, 2));
    const std::optional<unsigned> column = ReadRightAligned(numbers.substr(6, 2));
    if (!row || *row < 1 || *row > ScreenRows) return Fail("a row: " + std::string(numbers));
    if (!column || *column < 1 || *column > KeptCharacters + 1) {
      return Fail("a column: " + std::string(numbers));
    }
    if (!literal.empty() && literal.front() == ' ') return Fail("a literal begins with a blank");
    ParsedCall call{std::string(*column - 1, ' '), *row, std::nullopt};
    for (std::size_t index = 0; index < literal.size(); ++index) {
      call.Line.push_back(literal[index]);
      if (literal[index] != '\'') continue;
      if (index + 1 == literal.size() || literal[index + 1] != '\'') {
        return Fail("a quote not doubled in: " + std::string(literal));
      }
      ++index;
    }
    return call;
  }

  std::string_view attributeText_;
  std::vector<std::string_view> lines_;
  std::string failure_;
};

// A small deterministic stream of numbers drawn from the input itself, so
// that one input always runs the same way.
class InputDrivenNumbers {
 public:
  explicit InputDrivenNumbers(std::string_view input) {
    for (const char character : input)
      state_ = (state_ ^ static_cast<unsigned char>(character)) * 0x100000001B3ull;
  }
  std::size_t Next(std::size_t bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::size_t>(state_ % bound);
  }

 private:
  std::uint64_t state_ = 0xCBF29CE484222325ull;
};

// Feeds the input in chunks of varying size and drains the output whenever
// a step stops at the limit, as ConvertFile does; what is held between
// drains must stay within the bound the limit promises, however long the
// input.
std::string ConvertInChunks(std::string_view input, std::string_view attributeText,
                            InputDrivenNumbers& numbers, std::string& failure) {
  const std::size_t outputLimit = 1 + numbers.Next(700);
  const std::size_t bound = outputLimit + LongestLineOutput;
  OutputBuffer pending;
  std::string result;
  auto drain = [&] {
    if (pending.size() > bound && failure.empty()) {
      failure = "the output held " + std::to_string(pending.size()) + " bytes, past " +
                std::to_string(bound);
    }
    result += pending.view();
    pending.clear();
  };

  ScreenProgram state;
  StartScreenProgram(BaseName, pending);
  while (!input.empty() && !state.InputOver) {
    std::string_view chunk = input.substr(0, 1 + numbers.Next(97));
    input.remove_prefix(chunk.size());
    while (!chunk.empty() && !state.InputOver) {
      const std::size_t consumed = ConvertBytes(state, chunk, attributeText, pending, outputLimit);
      if (consumed == 0 && !state.InputOver && failure.empty()) {
        failure = "a step consumed nothing";
        return result;
      }
      chunk.remove_prefix(consumed);
      if (pending.size() >= outputLimit) drain();
    }
  }
  FinishScreenProgram(state, attributeText, pending);
  drain();
  return result;
}

}  // namespace

std::string CheckConverterProperty(std::string_view input) {
  InputDrivenNumbers numbers(input);
  const std::string attributeText = std::to_string(numbers.Next(256));

  const std::string whole = ConvertText(input, BaseName, attributeText);
  std::string failure;
  const std::string chunked = ConvertInChunks(input, attributeText, numbers, failure);
  if (!failure.empty()) return "streaming: " + failure;
  if (chunked != whole) return "converted in chunks, the output differs from the whole";

  OutputParser parser(whole, attributeText);
  const std::optional<std::vector<ParsedCall>> calls = parser.Parse();
  if (!calls) return "grammar: " + parser.Failure();

  const std::vector<ExpectedCall> expected = ExpectedCalls(ReadInputLines(input));
  if (calls->size() != expected.size()) {
    return std::to_string(calls->size()) + " call lines for " + std::to_string(expected.size()) +
           " lines that are not blank";
  }
  for (std::size_t index = 0; index < expected.size(); ++index) {
    const ParsedCall& call = (*calls)[index];
    const ExpectedCall& line = expected[index];
    const std::string which = "call line " + std::to_string(index + 1) + ": ";
    if (call.Line != line.Line) return which + "does not give back its input line";
    if (call.Row != line.Row) {
      return which + "row " + std::to_string(call.Row) + ", expected " + std::to_string(line.Row);
    }
    if (call.ScreenBreak != line.ScreenBreak) {
      return which + (line.ScreenBreak ? "the screen break before it is missing or misnumbered"
                                       : "a screen break where none belongs");
    }
  }
  return {};
}
