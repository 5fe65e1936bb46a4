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
// sends it. A sequence with modifiers (ESC [ 1 ; 5 D) or other parameters
// is looked up here by its plain form: the final byte for CSI and SS3 keys,
// the first number for the CSI n ~ keys.
struct KeySequence {
  std::string_view Bytes;
  std::uint8_t ScanCode;
};

inline constexpr KeySequence KeySequences[] = {
    // Cursor keys, in the normal (CSI) and the application (SS3) mode.
    {"\x1b[A", ScanCode::Up},
    {"\x1b[B", ScanCode::Down},
    {"\x1b[C", ScanCode::Right},
    {"\x1b[D", ScanCode::Left},
    {"\x1b[H", ScanCode::Home},
    {"\x1b[F", ScanCode::End},
    {"\x1bOA", ScanCode::Up},
    {"\x1bOB", ScanCode::Down},
    {"\x1bOC", ScanCode::Right},
    {"\x1bOD", ScanCode::Left},
    {"\x1bOH", ScanCode::Home},
    {"\x1bOF", ScanCode::End},
    // The editing keys as numbered CSI sequences; 7 and 8 are rxvt's.
    {"\x1b[1~", ScanCode::Home},
    {"\x1b[2~", ScanCode::Insert},
    {"\x1b[3~", ScanCode::Delete},
    {"\x1b[4~", ScanCode::End},
    {"\x1b[5~", ScanCode::PageUp},
    {"\x1b[6~", ScanCode::PageDown},
    {"\x1b[7~", ScanCode::Home},
    {"\x1b[8~", ScanCode::End},
    // F1 to F4: SS3 unmodified, CSI when a modifier is held.
    {"\x1bOP", ScanCode::F1},
    {"\x1bOQ", ScanCode::F2},
    {"\x1bOR", ScanCode::F3},
    {"\x1bOS", ScanCode::F4},
    {"\x1b[P", ScanCode::F1},
    {"\x1b[Q", ScanCode::F2},
    {"\x1b[R", ScanCode::F3},
    {"\x1b[S", ScanCode::F4},
    // F1 to F10 as numbered CSI sequences (16 is not used).
    {"\x1b[11~", ScanCode::F1},
    {"\x1b[12~", ScanCode::F2},
    {"\x1b[13~", ScanCode::F3},
    {"\x1b[14~", ScanCode::F4},
    {"\x1b[15~", ScanCode::F5},
    {"\x1b[17~", ScanCode::F6},
    {"\x1b[18~", ScanCode::F7},
    {"\x1b[19~", ScanCode::F8},
    {"\x1b[20~", ScanCode::F9},
    {"\x1b[21~", ScanCode::F10},
    // The Linux console's F1 to F5.
    {"\x1b[[A", ScanCode::F1},
    {"\x1b[[B", ScanCode::F2},
    {"\x1b[[C", ScanCode::F3},
    {"\x1b[[D", ScanCode::F4},
    {"\x1b[[E", ScanCode::F5},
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
