// The TundraDraw reader: characters in the colours in force, each code,
// the art's width, and files that lie or end inside a code. How the cells
// show is held to ansilove by the end-to-end comparison.
#include "converter/colour/tnd_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string Tnd(const std::string& body) {
  return "\x18TUNDRA24" + body;
}

std::string Number(std::uint32_t value) {
  return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16 & 0xff),
                     static_cast<char>(value >> 8 & 0xff), static_cast<char>(value & 0xff)};
}
std::string MoveTo(std::uint32_t row, std::uint32_t column) {
  return "\x01" + Number(row) + Number(column);
}
std::string InForeground(char character, std::uint32_t colour) {
  return std::string{'\x02', character} + Number(colour);
}
std::string OnBackground(char character, std::uint32_t colour) {
  return std::string{'\x04', character} + Number(colour);
}
std::string InColours(char character, std::uint32_t foreground, std::uint32_t background) {
  return std::string{'\x06', character} + Number(foreground) + Number(background);
}

// A cell as the test expects it: its character and attribute, and its
// colours of its own as 0xRRGGBB.
struct Drawn {
  std::size_t Row;
  std::size_t Column;
  Cell Expected;
  std::optional<std::uint32_t> Foreground = std::nullopt;
  std::optional<std::uint32_t> Background = std::nullopt;
};

std::optional<std::uint32_t> AsNumber(const std::optional<Rgb>& colour) {
  if (!colour) return std::nullopt;
  return std::uint32_t{colour->Red} << 16 | std::uint32_t{colour->Green} << 8 | colour->Blue;
}

struct ReadTnd {
  Canvas Drawn;
  ArtFindings Findings;
  bool Over = false;
};

ReadTnd Read(const std::string& bytes, std::size_t chunk, std::uint16_t sauceWidth = 0) {
  ReadTnd read;
  TndReader reader(read.Drawn, SauceLayout{.Width = sauceWidth});
  for (std::size_t at = 0; at < bytes.size() && !reader.Over(); at += chunk)
    reader.Read(bytes.substr(at, chunk));
  reader.Finish();
  reader.Report(read.Findings);
  read.Over = reader.Over();
  return read;
}

