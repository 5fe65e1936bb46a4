// The XBIN reader: each kind of run, the header's flags, and headers that
// lie. How the cells show is held to ansilove by the end-to-end comparison.
#include "converter/colour/xbin_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/drawn_art.h"

namespace {

// A header and what follows it.
std::string Xbin(std::uint16_t width, std::uint16_t height, std::uint8_t flags,
                 const std::string& rest, std::uint8_t fontHeight = 16) {
  std::string bytes = "XBIN\x1a";
  for (const std::uint16_t word : {width, height}) {
    bytes += static_cast<char>(word & 0xff);
    bytes += static_cast<char>(word >> 8);
  }
  bytes += static_cast<char>(fontHeight);
  bytes += static_cast<char>(flags);
  return bytes + rest;
}

constexpr std::uint8_t Compressed = 0x04;

struct ReadXbin {
  Canvas Drawn;
  ArtFindings Findings;
  bool Over = false;
};

ReadXbin Read(const std::string& bytes, std::size_t chunk = 0) {
  ReadXbin read;
  XbinReader reader(read.Drawn, SauceLayout{});
  if (chunk == 0) chunk = bytes.size() + 1;
  for (std::size_t at = 0; at < bytes.size(); at += chunk) reader.Read(bytes.substr(at, chunk));
  reader.Report(read.Findings);
  read.Over = reader.Over();
  return read;
}

struct XbinCase {
  std::string Name;
  std::string Bytes;
  std::vector<std::string> Rows;
};

// Each kind of run, and what the header's width and height make of the
// cells: rows of the width, and nothing after the last row.
TEST(XbinReader, CellsPlainAndInEachKindOfRun) {
  const std::vector<XbinCase> cases = {
      {"Plain",
       Xbin(2, 2, 0,
            "a\x01"
            "b\x02"
            "c\x03"
            "d\x04"
            "after"),
       {"a\x01"
        "b\x02",
        "c\x03"
        "d\x04"}},
      {"PlainRun",
       Xbin(3, 1, Compressed,
            std::string("\x02") + "a\x01"
                                  "b\x02"
                                  "c\x03"),
       {"a\x01"
        "b\x02"
        "c\x03"}},
      {"CharacterRun",
       Xbin(3, 1, Compressed, std::string("\x42") + "=\x01\x02\x03"),
       {"=\x01"
        "=\x02"
        "=\x03"}},
      {"AttributeRun",
       Xbin(3, 1, Compressed,
            std::string("\x82") + "\x1e"
                                  "abc"),
       {"a\x1e"
        "b\x1e"
        "c\x1e"}},
      {"RepeatedCellRun",
       Xbin(4, 1, Compressed, std::string("\xc3") + "#\x4f"),
       {"#\x4f#\x4f#\x4f#\x4f"}},
      {"RunsGoOnAcrossRows",
       Xbin(2, 3, Compressed,
            std::string("\xc2") + "x\x01" +
                "\x82\x02"
                "yzw"),
       {"x\x01x\x01", "x\x01y\x02", "z\x02w\x02"}},
      {"RunPastTheLastRowStopsThere",
       Xbin(2, 1, Compressed, std::string("\xff") + "r\x05"),
       {"r\x05r\x05"}},
      {"RunCutOffByTheEnd",
       Xbin(4, 1, Compressed, std::string("\x43") + "q\x01\x02"),
       {"q\x01q\x02"}},
      // Lying headers: the bytes decide, within the header's bounds.
      {"WidthZeroIsEightyColumns",
       Xbin(0, 1, 0, std::string(79 * 2, '\x07') + "!\x07"),
       {std::string(79 * 2, '\x07') + "!\x07"}},
      {"HeightZeroTakesEveryRowTheFileHolds",
       Xbin(1, 0, 0,
            "a\x01"
            "b\x01"
            "c\x01"),
       {"a\x01", "b\x01", "c\x01"}},
      {"HeightPastTheFileTakesWhatIsThere",
       Xbin(1, 65535, Compressed,
            "\xc1"
            "h\x02"),
       {"h\x02", "h\x02"}},
      {"PaletteFlagWithTheFileTooShort", Xbin(1, 1, 0x01, std::string(20, '\x3f')), {}},
      {"FontFlagWithTheFileTooShort", Xbin(1, 1, 0x02, std::string(200, 'f')), {}},
      {"PaletteAndFontPassedOver",
       Xbin(1, 1, 0x13, std::string(48, '\x10') + std::string(2 * 512, 'f') + "z\x0e", 2),
       {"z\x0e"}},
      {"NoXbinDrawsNothing", "XBIM\x1a" + Xbin(1, 1, 0, "a\x01").substr(5), {}},
  };
  for (const XbinCase& test : cases) {
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(CellRows(Read(test.Bytes).Drawn), test.Rows);
    for (std::size_t chunk = 1; chunk < 4; ++chunk) {
      EXPECT_EQ(CellRows(Read(test.Bytes, chunk).Drawn), test.Rows) << "in chunks of " << chunk;
    }
  }
}

TEST(XbinReader, PaletteInEightBitsAndNonBlinkAsIceColours) {
  std::string palette;
  for (int colour = 0; colour < 16; ++colour) palette += std::string{'\x3f', '\x20', '\x01'};
  palette[3 * 15] = '\x00';
  const ReadXbin read = Read(Xbin(1, 1, 0x09, palette + "p\x8f"));
  ASSERT_TRUE(read.Drawn.OwnPalette());
  EXPECT_EQ((*read.Drawn.OwnPalette())[0], (Rgb{0xff, 0x82, 0x04}));
  EXPECT_EQ((*read.Drawn.OwnPalette())[15], (Rgb{0x00, 0x82, 0x04}));
  EXPECT_TRUE(read.Drawn.IceColors());
  EXPECT_EQ(read.Drawn.At(0, 0), (Cell{'p', 0x8f}));

  const ReadXbin plain = Read(Xbin(1, 1, 0, "p\x8f"));
  EXPECT_FALSE(plain.Drawn.OwnPalette());
  EXPECT_FALSE(plain.Drawn.IceColors());
}

TEST(XbinReader, FindingsOfTheHeader) {
  struct Case {
    std::string Name;
    std::string Bytes;
    ArtFindings Findings;
  };
  const std::vector<Case> cases = {
      {"Wide",
       Xbin(100, 1, Compressed,
            "\xff"
            "w\x07"
            "\xe3"
            "w\x07"),
       {.CutWidth = 100, .WidthInHeader = true}},
      {"EndsInsideARow",
       Xbin(2, 1, 0,
            "a\x07"
            "b"),
       {.WidthInHeader = true, .IncompleteLastRow = true}},
      {"OwnFont",
       Xbin(1, 1, 0x02, std::string(16 * 256, 'f') + "a\x07"),
       {.WidthInHeader = true, .OwnFont = true}},
      {"SecondFont",
       Xbin(1, 1, 0x12, std::string(512, 'f') + "a\x07", 1),
       {.WidthInHeader = true, .OwnFont = true, .SecondFont = true}},
      {"HeaderCutShort", "XBIN\x1a\x50", {.NoHeader = true}},
      {"PaletteCutShort", Xbin(1, 1, 0x03, std::string(47, '\x3f')), {.EndsBeforeItsCells = true}},
      {"FontCutShort",
       Xbin(1, 1, 0x02, std::string(16 * 256 - 1, 'f')),
       {.EndsBeforeItsCells = true}},
      {"NoXbin", "ANSI art", {.NoHeader = true}},
      {"EndsRightAfterItsHeader", Xbin(1, 1, 0, ""), {.WidthInHeader = true, .NoCells = true}},
      {"EndsRightAfterItsHeaderOfNoHeight",
       Xbin(1, 0, Compressed, ""),
       {.WidthInHeader = true, .NoCells = true}},
      {"EndsRightAfterItsPalette",
       Xbin(1, 1, 0x01, std::string(48, '\x3f')),
       {.WidthInHeader = true, .NoCells = true}},
      // A run of three cells, each its own: one drawn, two not.
      {"EndsInsideAPlainRun",
       Xbin(1, 3, Compressed,
            "\x02"
            "a\x07"
            "b"),
       {.WidthInHeader = true, .EndsInsideARun = true, .RunCellsLeft = 2}},
      {"EndsInsideARepeatedCell",
       Xbin(80, 1, Compressed,
            "\xc9"
            "c"),
       {.WidthInHeader = true, .NoCells = false, .EndsInsideARun = true, .RunCellsLeft = 10}},
      {"EndsAfterARunThatIsWhole",
       Xbin(2, 0, Compressed,
            "\xc1"
            "c\x07"),
       {.WidthInHeader = true}},
      {"XbinAndAnotherByteIsNoXbin",
       "XBIN!" + Xbin(1, 1, 0, "a\x07").substr(5),
       {.NoHeader = true}},
      // Read in chunks, a cell cut between two of them still leaves the
      // bytes after the last row alone.
      {"PlainCellsWithBytesAfterThem",
       Xbin(2, 2, 0,
            "a\x01"
            "b\x02"
            "c\x03"
            "d\x04"
            "after"),
       {.WidthInHeader = true}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    // Whole, then in chunks: what the file holds does not depend on them.
    for (std::size_t chunk = 0; chunk < 5; ++chunk) {
      SCOPED_TRACE("in chunks of " + std::to_string(chunk));
      const ArtFindings found = Read(test.Bytes, chunk).Findings;
      EXPECT_EQ(found.CutWidth, test.Findings.CutWidth);
      EXPECT_EQ(found.WidthInHeader, test.Findings.WidthInHeader);
      EXPECT_EQ(found.IncompleteLastRow, test.Findings.IncompleteLastRow);
      EXPECT_EQ(found.OwnFont, test.Findings.OwnFont);
      EXPECT_EQ(found.SecondFont, test.Findings.SecondFont);
      EXPECT_EQ(found.NoHeader, test.Findings.NoHeader);
      EXPECT_EQ(found.EndsBeforeItsCells, test.Findings.EndsBeforeItsCells);
      EXPECT_EQ(found.NoCells, test.Findings.NoCells);
      EXPECT_EQ(found.EndsInsideARun, test.Findings.EndsInsideARun);
      EXPECT_EQ(found.RunCellsLeft, test.Findings.RunCellsLeft);
    }
  }
}

// After its last row the art is over, so that the conversion reads no
// further, however much follows.
TEST(XbinReader, OverAfterTheHeadersRows) {
  EXPECT_TRUE(Read(Xbin(1, 2, 0,
                        "a\x07"
                        "b\x07"))
                  .Over);
  EXPECT_FALSE(Read(Xbin(1, 3, 0,
                         "a\x07"
                         "b\x07"))
                   .Over);
  EXPECT_TRUE(Read(Xbin(3, 1, Compressed,
                        "\xc2"
                        "c\x07"))
                  .Over);
}

}  // namespace
