// What kind of screen file the input is: a text screen drawn in one
// attribute, ANSI art, or a binary screen dump.
#pragma once

#include <cstdint>

enum class ScreenSource : std::uint8_t { Text, Ansi, Bin };
