// Streaming: however the input is cut into chunks and however often the
// output is drained, the program is the same bytes, and the output held
// between drains stays small.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "converter/text/screen_program.h"

namespace {

// Feeds the chunks one after the other, draining the output into the result
// whenever the step stops at outputLimit.
std::string ConvertInChunks(const std::vector<std::string_view>& chunks, std::size_t outputLimit,
                            std::size_t* largestHeld = nullptr) {
  std::string result;
  OutputBuffer pending;
  ScreenProgram state;
  StartScreenProgram("T", pending);
  auto drain = [&] {
    if (largestHeld != nullptr && pending.size() > *largestHeld) *largestHeld = pending.size();
    result += pending.view();
    pending.clear();
  };
  for (std::string_view chunk : chunks) {
    while (!chunk.empty() && !state.InputOver) {
      chunk.remove_prefix(ConvertBytes(state, chunk, "31", pending, outputLimit));
      if (pending.size() >= outputLimit) drain();
    }
  }
  FinishScreenProgram(state, "31", pending);
  drain();
  return result;
}

// Inputs whose line ends, skipped parts and end marks can fall on a cut.
const std::vector<std::string>& StreamingInputs() {
  static const std::vector<std::string> inputs = {
      "Hello\r\n   It's me\r\n\r\n          Menu\r\n",
      "A\r\nB\rC\nD\r\n\nE\r\r\nF",
      std::string(83, 'x') + "\r\n" + std::string(79, '\'') + "\r\nshort",
      "one\r\n" + std::string(85, 'y') + "\x1A" + "never\r\n",
      "  lead\r\n\r\n\r\ntail\x1A\r\n",
  };
  return inputs;
}

TEST(Streaming, EveryCutIntoTwoChunksGivesTheSameProgram) {
  for (const std::string& input : StreamingInputs()) {
    const std::string whole = ConvertText(input, "T", "31");
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
      SCOPED_TRACE(::testing::Message() << "input " << input.substr(0, 12) << "..., cut " << cut);
      const std::string_view view = input;
      EXPECT_EQ(ConvertInChunks({view.substr(0, cut), view.substr(cut)}, 1 << 16), whole);
    }
  }
}

TEST(Streaming, ByteByByteWithADrainAfterEveryLineGivesTheSameProgram) {
  for (const std::string& input : StreamingInputs()) {
    SCOPED_TRACE(input.substr(0, 12));
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < input.size(); ++i)
      bytes.push_back(std::string_view(input).substr(i, 1));
    EXPECT_EQ(ConvertInChunks(bytes, 1), ConvertText(input, "T", "31"));
  }
}

TEST(Streaming, StepStopsAtTheOutputLimitSoHeldOutputStaysBounded) {
  std::string input;
  for (int line = 0; line < 5000; ++line) input += std::string(80, '\'') + "\r\n\r\n";
  constexpr std::size_t Limit = 4096;
  std::size_t largestHeld = 0;
  EXPECT_EQ(ConvertInChunks({input}, Limit, &largestHeld), ConvertText(input, "T", "31"));
  EXPECT_LE(largestHeld, Limit + LongestLineOutput);
}

TEST(Streaming, EndOfInputMarkStopsTheStepAndLeavesTheRestUnread) {
  ScreenProgram state;
  OutputBuffer output;
  EXPECT_EQ(ConvertBytes(state,
                         "AB\x1A"
                         "CD",
                         "31", output, 1 << 16),
            3u);
  EXPECT_TRUE(state.InputOver);
  EXPECT_EQ(ConvertBytes(state, "EF\r\n", "31", output, 1 << 16), 0u);
  EXPECT_EQ(output.view(), "");  // the line in progress ends only when finished
}

TEST(Streaming, ReadsRightAfterALineEndOnlyTestForTheEnd) {
  ScreenProgram state;
  OutputBuffer output;
  EXPECT_FALSE(state.BetweenLines) << "the first read reads the first line";
  ConvertBytes(state, "A\r", "31", output, 1 << 16);
  EXPECT_TRUE(state.BetweenLines);
  ConvertBytes(state, "\n", "31", output, 1 << 16);
  EXPECT_TRUE(state.BetweenLines) << "the line feed belongs to the line end";
  ConvertBytes(state, "B", "31", output, 1 << 16);
  EXPECT_FALSE(state.BetweenLines);
}

