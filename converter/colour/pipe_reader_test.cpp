// Pipe codes: each screen drawn by hand as a board that reads them shows
// it, cell for cell, however the bytes are cut into chunks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/colour/colour_formats.h"
#include "tests/support/drawn_art.h"

namespace {

TEST(PipeReader, ColourCodesAmongAnsiArtTheRestIsText) {
  const std::vector<ArtCase> cases = {
      {"Foregrounds",
       "|01a|09b|14c|15d|00e",
       {{0, 0, "a", 0x01},
        {0, 1, "b", 0x09},
        {0, 2, "c", 0x0e},
        {0, 3, "d", 0x0f},
        {0, 4, "e", 0x00}}},
      {"Backgrounds", "|17a|23b|16c", {{0, 0, "a", 0x17}, {0, 1, "b", 0x77}, {0, 2, "c", 0x07}}},
      {"EachKeepsTheOther", "|20|14a|12|17b", {{0, 0, "a", 0x4e}, {0, 1, "b", 0x1c}}},
      {.Name = "BrightBackgroundsAreIceColours",
       .Bytes = "|31|00a|24|15b|19c",
       .Cells = {{0, 0, "a", 0xf0}, {0, 1, "b", 0x8f}, {0, 2, "c", 0x3f}},
       .IceColors = true},
      {"ForegroundEndsBold",
       "\x1b[1;31mA|04B|12C",
       {{0, 0, "A", 0x0c}, {0, 1, "B", 0x04}, {0, 2, "C", 0x0c}}},
      {"BackgroundEndsBlink", "\x1b[5;44mA|17B", {{0, 0, "A", 0x97}, {0, 1, "B", 0x17}}},
      {"AnsiSequencesAmongTheCodes",
       "|14\x1b[44mA\x1b[0mB\x1b[3;5H|12C\x1b[2D|17D\x1b[C\x1b[K",
       {{0, 0, "A", 0x1e},
        {0, 1, "B", 0x07},
        {2, 4, "C", 0x0c},
        {2, 3, "D", 0x1c},
        {2, 5, std::string(75, ' '), 0x1c}}},
      {"CodesEndColoursBeyondTheSixteen",
       "\x1b[38;2;255;0;0;48;5;200m|14|17A",
       {{0, 0, "A", 0x1e}}},
      {"ClearScreenKeepsTheColours", "|14gone\r\n|20\x1b[2Jnew", {{0, 0, "new", 0x4e}}},
      {"OtherCodesAreText", "Hi |UN, |CL|32 |99!", {{0, 0, "Hi |UN, |CL|32 |99!", 0x07}}, true},
      {"BarsThatStartNoCodeAreText",
       "| Files | |cl |Ab |1x |+5 |1",
       {{0, 0, "| Files | |cl |Ab |1x |+5 |1", 0x07}}},
      {"BarBeforeACode", "||12x|", {{0, 0, "|", 0x07}, {0, 1, "x|", 0x0c}}},
      {"ControlCodeCutsACode",
       "|1\r\nx|\tT",
       {{0, 0, "|1", 0x07}, {1, 0, "x|", 0x07}, {1, 8, "T", 0x07}}},
      {"EscapeCutsACode", "|0\x1b[31mx", {{0, 0, "|0", 0x07}, {0, 2, "x", 0x04}}},
      {"CodeAtTheEndDrawsNothing", "ab|07", {{0, 0, "ab", 0x07}}},
      {"EndOfTextInACode",
       "|1\x1a"
       "4x",
       {{0, 0, "|1", 0x07}}},
      {"LineFeedAloneStartsALine", "|10a\nb", {{0, 0, "a", 0x0a}, {1, 0, "b", 0x0a}}},
  };
  ExpectEachDrawnAsWritten(*FormatOfOption("--pipe"), cases);
}

// A SAUCE record's iCE colours and width hold as in ANSI art.
TEST(PipeReader, TheSauceRecordsLayoutIsTheArts) {
  const ColourFormat& pipe = *FormatOfOption("--pipe");
  const DrawnArt drawn = DrawInChunks(pipe, "|17" + std::string(12, 'x'), 5, {10, true});
  EXPECT_EQ(CellDifferences(drawn.Cells,
                            CanvasOf({{0, 0, std::string(10, 'x'), 0x17}, {1, 0, "xx", 0x17}})),
            "");
  EXPECT_TRUE(drawn.Cells.IceColors());
}

}  // namespace