TEST(TndReader, CharactersAndCodes) {
  struct Case {
    std::string Name;
    std::string Bytes;
    std::size_t Height;
    std::vector<Drawn> Cells;
    std::uint16_t SauceWidth = 0;
  };
  const std::vector<Case> cases = {
      {"BlackOnBlackBeforeAnyColour", Tnd("ab"), 1, {{0, 1, {'b', 0x00}}}},
      // Colours the sixteen hold as they are need none of their own.
      {"ColoursOfTheSixteen",
       Tnd(InForeground('x', 0xaaaaaa) + "y" + OnBackground('z', 0x0000aa) +
           InColours('w', 0xffff55, 0xff5555)),
       1,
       {{0, 0, {'x', 0x07}}, {0, 1, {'y', 0x07}}, {0, 2, {'z', 0x17}}, {0, 3, {'w', 0xce}}}},
      // The nearest of the sixteen in the attribute, the colour itself
      // beside it; the code's high byte is no part of it.
      {"ColoursOfTheirOwn",
       Tnd(InColours('c', 0xff123456, 0x00f0e0d0) + "d"),
       1,
       {{0, 0, {'c', 0xf8}, 0x123456, 0xf0e0d0}, {0, 1, {'d', 0xf8}, 0x123456, 0xf0e0d0}}},
      {"MoveAndDraw",
       Tnd("a" + MoveTo(3, 10) + "bc" + MoveTo(0, 1) + "d"),
       4,
       {{0, 0, {'a', 0x00}}, {3, 10, {'b', 0x00}}, {3, 11, {'c', 0x00}}, {0, 1, {'d', 0x00}}}},
      {"NextRowAfterTheLastColumn",
       Tnd(InForeground('-', 0xaaaaaa) + std::string(79, '-') + "!"),
       2,
       {{0, 79, {'-', 0x07}}, {1, 0, {'!', 0x07}}}},
      {"ALineAsWideAsTheArtLeavesNoEmptyRow",
       Tnd(std::string(80, '=') + MoveTo(1, 0) + "n"),
       2,
       {{1, 0, {'n', 0x00}}}},
      {"MovePastTheLastColumnGoesOnOnTheNextRow",
       Tnd(MoveTo(0, 500) + "p"),
       2,
       {{1, 0, {'p', 0x00}}}},
      // A code's own byte can stand only in a colour code.
      {"ColourCodesCharacterIsDrawnWhateverItIs",
       Tnd(InColours('\x02', 0xaaaaaa, 0) + InForeground('\x06', 0xaaaaaa) + "."),
       1,
       {{0, 0, {'\x02', 0x07}}, {0, 1, {'\x06', 0x07}}, {0, 2, {'.', 0x07}}}},
      {"SauceWidthOfNarrowArt",
       Tnd(std::string(41, '#')),
       2,
       {{0, 39, {'#', 0}}, {1, 0, {'#', 0}}},
       40},
      {"RowFarDownIsCounted",
       Tnd(MoveTo(0xffffffff, 0) + "x" + MoveTo(1, 2) + "y"),
       2,
       {{1, 2, {'y', 0x00}}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    for (const std::size_t chunk : {test.Bytes.size(), std::size_t{1}, std::size_t{4}}) {
      SCOPED_TRACE("in chunks of " + std::to_string(chunk));
      const ReadTnd read = Read(test.Bytes, chunk, test.SauceWidth);
      ASSERT_EQ(read.Drawn.Height(), test.Height);
      EXPECT_TRUE(read.Drawn.IceColors());
      for (const Drawn& cell : test.Cells) {
        SCOPED_TRACE("row " + std::to_string(cell.Row) + ", column " + std::to_string(cell.Column));
        EXPECT_EQ(read.Drawn.At(cell.Row, cell.Column), cell.Expected);
        const CellColours colours = read.Drawn.ColoursAt(cell.Row, cell.Column);
        EXPECT_EQ(AsNumber(colours.Foreground), cell.Foreground);
        EXPECT_EQ(AsNumber(colours.Background), cell.Background);
      }
    }
  }
}

// A file that lies or ends inside a code draws what it holds, or nothing,
// and says so.
TEST(TndReader, FilesThatLieOrEndInsideACode) {
  struct Case {
    std::string Name;
    std::string Bytes;
    std::size_t Height;
    ArtFindings Findings;
    bool Over = false;
    std::uint16_t SauceWidth = 0;
  };
  const std::vector<Case> cases = {
      {"Empty", "", 0, {.NoHeader = true}},
      {"AnotherFormat", "XBIN\x1a" + Tnd("abc").substr(5), 0, {.NoHeader = true}, true},
      {"HeaderCutShort", "\x18TUNDRA", 0, {.NoHeader = true}},
      {"Whole", Tnd("a" + MoveTo(1, 1) + InColours('b', 1, 2)), 2, {}},
      {"MoveCutShort", Tnd("a" + MoveTo(1, 1).substr(0, 6)), 1, {.EndsInsideACode = true}},
      {"ColourCutShort",
       Tnd("a" + InColours('b', 1, 2).substr(0, 9)),
       1,
       {.EndsInsideACode = true}},
      {"WiderThanTheScreen", Tnd(std::string(90, 'w')), 1, {.CutWidth = 132}, false, 132},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    for (const std::size_t chunk : {test.Bytes.size() + 1, std::size_t{1}, std::size_t{3}}) {
      SCOPED_TRACE("in chunks of " + std::to_string(chunk));
      const ReadTnd read = Read(test.Bytes, chunk, test.SauceWidth);
      EXPECT_EQ(read.Drawn.Height(), test.Height);
      EXPECT_EQ(read.Over, test.Over);
      EXPECT_EQ(read.Findings.NoHeader, test.Findings.NoHeader);
      EXPECT_EQ(read.Findings.EndsInsideACode, test.Findings.EndsInsideACode);
      EXPECT_EQ(read.Findings.CutWidth, test.Findings.CutWidth);
    }
  }
}

}  // namespace
