// Streaming: however the input is cut into chunks and however often the
// output is drained, the program is the same bytes, and the output held
// between drains stays small.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/screen_program.h"

namespace {

// Feeds the chunks one after the other, draining the output into the result
// whenever the step stops at outputLimit.
std::string ConvertInChunks(const std::vector<std::string_view>& chunks, std::size_t outputLimit,
                            std::size_t* largestHeld = nullptr) {
  std::string result;
  std::string pending;
  ScreenProgram state;
  StartScreenProgram("T", pending);
  auto drain = [&] {
    if (largestHeld != nullptr && pending.size() > *largestHeld) *largestHeld = pending.size();
    result += pending;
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
  constexpr std::size_t kLimit = 4096;
  std::size_t largestHeld = 0;
  EXPECT_EQ(ConvertInChunks({input}, kLimit, &largestHeld), ConvertText(input, "T", "31"));
  EXPECT_LE(largestHeld, kLimit + kLongestLineOutput);
}

TEST(Streaming, EndOfInputMarkStopsTheStepAndLeavesTheRestUnread) {
  ScreenProgram state;
  std::string output;
  EXPECT_EQ(ConvertBytes(state,
                         "AB\x1A"
                         "CD",
                         "31", output, 1 << 16),
            3u);
  EXPECT_TRUE(state.InputOver);
  EXPECT_EQ(ConvertBytes(state, "EF\r\n", "31", output, 1 << 16), 0u);
  EXPECT_EQ(output, "");  // the line in progress ends only when finished
}

TEST(Streaming, ReadsRightAfterALineEndOnlyTestForTheEnd) {
  ScreenProgram state;
  std::string output;
  EXPECT_FALSE(state.BetweenLines) << "the first read reads the first line";
  ConvertBytes(state, "A\r", "31", output, 1 << 16);
  EXPECT_TRUE(state.BetweenLines);
  ConvertBytes(state, "\n", "31", output, 1 << 16);
  EXPECT_TRUE(state.BetweenLines) << "the line feed belongs to the line end";
  ConvertBytes(state, "B", "31", output, 1 << 16);
  EXPECT_FALSE(state.BetweenLines);
}

}  // namespace
