// The PC text screen that velk, its console and the programs it writes are
// all made for: 25 rows of 80 columns.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t ScreenRows = 25;
inline constexpr std::uint8_t ScreenColumns = 80;
