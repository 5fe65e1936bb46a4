// The control codes of the PC's character set that velk, its readers and
// its console act on or must keep out of a Pascal string.
#pragma once

#include <cstdint>

inline constexpr std::uint8_t Bell = 0x07;
inline constexpr std::uint8_t Backspace = 0x08;
inline constexpr std::uint8_t Tab = 0x09;
inline constexpr std::uint8_t LineFeed = 0x0a;
inline constexpr std::uint8_t CarriageReturn = 0x0d;
// Ctrl-Z: DOS's end of a text file, after which art keeps its SAUCE record.
inline constexpr std::uint8_t EndOfText = 0x1a;
inline constexpr std::uint8_t Escape = 0x1b;
inline constexpr std::uint8_t Delete = 0x7f;