// Where the converter copies in fixed blocks, searches ahead for quotes and
// holds a line over between chunks: lines of 78 to 82 characters, quotes at
// the 80th place and just past it, a quote only in the skipped part of a
// line, leading blanks across a cut, a screen break for a line that was cut,
// a carriage return just before the 1Ah, and lines short enough that a copy
// block runs over several of them.
std::string TrickyInput() {
  std::string input;
  for (std::size_t length = 78; length <= 82; ++length) {
    input += std::string(length, 'a') + "\r\n";
    input += std::string(length - 1, 'b') + "'\r\n";
    input += std::string(length, ' ') + "\r\n";
  }
  input += std::string(79, 'c') + "''" + std::string(10, 'd') + "'\r\nno quote here\r\n";
  input += std::string(85, 'e') + "'\r\nplain\r\n";
  input += std::string(30, ' ') + "It's" + std::string(50, '\'') + "\r\n";
  for (int row = 0; row < 26; ++row) input += "x\ry\r\n";
  input += std::string(40, 'f') + "\n\n" + std::string(40, '\'') + "\r\n";
  input += "last\r\x1A";
  return input;
}

// Converts the input fed in the given parts, each copied into a buffer of
// its own of exactly its size, so that reading a byte past a part is caught
// by the address sanitizer.
std::string ConvertInSeparateBuffers(const std::vector<std::string_view>& parts,
                                     std::string_view AttributeText = "31") {
  OutputBuffer result;
  ScreenProgram state;
  StartScreenProgram("T", result);
  for (const std::string_view part : parts) {
    const auto buffer = std::make_unique<char[]>(part.size());
    std::copy(part.begin(), part.end(), buffer.get());
    std::string_view rest(buffer.get(), part.size());
    while (!rest.empty() && !state.InputOver) {
      rest.remove_prefix(ConvertBytes(state, rest, AttributeText, result, 1 << 16));
    }
  }
  FinishScreenProgram(state, AttributeText, result);
  return std::string(result.view());
}

std::vector<std::string_view> PiecesOf(std::string_view input, std::size_t pieceSize) {
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0; start < input.size(); start += pieceSize) {
    pieces.push_back(input.substr(start, pieceSize));
  }
  return pieces;
}

TEST(Streaming, EveryPieceSizeGivesTheProgramOfTheWholeInput) {
  const std::string input = TrickyInput();
  const std::string whole = ConvertText(input, "T", "31");
  for (std::size_t pieceSize = 1; pieceSize <= input.size(); ++pieceSize) {
    SCOPED_TRACE(::testing::Message() << "pieces of " << pieceSize);
    EXPECT_EQ(ConvertInSeparateBuffers(PiecesOf(input, pieceSize)), whole);
  }
}

TEST(Streaming, EveryCutIntoTwoSeparateBuffersGivesTheProgramOfTheWholeInput) {
  const std::string input = TrickyInput();
  const std::string whole = ConvertText(input, "T", "31");
  const std::string_view view = input;
  for (std::size_t cut = 0; cut <= input.size(); ++cut) {
    SCOPED_TRACE(::testing::Message() << "cut " << cut);
    EXPECT_EQ(ConvertInSeparateBuffers({view.substr(0, cut), view.substr(cut)}), whole);
  }
}

// The tricky lines' call lines, spelled out, so that a fault the whole input
// shares with its pieces shows as well.
TEST(Streaming, TrickyLinesGiveTheirCallLines) {
  const std::string output = ConvertText(TrickyInput(), "T", "31");
  const std::vector<std::string> expectedLines = {
      "  fastwrite('" + std::string(80, 'a') + "',  7, 1, 31);",
      "  fastwrite('" + std::string(79, 'b') + "''',  8, 1, 31);",
      "  fastwrite('" + std::string(80, 'b') + "', 11, 1, 31);",
      "  fastwrite('', 12,81, 31);",
      "  fastwrite('" + std::string(79, 'c') + "''', 16, 1, 31);",
      "  fastwrite('no quote here', 17, 1, 31);",
      "  fastwrite('" + std::string(80, 'e') + "', 18, 1, 31);",
      "  fastwrite('plain', 19, 1, 31);",
      "  fastwrite('It''s" + std::string(92, '\'') + "', 20,31, 31);",
      "  readln;\r\n  clrscr;\r\n\r\n  (* Screen   2 *)\r\n\r\n  fastwrite('y',  1, 1, 31);",
      "  fastwrite('" + std::string(40, 'f') + "\n\n" + std::string(76, '\'') + "', 23, 1, 31);",
      "  fastwrite('last', 24, 1, 31);\r\n  normvideo;",
  };
  for (const std::string& line : expectedLines) {
    SCOPED_TRACE(line.substr(0, 30));
    EXPECT_NE(output.find(line + "\r\n"), std::string::npos);
  }
}

TEST(Streaming, AttributeTextOfAnyLengthIsWrittenInFull) {
  for (const std::string attributeText : {"7", "112", "1234567", "12345678901234567890"}) {
    SCOPED_TRACE(attributeText);
    const std::string output = ConvertInSeparateBuffers({"A\r\n ", " B'"}, attributeText);
    const std::string calls = "  fastwrite('A',  1, 1, " + attributeText +
                              ");\r\n  fastwrite('B''',  2, 3, " + attributeText +
                              ");\r\n  normvideo;";
    EXPECT_NE(output.find(calls), std::string::npos) << output;
  }
}

}  // namespace
