// Avatar/0: each screen drawn by hand as an Avatar terminal shows it, cell
// for cell, however the bytes are cut into chunks.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "converter/colour/colour_formats.h"
#include "tests/support/drawn_art.h"

namespace {

// The codes, written out: Ctrl-V (16h) and a command byte, perhaps with
// arguments; Ctrl-Y (19h), a character and a count; Ctrl-L (0Ch).
std::string Attribute(std::uint8_t attribute) {
  return {'\x16', '\x01', static_cast<char>(attribute)};
}
const std::string Blink = "\x16\x02";
const std::string Up = "\x16\x03";
const std::string Down = "\x16\x04";
const std::string Left = "\x16\x05";
const std::string Right = "\x16\x06";
const std::string ClearToRowEnd = "\x16\x07";
std::string MoveTo(std::uint8_t row, std::uint8_t column) {
  return {'\x16', '\x08', static_cast<char>(row), static_cast<char>(column)};
}
std::string Repeat(char character, std::uint8_t count) {
  return {'\x19', character, static_cast<char>(count)};
}
const std::string ClearScreen = "\x0c";

TEST(AvatarReader, CodesDrawTheRestIsText) {
  const std::vector<ArtCase> cases = {
      {"StartsInCyanOnBlack", "ab", {{0, 0, "ab", 0x03}}},
      {"AttributeCode",
       Attribute(0x1e) + "ab" + Attribute(0x4f) + "c",
       {{0, 0, "ab", 0x1e}, {0, 2, "c", 0x4f}}},
      {"AllEightBitsOfTheAttribute", Attribute(0x9e) + "x", {{0, 0, "x", 0x9e}}},
      {"BlinkUntilTheNextAttribute",
       Attribute(0x1e) + Blink + "x" + Attribute(0x1e) + "y",
       {{0, 0, "x", 0x9e}, {0, 1, "y", 0x1e}}},
      {"Repeat", Attribute(0x2a) + Repeat('=', 5) + "|", {{0, 0, "=====|", 0x2a}}},
      {"RepeatOfNoneDrawsNothing", "a" + Repeat('x', 0) + "b", {{0, 0, "ab", 0x03}}},
      {"RepeatedControlCodesActButStartNoCode",
       "ab" + Repeat('\x0c', 1) + Repeat('\n', 2) + "x" + Repeat('\x16', 2) + "y",
       {{0, 0, "ab\x0c", 0x03}, {2, 0, "x\x16\x16y", 0x03}}},
      {"RepeatWrapsAtTheLastColumn",
       Repeat('#', 85),
       {{0, 0, std::string(80, '#'), 0x03}, {1, 0, "#####", 0x03}}},
      {"ClearScreenGoesBackToCyan",
       Attribute(0x4f) + "gone\r\ngone" + ClearScreen + "new",
       {{0, 0, "new", 0x03}}},
      {"Moves",
       MoveTo(3, 10) + "A" + Up + "B" + Down + Down + "C" + Left + Left + Left + "D" + Right + "E",
       {{2, 9, "A", 0x03}, {1, 10, "B", 0x03}, {3, 9, "D", 0x03}, {3, 11, "E", 0x03}}},
      {"MovesStopAtTheEdges",
       Up + Left + "a" + MoveTo(1, 80) + Right + Right + "b" + MoveTo(2, 0) + "c" + MoveTo(3, 200) +
           "d",
       {{0, 0, "a", 0x03}, {0, 79, "b", 0x03}, {1, 0, "c", 0x03}, {2, 79, "d", 0x03}}},
      {"ClearToTheRowsEnd",
       Attribute(0x1e) + "ab" + ClearToRowEnd,
       {{0, 0, "ab", 0x1e}, {0, 2, std::string(78, ' '), 0x1e}}},
      {"EndOfTextAsACodesByteIsAValue",
       Attribute(0x1a) + "a" + MoveTo(0x1a, 2) + "b" + Repeat('\x1a', 2) + Repeat('c', 0x1a) +
           "\x1a" + "after",
       {{0, 0, "a", 0x1a}, {25, 1, "b\x1a\x1a" + std::string(26, 'c'), 0x1a}}},
      {"EndOfTextEndsThePicture",
       "ab\x1a"
       "cd",
       {{0, 0, "ab", 0x03}}},
      {.Name = "OtherCodesAreSkipped",
       .Bytes = "a\x16\x09"
                "b\x16\x19"
                "c\x16\x16"
                "d",
       .Cells = {{0, 0, "abcd", 0x03}},
       .CodesSkipped = true},
      {"CtrlVAtTheEnd", "ab\x16", {{0, 0, "ab", 0x03}}},
      {"AttributeCutByTheEnd", "ab\x16\x01", {{0, 0, "ab", 0x03}}},
      {"RepeatCutByTheEnd", "ab\x19x", {{0, 0, "ab", 0x03}}},
      {"MoveCutByTheEnd", "ab\x16\x08\x05", {{0, 0, "ab", 0x03}}},
      {"EscapeIsAGlyph", "a\x1b[31mb", {{0, 0, "a\x1b[31mb", 0x03}}},
      {"LineEndsAsInAnsiArt",
       "ab\r\ncd\rX\tT\nz",
       {{0, 0, "ab", 0x03}, {1, 0, "Xd", 0x03}, {1, 8, "T", 0x03}, {2, 0, "z", 0x03}}},
  };
  ExpectEachDrawnAsWritten(*FormatOfOption("--avatar"), cases);
}

// A SAUCE record's width and iCE colours hold as in ANSI art: a row wraps
// and is blanked to the art's own width.
TEST(AvatarReader, TheSauceRecordsLayoutIsTheArts) {
  const ColourFormat& avatar = *FormatOfOption("--avatar");
  const DrawnArt drawn = DrawInChunks(
      avatar, Attribute(0x9e) + std::string(41, 'x') + ClearToRowEnd + MoveTo(3, 99) + "z", 2,
      {40, true});
  EXPECT_EQ(CellDifferences(drawn.Cells, CanvasOf({{0, 0, std::string(40, 'x'), 0x9e},
                                                   {1, 0, "x", 0x9e},
                                                   {1, 1, std::string(39, ' '), 0x9e},
                                                   {2, 39, "z", 0x9e}})),
            "");
  EXPECT_TRUE(drawn.Cells.IceColors());
}

}  // namespace
