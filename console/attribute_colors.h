// How a PC video attribute shows on an ANSI terminal. The PC numbers its
// eight colours in another order than ANSI does (pc/colour_order.h), and a
// VGA showed each of its sixteen in one colour of its own; these tables
// are used by the terminal, by anything that draws a chart of the
// attributes, and written out for the tpcrt unit at build time.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pc/colour_order.h"

struct RgbColor {
  std::uint8_t Red;
  std::uint8_t Green;
  std::uint8_t Blue;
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

// What a display can be asked to show.
enum class ColorDepth {
  Monochrome,  // no colour: bright as bold, a light grey background as reverse
  Indexed,     // the terminal's 16 ANSI colours, in its own palette
  Direct,      // 24-bit colour, in the VGA's own values
};

// The complete SGR sequence ("\x1b[...m") that selects the attribute,
// starting from the terminal's defaults; blink shows as blink at any depth.
std::string AttributeSgr(std::uint8_t attribute, ColorDepth depth);
