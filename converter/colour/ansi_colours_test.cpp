// The ANSI reader's colours beyond ANSI.SYS's sixteen: SGR 38 and 48 in
// their forms, PabloDraw's 24-bit colours, and iCE colours switched on and
// off within the art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/colour/ansi_reader.h"
#include "converter/colour/canvas.h"

namespace {

constexpr Rgb Orange{0xff, 0x80, 0x00};
constexpr Rgb LightRed{0xff, 0x55, 0x55};

// A cell of the first row as the art should leave it.
struct Expected {
  std::size_t Column;
  std::uint8_t Attribute;
  CellColours Colours = {};
};

struct ColourCase {
  std::string Name;
  std::string Art;
  std::vector<Expected> Cells;
  bool SauceIceColors = false;
  // How the canvas shows bit 7.
  bool IceColors = false;
};

void ExpectCells(const ColourCase& test) {
  SCOPED_TRACE(test.Name);
  Canvas canvas;
  AnsiReader reader(canvas, SauceLayout{80, test.SauceIceColors});
  reader.Read(test.Art);
  for (const Expected& cell : test.Cells) {
    SCOPED_TRACE("column " + std::to_string(cell.Column + 1));
    EXPECT_EQ(canvas.At(0, cell.Column).Attribute, cell.Attribute);
    EXPECT_EQ(canvas.ColoursAt(0, cell.Column), cell.Colours);
  }
  EXPECT_EQ(canvas.IceColors(), test.IceColors);
}

// Each colour is one code, whatever its numbers: its 0s reset nothing, its
// 5 turns on no blink and its 1 no bold, and what follows it is read as
// the codes it is.
TEST(AnsiColours, ExtendedColoursAreOneCodeEach) {
  const std::vector<ColourCase> cases = {
      {"ZerosOfARedGreenBlueResetNothing",
       "\x1b[1;31m\x1b[38;2;0;0;255mA\x1b[31mB",
       {{0, 0x01, {Rgb{0x00, 0x00, 0xff}}}, {1, 0x0c}}},
      {"IndexedRedIsNoBlinkNorBold", "\x1b[44m\x1b[38;5;1mA", {{0, 0x14}}},
      {"IndexedSixteenAreTheAttributesColours",
       "\x1b[38;5;9mA\x1b[1;38;5;1mB\x1b[0;48;5;4mC",
       {{0, 0x0c}, {1, 0x0c}, {2, 0x17}}},
      {"BrightIndexedBackgroundWithoutIceColoursIsItsOwn",
       "\x1b[48;5;12mA",
       {{0, 0x17, {.Background = Rgb{0x55, 0x55, 0xff}}}}},
      {"CubeAndGreys",
       "\x1b[38;5;208mA\x1b[38;5;232mB\x1b[48;5;21mC",
       {{0, 0x06, {Rgb{0xff, 0x87, 0x00}}},
        {1, 0x00, {Rgb{0x08, 0x08, 0x08}}},
        {2, 0x10, {Rgb{0x08, 0x08, 0x08}, Rgb{0x00, 0x00, 0xff}}}}},
      {"ColonForms",
       "\x1b[38:2:255:128:0mA\x1b[38:2::255:128:0mB\x1b[0;48:5:21mC",
       {{0, 0x06, {Orange}}, {1, 0x06, {Orange}}, {2, 0x17, {.Background = Rgb{0, 0, 0xff}}}}},
      {"ColonFormEndsWithItsOwnNumbers",
       "\x1b[38:2:1:2;1mA\x1b[31mB",
       {{0, 0x00, {Rgb{0x01, 0x02, 0x00}}}, {1, 0x0c}}},
      {"AnotherCodesOwnNumbersAreNoCodes", "\x1b[4:5;1mA", {{0, 0x0f}}},
      {"ALeftOutNumberIsZero", "\x1b[38;2;255mA", {{0, 0x04, {Rgb{0xff, 0x00, 0x00}}}}},
      {"APrimaryPast255IsNoColour", "\x1b[38;2;300;0;0mA\x1b[48;5;256mB", {{0, 0x07}, {1, 0x07}}},
      {"AVgaColourNeedsNoColourOfItsOwn", "\x1b[38;2;255;85;85mA", {{0, 0x0c}}},
      {"DefaultsAndResetEndThem",
       "\x1b[38;2;1;2;3;48;2;4;5;6mA\x1b[39mB\x1b[49mC\x1b[38;5;100;48;5;100m\x1b[0mD",
       {{0, 0x00, {Rgb{1, 2, 3}, Rgb{4, 5, 6}}},
        {1, 0x07, {.Background = Rgb{4, 5, 6}}},
        {2, 0x07},
        {3, 0x07}}},
      {"ASixteenColourCodeReplacesThem", "\x1b[38;2;1;2;3;48;2;4;5;6m\x1b[32;41mA", {{0, 0x42}}},
      {"EraseToTheRowsEndTakesThem",
       "\x1b[48;2;16;32;48m\x1b[K",
       {{0, 0x07, {.Background = Rgb{0x10, 0x20, 0x30}}},
        {79, 0x07, {.Background = Rgb{0x10, 0x20, 0x30}}}}},
  };
  for (const ColourCase& test : cases) ExpectCells(test);
}

// ESC [ 1 ; r ; g ; b t is a foreground and ESC [ 0 ; ... t a background,
// as PabloDraw writes them after the SGR of the nearest of the sixteen.
TEST(AnsiColours, PabloDrawColoursAreTwentyFourBitOnes) {
  const std::vector<ColourCase> cases = {
      {"ForegroundAndBackground",
       "\x1b[1;33;44m\x1b[1;255;128;0tA\x1b[0;255;128;0tB",
       {{0, 0x16, {Orange}}, {1, 0x66, {Orange, Orange}}}},
      {"ALeftOutPrimaryIsZero", "\x1b[1;10;20tA", {{0, 0x00, {Rgb{10, 20, 0}}}}},
      {"OthersAreSkipped",
       "\x1b[2;1;2;3tA\x1b[1;256;0;0tB\x1b[8;25;80tC",
       {{0, 0x07}, {1, 0x07}, {2, 0x07}}},
  };
  for (const ColourCase& test : cases) ExpectCells(test);
}

// ESC [ ? 33 h and l switch iCE colours on and off from where they stand.
// The canvas shows bit 7 one way for every cell, as the art does where it
// first draws with bit 7; a cell the art draws otherwise keeps its bright
// background as a colour of its own, or loses the blink no canvas of iCE
// colours shows.
TEST(AnsiColours, IceColoursFromWhereTheArtTurnsThemOn) {
  const std::vector<ColourCase> cases = {
      {"OnBeforeTheArt", "\x1b[?33h\x1b[5;41mA", {{0, 0xc7}}, false, true},
      {"OnAmongOtherModes", "\x1b[?25;33h\x1b[5;41mA", {{0, 0xc7}}, false, true},
      {"OtherModesAreNotIceColours", "\x1b[?7h\x1b[=33h\x1b[5;41mA", {{0, 0xc7}}, false, false},
      {"OffBeforeTheArtOfARecordOfIceColours", "\x1b[?33l\x1b[5;41mA", {{0, 0xc7}}, true, false},
      {"OnAfterABlinkIsABackgroundOfItsOwn",
       "\x1b[5;41mA\x1b[?33h\x1b[5;41mB",
       {{0, 0xc7}, {1, 0x47, {.Background = LightRed}}},
       false,
       false},
      {"OffAfterABrightBackgroundLosesTheBlink",
       "\x1b[?33h\x1b[5;41mA\x1b[?33l\x1b[5;41mB",
       {{0, 0xc7}, {1, 0x47}},
       false,
       true},
      {"UnsettledUntilACellHasBit7",
       "\x1b[5m\x1b[0mA\x1b[?33h\x1b[5;41mB",
       {{0, 0x07}, {1, 0xc7}},
       false,
       true},
      {"OwnBackgroundsAreBrightWithIceColours",
       "\x1b[?33h\x1b[48;5;12mA\x1b[48;2;255;64;64mB",
       {{0, 0x97}, {1, 0xc7, {.Background = Rgb{0xff, 0x40, 0x40}}}},
       false,
       true},
  };
  for (const ColourCase& test : cases) ExpectCells(test);
}

}  // namespace
