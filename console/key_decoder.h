// Turns the bytes a terminal sends for its keys into the codes of a PC
// keyboard, as getkey returns them. Pure: the terminal layer feeds it what it
// has read and says whether more bytes may still come.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/key_codes.h"

// The escape sequences we can name, each in the plainest form a terminal
// sends it. A sequence with a modifier (ESC [ 1 ; 5 D, ESC [ 3 ; 5 ~,
// ESC O 5 P) is looked up here by its plain form: the final byte for CSI and
// SS3 keys, the first number for the CSI n ~ keys. The modifier then picks
// the key's code as a PC does, Alt before Ctrl before Shift: 2 Shift, 3 and
// 4 Alt, 5 and 6 Ctrl, 7 and 8 Alt. From 9 on Meta or Super is held, which
// a PC keyboard does not have: ScanCode::Unknown.
struct KeySequence {
  std::string_view Bytes;
  ExtendedKey Key;
};

inline constexpr KeySequence KeySequences[] = {
    // Cursor keys, in the normal (CSI) and the application (SS3) mode.
    {"\x1b[A", ExtendedKeys::Up},
    {"\x1b[B", ExtendedKeys::Down},
    {"\x1b[C", ExtendedKeys::Right},
    {"\x1b[D", ExtendedKeys::Left},
    {"\x1b[H", ExtendedKeys::Home},
    {"\x1b[F", ExtendedKeys::End},
    {"\x1bOA", ExtendedKeys::Up},
    {"\x1bOB", ExtendedKeys::Down},
    {"\x1bOC", ExtendedKeys::Right},
    {"\x1bOD", ExtendedKeys::Left},
    {"\x1bOH", ExtendedKeys::Home},
    {"\x1bOF", ExtendedKeys::End},
    // The editing keys as numbered CSI sequences; 7 and 8 are rxvt's.
    {"\x1b[1~", ExtendedKeys::Home},
    {"\x1b[2~", ExtendedKeys::Insert},
    {"\x1b[3~", ExtendedKeys::Delete},
    {"\x1b[4~", ExtendedKeys::End},
    {"\x1b[5~", ExtendedKeys::PageUp},
    {"\x1b[6~", ExtendedKeys::PageDown},
    {"\x1b[7~", ExtendedKeys::Home},
    {"\x1b[8~", ExtendedKeys::End},
    // F1 to F4: SS3 unmodified, CSI when a modifier is held.
    {"\x1bOP", ExtendedKeys::F1},
    {"\x1bOQ", ExtendedKeys::F2},
    {"\x1bOR", ExtendedKeys::F3},
    {"\x1bOS", ExtendedKeys::F4},
    {"\x1b[P", ExtendedKeys::F1},
    {"\x1b[Q", ExtendedKeys::F2},
    {"\x1b[R", ExtendedKeys::F3},
    {"\x1b[S", ExtendedKeys::F4},
    // F1 to F12 as numbered CSI sequences (16 and 22 are not used).
    {"\x1b[11~", ExtendedKeys::F1},
    {"\x1b[12~", ExtendedKeys::F2},
    {"\x1b[13~", ExtendedKeys::F3},
    {"\x1b[14~", ExtendedKeys::F4},
    {"\x1b[15~", ExtendedKeys::F5},
    {"\x1b[17~", ExtendedKeys::F6},
    {"\x1b[18~", ExtendedKeys::F7},
    {"\x1b[19~", ExtendedKeys::F8},
    {"\x1b[20~", ExtendedKeys::F9},
    {"\x1b[21~", ExtendedKeys::F10},
    {"\x1b[23~", ExtendedKeys::F11},
    {"\x1b[24~", ExtendedKeys::F12},
    // The Linux console's F1 to F5.
    {"\x1b[[A", ExtendedKeys::F1},
    {"\x1b[[B", ExtendedKeys::F2},
    {"\x1b[[C", ExtendedKeys::F3},
    {"\x1b[[D", ExtendedKeys::F4},
    {"\x1b[[E", ExtendedKeys::F5},
};

// Alt with a letter or a digit, which terminals send as ESC and the
// character, is an extended key: the scan code of its place on a PC
// keyboard, row by row, whether Shift is held too or not.
struct KeyRow {
  std::string_view Keys;
  std::uint8_t FirstScanCode;
};

inline constexpr KeyRow AltKeyRows[] = {
    {"qwertyuiop", 16},
    {"asdfghjkl", 30},
    {"zxcvbnm", 44},
    {"1234567890", 120},
};

// One key taken from the front of the bytes.
struct DecodedKey {
  std::size_t ByteCount;  // how many bytes the key took
  std::uint8_t Code;      // what getkey returns
  // For an extended key (Code 0), the scan code the next getkey returns.
  std::optional<std::uint8_t> SecondCode;
};

// The key at the front of bytes, or nothing when there is no key yet: the
// bytes are empty, or they begin a sequence that more bytes could still
// complete. Once noMoreBytesSoon is set (the terminal stayed silent for a
// moment, or the input has ended), every non-empty input yields a key.
std::optional<DecodedKey> DecodeKey(std::span<const std::uint8_t> bytes, bool noMoreBytesSoon);
