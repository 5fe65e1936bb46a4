// The colours a file can bring of its own, as the readers find them and the
// program sets them: the type that the colour readers and the Pascal layout
// share, below them both.
#pragma once

#include <array>
#include <cstdint>

// A colour as a 24-bit terminal takes it: 8 bits each of red, green, blue.
struct Rgb {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// The sixteen colours of the attributes, in the PC's colour order.
using Palette = std::array<Rgb, 16>;
