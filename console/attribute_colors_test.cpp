// The SGR sequences a PC attribute becomes, in colour and in black and white.
#include "console/attribute_colors.h"

#include <gtest/gtest.h>

namespace {

struct AttributeCase {
  std::uint8_t Attribute;
  const char* Indexed;
  const char* Direct;
  const char* Monochrome;
};

// 31 bright white on blue, 7 light grey on black, 112 black on light grey,
// 0 black on black, 15 bright white, 143 blinking bright white, 0x4E yellow
// on red, 0x06 brown (the one VGA colour that is not its channels lit or
// not), 0xF8 and 0x88 blinking dark grey.
const AttributeCase AttributeCases[] = {
    {31, "\x1b[0;97;44m", "\x1b[0;38;2;255;255;255;48;2;0;0;170m", "\x1b[0;1m"},
    {7, "\x1b[0;37;40m", "\x1b[0;38;2;170;170;170;48;2;0;0;0m", "\x1b[0m"},
    {112, "\x1b[0;30;47m", "\x1b[0;38;2;0;0;0;48;2;170;170;170m", "\x1b[0;7m"},
    {0, "\x1b[0;30;40m", "\x1b[0;38;2;0;0;0;48;2;0;0;0m", "\x1b[0;8m"},
    {15, "\x1b[0;97;40m", "\x1b[0;38;2;255;255;255;48;2;0;0;0m", "\x1b[0;1m"},
    {143, "\x1b[0;97;40;5m", "\x1b[0;38;2;255;255;255;48;2;0;0;0;5m", "\x1b[0;1;5m"},
    {0x4E, "\x1b[0;93;41m", "\x1b[0;38;2;255;255;85;48;2;170;0;0m", "\x1b[0;1m"},
    {0x06, "\x1b[0;33;40m", "\x1b[0;38;2;170;85;0;48;2;0;0;0m", "\x1b[0m"},
    {0x60, "\x1b[0;30;43m", "\x1b[0;38;2;0;0;0;48;2;170;85;0m", "\x1b[0m"},
    {0xF8, "\x1b[0;90;47;5m", "\x1b[0;38;2;85;85;85;48;2;170;170;170;5m", "\x1b[0;1;7;5m"},
    {0x88, "\x1b[0;90;40;5m", "\x1b[0;38;2;85;85;85;48;2;0;0;0;5m", "\x1b[0;8m"},
};

TEST(AttributeSgr, SelectsTheAttributeFromTheDefaults) {
  for (const AttributeCase& row : AttributeCases) {
    SCOPED_TRACE(static_cast<int>(row.Attribute));
    EXPECT_EQ(AttributeSgr(row.Attribute, ColorDepth::Indexed), row.Indexed);
    EXPECT_EQ(AttributeSgr(row.Attribute, ColorDepth::Direct), row.Direct);
    EXPECT_EQ(AttributeSgr(row.Attribute, ColorDepth::Monochrome), row.Monochrome);
  }
}

}  // namespace

struct NearestCase {
  RgbColor Color;
  std::uint8_t Nearest;
};

// A VGA colour is its own nearest; of two as near the lower number wins
// (orange lies as near brown as light red); greys go to the nearest of the
// four.
const NearestCase NearestCases[] = {
    {{0x00, 0x00, 0xAA}, 1},  {{0xAA, 0x55, 0x00}, 6},  {{0x55, 0x55, 0x55}, 8},
    {{0xFF, 0xFF, 0x55}, 14}, {{0xFF, 0xFF, 0xFF}, 15}, {{0xFF, 0x80, 0x00}, 6},
    {{0x10, 0x20, 0x30}, 0},  {{0x00, 0x00, 0xFF}, 1},  {{0x30, 0x30, 0xF0}, 9},
    {{0xC0, 0xC0, 0xC0}, 7},  {{0xE0, 0xE0, 0xE0}, 15}, {{0x58, 0x58, 0x58}, 8},
};

TEST(VgaColors, NearestIsTheClosestOfTheSixteen) {
  for (const NearestCase& row : NearestCases) {
    SCOPED_TRACE(::testing::Message() << int{row.Color.Red} << "," << int{row.Color.Green} << ","
                                      << int{row.Color.Blue});
    EXPECT_EQ(NearestVgaColor(row.Color), row.Nearest);
  }
}
