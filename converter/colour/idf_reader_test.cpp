// The iCE Draw reader: plain cells and runs at the header's width, the
// palette at the file's end, found from the art's length or, where that is
// not known, from the bytes held back until the end, and files that lie or
// end too soon. How the cells show is held to ansilove by the end-to-end
// comparison.
#include "converter/colour/idf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/drawn_art.h"

namespace {

// The VGA's own sixteen colours, six bits a primary.
std::string VgaPalette() {
  const char sixBits[] = {0,  0,  0,  0,  0,  42, 0,  42, 0,  0,  42, 42, 42, 0,  0,  42,
                          0,  42, 42, 21, 0,  42, 42, 42, 21, 21, 21, 21, 21, 63, 21, 63,
                          21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63};
  return std::string(sixBits, sizeof sixBits);
}

std::string Word(unsigned value) {
  return std::string{static_cast<char>(value & 0xff), static_cast<char>(value >> 8 & 0xff)};
}

// A file: the header with its last column, the cells, a font and a palette.
std::string Idf(unsigned lastColumn, const std::string& cells,
                const std::string& palette = VgaPalette()) {
  return "\x04"
         "1.4" +
         Word(0) + Word(0) + Word(lastColumn) + Word(24) + cells + std::string(4096, '\x55') +
         palette;
}

std::string RunOf(unsigned length, char character, char attribute) {
  return std::string("\x01\x00", 2) + Word(length) + std::string{character, attribute};
}

std::string Cells(std::size_t count, char character, char attribute) {
  std::string cells;
  for (std::size_t cell = 0; cell < count; ++cell) cells += std::string{character, attribute};
  return cells;
}

struct ReadIdf {
  Canvas Drawn;
  ArtFindings Findings;
};

// Read in chunks of the size given, told the art's length or not.
ReadIdf Read(const std::string& bytes, std::size_t chunk, bool lengthKnown) {
  ReadIdf read;
  SauceLayout layout;
  if (lengthKnown) layout.ArtSize = bytes.size();
  IdfReader reader(read.Drawn, layout);
  for (std::size_t at = 0; at < bytes.size() && !reader.Over(); at += chunk)
    reader.Read(bytes.substr(at, chunk));
  reader.Finish();
  reader.Report(read.Findings);
  return read;
}

// Each way of reading: in one piece and in small chunks, told the art's
// length and not, as from a pipe.
template <typename Check>
void EachWayOfReading(const std::string& bytes, Check check) {
  for (const bool lengthKnown : {true, false}) {
    for (const std::size_t chunk : {bytes.size() + 1, std::size_t{1}, std::size_t{3}}) {
      SCOPED_TRACE((lengthKnown ? "length told, chunks of " : "length not told, chunks of ") +
                   std::to_string(chunk));
      check(Read(bytes, chunk, lengthKnown));
    }
  }
}

TEST(IdfReader, CellsPlainAndInRunsAtTheHeadersWidth) {
  struct Case {
    std::string Name;
    std::string Bytes;
    std::vector<std::string> Rows;
  };
  const std::vector<Case> cases = {
      {"PlainCellsInRowsOfThreeColumns",
       Idf(2,
           "a\x01"
           "b\x02"
           "c\x03"
           "d\x04"),
       {"a\x01"
        "b\x02"
        "c\x03",
        "d\x04"}},
      {"RunGoesOnAcrossRows", Idf(1, RunOf(3, '=', '\x4e') + "z\x1f"), {"=N=N", "=Nz\x1f"}},
      // The run's length is a word: 258 cells are three rows of 80 and 18.
      // The run's length is a word: 258 cells are three rows of 80 and 18.
      {"RunOfMoreThan255Cells",
       Idf(79, RunOf(258, '#', '\x1e')),
       {Cells(80, '#', '\x1e'), Cells(80, '#', '\x1e'), Cells(80, '#', '\x1e'),
        Cells(18, '#', '\x1e')}},
      {"RunOfNoCellsDrawsNothing", Idf(79, RunOf(0, '#', '\x1e') + "k\x0f"), {"k\x0f"}},
      // Only 1 and 0 begin a run: character 1 in another attribute is a cell.
      {"CharacterOneIsACell",
       Idf(79, "\x01\x70" + RunOf(1, '\x01', '\x00')),
       {std::string("\x01\x70\x01\x00", 4)}},
      {"WidestHeaderCutsAtColumn80",
       Idf(65535, RunOf(100, '>', '\x2f') + "<\x2f"),
       {Cells(80, '>', '\x2f')}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    EachWayOfReading(test.Bytes, [&](const ReadIdf& read) {
      EXPECT_EQ(CellRows(read.Drawn), test.Rows);
      EXPECT_TRUE(read.Drawn.IceColors());
    });
  }
}

TEST(IdfReader, PaletteAtTheEndUnlessItIsTheVgas) {
  std::string palette;
  for (int colour = 0; colour < 16; ++colour) palette += std::string{char(colour), 63, 1};
  EachWayOfReading(Idf(79, "p\x8f", palette), [](const ReadIdf& read) {
    ASSERT_TRUE(read.Drawn.OwnPalette());
    EXPECT_EQ((*read.Drawn.OwnPalette())[0], (Rgb{0x00, 0xff, 0x04}));
    EXPECT_EQ((*read.Drawn.OwnPalette())[15], (Rgb{0x3c, 0xff, 0x04}));
    EXPECT_EQ(read.Drawn.At(0, 0), (Cell{'p', 0x8f}));
  });
  EachWayOfReading(Idf(79, "p\x8f"), [](const ReadIdf& read) {
    EXPECT_FALSE(read.Drawn.OwnPalette());
    EXPECT_EQ(read.Drawn.At(0, 0), (Cell{'p', 0x8f}));
  });
}

// Runs far past the canvas's last row are counted, not walked cell by cell.
TEST(IdfReader, RunsPastTheLastRowAreCounted) {
  std::string runs;
  for (int run = 0; run < 2000; ++run) runs += RunOf(65535, '!', '\x0c');
  const ReadIdf read = Read(Idf(0, runs), 1 << 16, true);
  EXPECT_EQ(read.Drawn.Height(), Canvas::HeightLimit);
  EXPECT_EQ(read.Drawn.DroppedRows(), 2000u * 65535u - Canvas::HeightLimit);
}

// A file that lies or ends too soon draws what it holds, or nothing, and
// says so.
TEST(IdfReader, FilesThatLieOrEndTooSoon) {
  struct Case {
    std::string Name;
    std::string Bytes;
    std::size_t Height;
    ArtFindings Findings;
  };
  const std::string whole = Idf(79, Cells(80, 'a', '\x07'));
  const std::vector<Case> cases = {
      {"Empty", "", 0, {.NoHeader = true}},
      {"AnotherFormat", "XBIN\x1a" + whole.substr(5), 0, {.NoHeader = true}},
      {"HeaderCutShort", whole.substr(0, 7), 0, {.NoHeader = true}},
      {"OlderVersion",
       "\x04"
       "1.3" +
           whole.substr(4),
       1,
       {.WidthInHeader = true, .OwnFont = true}},
      {"TooShortForTheFontAndPalette",
       whole.substr(0, 12 + 4144 - 1),
       0,
       {.EndsBeforeItsCells = true}},
      {"NoCells", Idf(79, ""), 0, {.WidthInHeader = true, .OwnFont = true}},
      {"ACharacterWithoutItsAttribute",
       Idf(79,
           "a\x07"
           "b"),
       1,
       {.WidthInHeader = true, .IncompleteLastRow = true, .CharacterAlone = true, .OwnFont = true}},
      {"RunCutShortByTheFont",
       Idf(1,
           "a\x07"
           "b\x07" +
               RunOf(9, 'r', '\x07').substr(0, 4)),
       1,
       {.WidthInHeader = true, .OwnFont = true, .EndsInsideACode = true}},
      {"WiderThanTheScreen",
       Idf(131, "w\x07"),
       1,
       {.CutWidth = 132, .WidthInHeader = true, .IncompleteLastRow = true, .OwnFont = true}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    EachWayOfReading(test.Bytes, [&](const ReadIdf& read) {
      EXPECT_EQ(read.Drawn.Height(), test.Height);
      const ArtFindings& found = read.Findings;
      EXPECT_EQ(found.NoHeader, test.Findings.NoHeader);
      EXPECT_EQ(found.EndsBeforeItsCells, test.Findings.EndsBeforeItsCells);
      EXPECT_EQ(found.CutWidth, test.Findings.CutWidth);
      EXPECT_EQ(found.WidthInHeader, test.Findings.WidthInHeader);
      EXPECT_EQ(found.IncompleteLastRow, test.Findings.IncompleteLastRow);
      EXPECT_EQ(found.CharacterAlone, test.Findings.CharacterAlone);
      EXPECT_EQ(found.OwnFont, test.Findings.OwnFont);
      EXPECT_EQ(found.EndsInsideACode, test.Findings.EndsInsideACode);
    });
  }
}

}  // namespace
