// The converter against the obvious conversion (bench/naive_conversion), over
// random inputs made of what trips a converter up: carriage returns, line
// feeds, 1Ah, quotes, every count of leading blanks, lines past the 80
// characters kept and past a scan block, runs of blank lines that wrap the
// row, and enough screens to wrap the screen number. Each input is fed
// whole and in pieces of every size from 1 to 97 bytes and of a few sizes
// around the scan block, each piece in a buffer of its own so that reading
// past it is caught by the address sanitizer, and the output drained at a
// limit that varies with the feed. Each feed must also find the first line
// feed that follows no carriage return on the line the naive conversion
// finds it on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/naive_conversion.h"
#include "converter/text/scanning.h"
#include "converter/text/screen_program.h"

namespace {

// xorshift64: the same inputs on every machine and with every library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
  std::size_t Below(std::size_t bound) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::size_t>(state_ % bound);
  }
  bool OneIn(std::size_t odds) { return Below(odds) == 0; }

 private:
  std::uint64_t state_;
};

std::string LineEnd(Random& random) {
  switch (random.Below(6)) {
    case 0:
      return "\r";
    case 1:
      return "\n\r";
    default:
      return "\r\n";
  }
}

// Characters of a line: mostly letters and blanks, with quotes in clusters
// and now and then a lone line feed or a byte outside ASCII.
std::string LineCharacters(Random& random, std::size_t length) {
  static constexpr std::string_view Characters = "abcdefgh   ''\n\t\x80\xFF";
  std::string text;
  while (text.size() < length) {
    const std::size_t pick = random.Below(Characters.size() + 4);
    text += pick < Characters.size() ? Characters[pick] : 'x';
  }
  return text;
}

// One random input of a few kilobytes, built from the pieces above.
std::string RandomInput(Random& random) {
  std::string input;
  const std::size_t pieces = 5 + random.Below(60);
  // Now and then one line is longer than a scan block.
  const std::size_t blockLongLine = random.OneIn(3) ? random.Below(pieces) : pieces;
  // Now and then a run of lines with every count of leading blanks from none
  // to past the 80 kept, 32 and 64 among them, alone or before a few
  // characters, with blank lines and lines holding a long run of blanks
  // among them.
  const std::size_t everyBlankCount = random.OneIn(3) ? random.Below(pieces) : pieces;
  for (std::size_t piece = 0; piece < pieces; ++piece) {
    if (piece == blockLongLine) {
      input += LineCharacters(random, 4000 + random.Below(5000)) + LineEnd(random);
    }
    if (piece == everyBlankCount) {
      for (std::size_t blanks = 0; blanks <= 81; ++blanks) {
        std::string line(blanks, ' ');
        if (random.OneIn(2)) line += LineCharacters(random, random.Below(6));
        if (random.OneIn(4)) line += std::string(30 + random.Below(50), ' ') + "z";
        input += line + LineEnd(random);
        if (random.OneIn(5)) input += LineEnd(random);
      }
    }
    switch (random.Below(15)) {
      case 0:  // longer than the 80 characters kept, quotes on both sides of the cut
        input += LineCharacters(random, 78 + random.Below(200)) + LineEnd(random);
        break;
      case 1:  // enough blank lines to wrap the row past 255, and now and then to 0
        for (std::size_t line = 250 + random.Below(8); line > 0; --line) {
          input += random.OneIn(3) ? "\r" : "\r\n";
        }
        break;
      case 2:  // leading blanks up to and past the 80 kept
        input += std::string(random.Below(100), ' ') + LineCharacters(random, random.Below(20)) +
                 LineEnd(random);
        break;
      case 3:  // a few bytes of anything that matters
        for (std::size_t byte = random.Below(12); byte > 0; --byte) {
          input += "\r\n' a"[random.Below(5)];
        }
        break;
      default:
        input += std::string(random.Below(12), ' ') + LineCharacters(random, random.Below(70)) +
                 LineEnd(random);
        break;
    }
  }
  // More than 255 screens, each one line after 25 blank rows, wrap the
  // screen number; once in a while, so the inputs stay small.
  if (random.OneIn(12)) {
    for (int screen = 0; screen < 260; ++screen) input += "x\r" + std::string(25, '\r');
  }
  // A 1Ah ends the input wherever it stands, now and then with more after it.
  if (random.OneIn(4)) {
    input.insert(random.Below(input.size() + 1), random.OneIn(2) ? "\x1A" : "\x1A\r\nafter");
  }
  if (random.OneIn(5)) input.resize(random.Below(input.size() + 1));  // no line end at the end
  return input;
}

// The input with no line feed that follows anything but a carriage return,
// and then now and then one such line feed anywhere: most inputs above hold
// one in their first lines, and the first is the one that counts.
std::string WithOneLoneLineFeedAtMost(Random& random, const std::string& input) {
  std::string kept;
  for (const char character : input) {
    if (character != '\n' || (!kept.empty() && kept.back() == '\r')) kept += character;
  }
  if (random.OneIn(3)) return kept;
  std::size_t at = random.Below(kept.size() + 1);
  while (at > 0 && kept[at - 1] == '\r') --at;
  kept.insert(at, 1, '\n');
  return kept;
}

