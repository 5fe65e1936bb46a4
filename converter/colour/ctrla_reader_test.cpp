// Ctrl-A codes: each screen drawn by hand as a board that reads them shows
// it, cell for cell, however the bytes are cut into chunks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "converter/colour/colour_formats.h"
#include "tests/support/drawn_art.h"

namespace {

// The text with each ^A in it made the Ctrl-A byte, 01h.
std::string CtrlA(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.substr(at, 2) == "^A") {
      bytes += '\x01';
      ++at;
    } else {
      bytes += text[at];
    }
  }
  return bytes;
}

TEST(CtrlAReader, CodesAmongAnsiArtTheRestIsText) {
  const std::vector<ArtCase> cases = {
      {"Foregrounds",
       CtrlA("^AKk^ARr^AGg^AYy^ABb^AMm^ACc^AWw"),
       {{0, 0, "k", 0x00},
        {0, 1, "r", 0x04},
        {0, 2, "g", 0x02},
        {0, 3, "y", 0x06},
        {0, 4, "b", 0x01},
        {0, 5, "m", 0x05},
        {0, 6, "c", 0x03},
        {0, 7, "w", 0x07}}},
      {"Backgrounds",
       CtrlA("^A0a^A1b^A2c^A3d^A4e^A5f^A6g^A7h"),
       {{0, 0, "a", 0x07},
        {0, 1, "b", 0x47},
        {0, 2, "c", 0x27},
        {0, 3, "d", 0x67},
        {0, 4, "e", 0x17},
        {0, 5, "f", 0x57},
        {0, 6, "g", 0x37},
        {0, 7, "h", 0x77}}},
      {"HighStaysThroughColours",
       CtrlA("^AH^ARa^AGb^ANc"),
       {{0, 0, "a", 0x0c}, {0, 1, "b", 0x0a}, {0, 2, "c", 0x07}}},
      {"BlinkStaysThroughBackgrounds",
       CtrlA("^AI^A4^AYa^A2b^ANc"),
       {{0, 0, "a", 0x96}, {0, 1, "b", 0xa6}, {0, 2, "c", 0x07}}},
      {"LowerCaseAlike", CtrlA("^Ah^Ar^A4y^An^Aiz"), {{0, 0, "y", 0x1c}, {0, 1, "z", 0x87}}},
      {"NormalEndsEverything", CtrlA("^AH^AI^A1^AWa^ANb"), {{0, 0, "a", 0xcf}, {0, 1, "b", 0x07}}},
      {"ClearScreenKeepsTheColours", CtrlA("gone\r\ngone^A4^ALnew"), {{0, 0, "new", 0x17}}},
      {"ClearToTheRowsEnd",
       CtrlA("^A1ab^A>"),
       {{0, 0, "ab", 0x47}, {0, 2, std::string(78, ' '), 0x47}}},
      {.Name = "OtherCodesAreSkipped",
       .Bytes = CtrlA("a^APb^AQc^A,d^A[e"),
       .Cells = {{0, 0, "abcde", 0x07}},
       .CodesSkipped = true},
      {.Name = "TheByteAfterCtrlAIsItsCodeWhateverItIs",
       .Bytes = CtrlA("a^A\rb^A\x1b[31mc^A\x1a"
                      "d"),
       .Cells = {{0, 0, "ab[31mcd", 0x07}},
       .CodesSkipped = true},
      {"CtrlAAtTheEndDrawsNothing", CtrlA("ab^A"), {{0, 0, "ab", 0x07}}},
      {"EndOfTextEndsThePicture",
       CtrlA("^ARab\x1a"
             "^AGcd"),
       {{0, 0, "ab", 0x04}}},
      {"AnsiSequencesAmongTheCodes",
       CtrlA("^AR\x1b[1mA\x1b[44m^AYB\x1b[0mC^A6\x1b[2;2HD"),
       {{0, 0, "A", 0x0c}, {0, 1, "B", 0x1e}, {0, 2, "C", 0x07}, {1, 1, "D", 0x37}}},
      {"CodesEndColoursBeyondTheSixteen",
       CtrlA("\x1b[38;2;255;0;0;48;5;200m^AY^A4A"),
       {{0, 0, "A", 0x16}}},
      {"CtrlACutsASequenceAndActs", CtrlA("\x1b[3^AR1mX"), {{0, 0, "1mX", 0x04}}},
  };
  ExpectEachDrawnAsWritten(*FormatOfOption("--ctrla"), cases);
}

// A SAUCE record's width and iCE colours hold as in ANSI art: the rest of
// a row is the art's own.
TEST(CtrlAReader, TheSauceRecordsLayoutIsTheArts) {
  const ColourFormat& ctrlA = *FormatOfOption("--ctrla");
  const DrawnArt drawn = DrawInChunks(ctrlA, CtrlA("^AI^A1ab^A>"), 3, {40, true});
  EXPECT_EQ(CellDifferences(drawn.Cells,
                            CanvasOf({{0, 0, "ab", 0xc7}, {0, 2, std::string(38, ' '), 0xc7}})),
            "");
  EXPECT_TRUE(drawn.Cells.IceColors());
}

}  // namespace
