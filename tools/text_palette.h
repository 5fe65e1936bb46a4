// The sixteen colours of a PC text screen as RGB, for the pictures of the
// documentation: the console's own VGA table, so a picture shows what a
// terminal with 24-bit colour is asked to show. An ANSI colour reaches its
// PC colour through the console's PC-to-ANSI table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/attribute_colors.h"

struct TextColor {
  std::string_view Name;
  std::string_view Rgb;  // "#RRGGBB"
};

// The PC colour names, by PC colour number.
inline constexpr std::array<std::string_view, 16> PcColorNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};

// The console's VGA colours written out for SVG, once, at compile time.
using HexColor = std::array<char, 8>;
inline constexpr std::array<HexColor, 16> VgaHexColors = [] {
  constexpr std::string_view Digits = "0123456789ABCDEF";
  std::array<HexColor, 16> hex{};
  for (std::size_t number = 0; number < hex.size(); ++number) {
    const RgbColor color = VgaColors[number];
    hex[number] = {'#',
                   Digits[color.Red >> 4],
                   Digits[color.Red & 15],
                   Digits[color.Green >> 4],
                   Digits[color.Green & 15],
                   Digits[color.Blue >> 4],
                   Digits[color.Blue & 15],
                   '\0'};
  }
  return hex;
}();

// A PC colour 0 to 15: bits 0 to 2 the colour, bit 3 the bright shade.
inline TextColor PcColor(int pcNumber) {
  const std::size_t number = static_cast<std::size_t>(pcNumber & 15);
  return {PcColorNames[number], std::string_view(VgaHexColors[number].data(), 7)};
}

// An ANSI colour as a VGA showed the PC colour behind it.
inline TextColor AnsiColor(int ansiNumber, bool bright) {
  std::size_t pcNumber = 0;
  while (PcToAnsiColor[pcNumber] != (ansiNumber & 7)) ++pcNumber;
  return PcColor(static_cast<int>(pcNumber) | (bright ? 8 : 0));
}

// The parts of a video attribute byte.
inline int ForegroundOf(std::uint8_t attribute) {
  return attribute & 0x0F;
}
inline int BackgroundOf(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}
inline bool BlinksOf(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}
