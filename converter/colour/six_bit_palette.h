// The palettes of the PC's binary art formats (XBIN, ArtWorx, iCE Draw):
// a VGA's colour registers as the file keeps them, three bytes of six bits
// each, red first, widened to the eight bits a 24-bit terminal takes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/base/palette.h"

// The registers of the attributes' sixteen colours where a file keeps just
// those sixteen, in the PC's colour order.
inline constexpr std::array<std::uint8_t, 16> SixteenRegisters = {0, 1, 2,  3,  4,  5,  6,  7,
                                                                  8, 9, 10, 11, 12, 13, 14, 15};

// Six bits widened to eight, the top bits again at the bottom, so that 3Fh
// is full brightness and the VGA's 2Ah and 15h are its AAh and 55h.
constexpr std::uint8_t EightBits(std::uint8_t sixBits) {
  const auto value = static_cast<std::uint8_t>(sixBits & 0x3f);
  return static_cast<std::uint8_t>(value << 2 | value >> 4);
}

// The attributes' colours from registers, three bytes each: colour n is
// register registerOf[n]. Registers must hold every register named.
inline Palette SixBitPalette(std::string_view registers,
                             const std::array<std::uint8_t, 16>& registerOf) {
  Palette palette;
  for (std::size_t colour = 0; colour < palette.size(); ++colour) {
    const std::size_t at = 3 * std::size_t{registerOf[colour]};
    palette[colour] = Rgb{EightBits(static_cast<std::uint8_t>(registers[at])),
                          EightBits(static_cast<std::uint8_t>(registers[at + 1])),
                          EightBits(static_cast<std::uint8_t>(registers[at + 2]))};
  }
  return palette;
}
