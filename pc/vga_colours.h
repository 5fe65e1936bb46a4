// The sixteen colours a VGA showed, in the PC's colour order, and which of
// them a colour of 24 bits comes nearest: the one table of them, for the
// terminal, the charts, the tpcrt unit (written out at build time) and art
// that draws in colours of its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// A colour as a 24-bit terminal takes it: 8 bits each of red, green, blue.
struct RgbColor {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const RgbColor&, const RgbColor&) = default;
};

// The colour a VGA gave each PC colour number, 8 to 15 being the bright
// forms of 0 to 7; brown is the one whose green is halved.
inline constexpr std::array<RgbColor, 16> VgaColors = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// The PC colour number whose VGA colour lies nearest to color, measured as
// the distance between two points of red, green and blue; of two as near,
// the lower number.
constexpr std::uint8_t NearestVgaColor(RgbColor color) {
  std::uint8_t nearest = 0;
  int nearestDistance = 3 * 255 * 255 + 1;
  for (std::size_t number = 0; number < VgaColors.size(); ++number) {
    const RgbColor vga = VgaColors[number];
    const int red = color.Red - vga.Red;
    const int green = color.Green - vga.Green;
    const int blue = color.Blue - vga.Blue;
    const int distance = red * red + green * green + blue * blue;
    if (distance < nearestDistance) {
      nearest = static_cast<std::uint8_t>(number);
      nearestDistance = distance;
    }
  }
  return nearest;
}
