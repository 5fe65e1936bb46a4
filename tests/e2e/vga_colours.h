// The colours the tests expect to see of each PC colour number, written
// out as a VGA showed them rather than taken from the console's tables,
// which they check.
#pragma once

#include "tests/e2e/terminal_screen.h"

// A VGA's sixteen colours, red, green and blue.
inline constexpr int VgaValues[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                      0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                      0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The ANSI palette index each PC colour is drawn in without 24-bit colour.
inline constexpr int PaletteIndices[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// A PC colour as a cell shows it in 24-bit colour.
inline constexpr int Vga(int pcColour) {
  const int value = VgaValues[pcColour];
  return DirectColor(value >> 16, (value >> 8) & 0xFF, value & 0xFF);
}
