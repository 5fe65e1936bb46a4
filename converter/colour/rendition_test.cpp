// The cell a rendition gives where its colours go beyond ANSI.SYS's
// sixteen, and the colours of the 256-colour indexes.
#include "converter/colour/rendition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr Rgb Orange{0xff, 0x80, 0x00};
constexpr Rgb LightRed{0xff, 0x55, 0x55};
constexpr Rgb Slate{0x12, 0x34, 0x56};  // nearest dark grey
constexpr Rgb Grey{0x80, 0x80, 0x80};   // nearest light grey

struct LookCase {
  std::string Name;
  Rendition Given;
  bool ArtIceColors;
  bool CanvasIceColors;
  std::uint8_t Attribute;
  CellColours Colours;
};

TEST(Rendition, ColoursOfTheirOwnGiveTheNearestAttributeBesideThem) {
  const std::vector<LookCase> cases = {
      {"OwnForegroundNearestBrown", {.OwnForeground = Orange}, false, false, 0x06, {Orange}},
      {"OwnForegroundAVgaColourIsTheAttributeAlone",
       {.OwnForeground = LightRed},
       false,
       false,
       0x0c,
       {}},
      {"BoldLeavesAnOwnForegroundAsItIs",
       {.OwnForeground = Rgb{0x00, 0x00, 0xaa}, .Bold = true},
       false,
       false,
       0x01,
       {}},
      {"OwnBackgroundWithoutIceColoursIsTheDarkForm",
       {.OwnBackground = LightRed},
       false,
       false,
       0x47,
       {.Background = LightRed}},
      {"OwnBackgroundWithIceColoursIsTheBrightOne",
       {.OwnBackground = LightRed},
       true,
       true,
       0xc7,
       {}},
      {"OwnBackgroundKeepsItsBlink",
       {.OwnBackground = LightRed, .Blink = true},
       false,
       false,
       0xc7,
       {.Background = LightRed}},
      {"BrightBackgroundOnACanvasThatBlinksIsABackgroundOfItsOwn",
       {.Background = 4, .Blink = true},
       true,
       false,
       0x47,
       {.Background = LightRed}},
      {"BlinkOnACanvasOfIceColoursIsLeftOut",
       {.Background = 4, .Blink = true},
       false,
       true,
       0x47,
       {}},
      {"ReverseSwapsTheOwnColoursToo",
       {.Background = 1, .OwnForeground = Slate, .Reverse = true},
       false,
       false,
       0x01,
       {.Background = Slate}},
      {"ConcealedTakesTheOwnBackground",
       {.OwnBackground = Grey, .Concealed = true},
       false,
       false,
       0x77,
       {Grey, Grey}},
      {"ConcealedBlinkingWithIceColoursIsBright",
       {.Background = 2, .Blink = true, .Concealed = true},
       true,
       true,
       0xaa,
       {}},
  };
  for (const LookCase& test : cases) {
    SCOPED_TRACE(test.Name);
    const Look look = LookOf(test.Given, test.ArtIceColors, test.CanvasIceColors);
    EXPECT_EQ(look.Attribute, test.Attribute);
    EXPECT_EQ(look.Colours, test.Colours);
  }
}

TEST(Rendition, IndexedColoursAreTheSixteenTheCubeAndTheGreys) {
  const std::vector<std::pair<int, Rgb>> cases = {
      {0, {0x00, 0x00, 0x00}},   {1, {0xaa, 0x00, 0x00}},   {3, {0xaa, 0x55, 0x00}},
      {9, {0xff, 0x55, 0x55}},   {15, {0xff, 0xff, 0xff}},  {16, {0x00, 0x00, 0x00}},
      {21, {0x00, 0x00, 0xff}},  {100, {0x87, 0x87, 0x00}}, {196, {0xff, 0x00, 0x00}},
      {231, {0xff, 0xff, 0xff}}, {232, {0x08, 0x08, 0x08}}, {255, {0xee, 0xee, 0xee}},
  };
  for (const auto& [index, colour] : cases) {
    SCOPED_TRACE(index);
    EXPECT_EQ(IndexedColour(static_cast<std::uint8_t>(index)), colour);
  }
}

}  // namespace
