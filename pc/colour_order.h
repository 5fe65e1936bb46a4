// The order of the PC's eight colours, which is not the order of ANSI's:
// the one place that knows both, for the terminal that shows a PC
// attribute and for the ANSI art that names its colours the ANSI way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// PC colour number (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey) to the ANSI colour number that shows it.
inline constexpr std::array<std::uint8_t, 8> PcToAnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

// ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5
// magenta, 6 cyan, 7 white) to the PC colour number that shows it.
inline constexpr std::array<std::uint8_t, 8> AnsiToPcColor = [] {
  std::array<std::uint8_t, 8> inverse{};
  for (std::size_t pc = 0; pc < PcToAnsiColor.size(); ++pc) {
    inverse[PcToAnsiColor[pc]] = static_cast<std::uint8_t>(pc);
  }
  return inverse;
}();
