// How a PC video attribute shows on an ANSI terminal. The PC numbers its
// eight colours in another order than ANSI does; in C++ this table is the
// one place that knows both, used by the terminal and by anything that draws
// a chart of the attributes. The tpcrt unit, being Pascal, has its own copy,
// and a test holds the bytes the two send to each other.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// PC colour number (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey) to the ANSI colour number that shows it.
inline constexpr std::array<std::uint8_t, 8> PcToAnsiColor = {0, 4, 2, 6, 1, 5, 3, 7};

// The complete SGR sequence ("\x1b[...m") that selects the attribute,
// starting from the terminal's defaults. On a monochrome display there is
// no colour: bright shows as bold, a light grey background as reverse
// video, blink as blink.
std::string AttributeSgr(std::uint8_t attribute, bool monochrome);
