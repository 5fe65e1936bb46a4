// How a PC video attribute shows on an ANSI terminal. The PC numbers its
// eight colours in another order than ANSI does (pc/colour_order.h), and a
// VGA showed each of its sixteen in one colour of its own
// (pc/vga_colours.h); the terminal and anything that draws a chart of the
// attributes show them so.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pc/colour_order.h"
#include "pc/vga_colours.h"

// What a display can be asked to show.
enum class ColorDepth {
  Monochrome,  // no colour: bright as bold, a light grey background as reverse
  Indexed,     // the terminal's 16 ANSI colours, in its own palette
  Direct,      // 24-bit colour, in the VGA's own values
};

// The complete SGR sequence ("\x1b[...m") that selects the attribute,
// starting from the terminal's defaults; blink shows as blink at any depth.
std::string AttributeSgr(std::uint8_t attribute, ColorDepth depth);