// A program, and the line of the first line feed that follows no carriage
// return (0 for none).
struct Converted {
  std::string Program;
  std::uint64_t LoneLineFeedLine = 0;
};

Converted NaiveProgram(const std::string& input, const std::string& attributeText) {
  std::istringstream in(input);
  std::ostringstream out;
  const std::uint64_t loneLineFeedLine = NaiveConvert(in, out, "T", attributeText);
  return {out.str(), loneLineFeedLine};
}

// Feeds the input in pieces of pieceSize bytes, each copied into a buffer of
// exactly its size, draining the output whenever it reaches outputLimit.
Converted ConvertInPieces(const std::string& input, std::size_t pieceSize, std::size_t outputLimit,
                          const std::string& attributeText) {
  std::string result;
  OutputBuffer pending;
  ScreenProgram state;
  StartScreenProgram("T", pending);
  for (std::size_t start = 0; start < input.size() && !state.InputOver; start += pieceSize) {
    const std::size_t size = std::min(pieceSize, input.size() - start);
    const auto buffer = std::make_unique<char[]>(size);
    std::copy_n(input.data() + start, size, buffer.get());
    std::string_view rest(buffer.get(), size);
    while (!rest.empty() && !state.InputOver) {
      rest.remove_prefix(ConvertBytes(state, rest, attributeText, pending, outputLimit));
      if (pending.size() >= outputLimit) {
        result += pending.view();
        pending.clear();
      }
    }
  }
  FinishScreenProgram(state, attributeText, pending);
  return {result.append(pending.view()), state.LoneLineFeedLine};
}

// Where two programs first differ, with a little of each around it.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  const auto [a, e] = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  const std::size_t at = static_cast<std::size_t>(a - actual.begin());
  const std::size_t from = at < 40 ? 0 : at - 40;
  return "first difference at output byte " + std::to_string(at) +
         "\n  got:      " + ::testing::PrintToString(actual.substr(from, 80)) +
         "\n  expected: " + ::testing::PrintToString(expected.substr(from, 80));
}

// Piece sizes: every size up to 97, then sizes around the 4 KiB scan block
// and beyond it, where whole lines take the fast way.
std::vector<std::size_t> PieceSizes() {
  std::vector<std::size_t> sizes;
  for (std::size_t size = 1; size <= 97; ++size) sizes.push_back(size);
  sizes.insert(sizes.end(), {160, 333, 1000, 4095, 4096, 4097, 4176, 8191, 20000});
  return sizes;
}

// Both sets of instructions the fast way is built for: the processor's
// widest and the 16-byte ones every x86-64 has. The widest is left chosen.
class Differential : public ::testing::TestWithParam<Scanning> {
 protected:
  void SetUp() override { ChooseScanning(GetParam()); }
  void TearDown() override { ChooseScanning(Scanning::Widest); }
};

TEST_P(Differential, EveryFeedOfRandomInputsGivesTheNaiveProgram) {
  static constexpr const char* AttributeTexts[] = {"7", "31", "112", "12345678901234567890"};
  const std::vector<std::size_t> pieceSizes = PieceSizes();
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    Random random(seed);
    std::string input = RandomInput(random);
    if (random.OneIn(2)) input = WithOneLoneLineFeedAtMost(random, input);
    const std::string attributeText = AttributeTexts[random.Below(std::size(AttributeTexts))];
    const Converted expected = NaiveProgram(input, attributeText);

    const std::string whole = ConvertText(input, "T", attributeText);
    ASSERT_TRUE(whole == expected.Program)
        << "seed " << seed
        << ", the whole input at once: " << FirstDifference(whole, expected.Program);
    for (const std::size_t pieceSize : pieceSizes) {
      const std::size_t outputLimit = 1 + random.Below(3 * pieceSize + 600);
      const Converted fed = ConvertInPieces(input, pieceSize, outputLimit, attributeText);
      ASSERT_TRUE(fed.Program == expected.Program)
          << "seed " << seed << ", cut every " << pieceSize << " bytes, output drained at "
          << outputLimit << ": " << FirstDifference(fed.Program, expected.Program);
      ASSERT_EQ(fed.LoneLineFeedLine, expected.LoneLineFeedLine)
          << "seed " << seed << ", cut every " << pieceSize << " bytes, output drained at "
          << outputLimit << ": the line of the first lone line feed";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scanning, Differential,
                         ::testing::Values(Scanning::Widest, Scanning::Plain),
                         [](const ::testing::TestParamInfo<Scanning>& scanning) {
                           return scanning.param == Scanning::Widest ? "Widest" : "Plain";
                         });

}  // namespace
