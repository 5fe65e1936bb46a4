// What one conversion carries from byte to byte, which both ways of
// converting lines read and change: the careful one in screen_program.cpp
// and the fast one in whole_lines.cpp. Both include this; neither includes
// the other's header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "converter/base/bounded_text.h"
#include "pc/screen_size.h"

// A line keeps this many characters; the rest of it is skipped.
inline constexpr std::size_t LineCharacters = ScreenColumns;

// The state itself.
struct ScreenProgram {
  // Row of the current line on its screen; blank lines count too.
  std::uint8_t Row = 0;
  std::uint8_t ScreenNumber = 1;
  // Leading spaces of the current line so far; the column it starts in is
  // one more.
  std::uint8_t Column = 0;
  bool InLeadingBlanks = true;
  // The line from its first non-space character on, every quote doubled.
  // 80 characters doubled fit, so it is never cut. It is held here only for
  // the lines the careful way takes, one that goes on in the next chunk
  // among them; the fast way writes a whole line's Literal straight from the
  // input into the output.
  BoundedText<2 * LineCharacters> Literal;
  // Characters of the current line seen so far, up to the 80 it keeps.
  std::uint8_t KeptCharacters = 0;
  // The last byte was a carriage return, so a line feed now belongs to it.
  bool LineFeedMayFollow = false;
  // Nothing has been read since the last line end: the next read only tells
  // whether the input is over. False before the first line.
  bool BetweenLines = false;
  // A 1Ah has been read; nothing after it belongs to the input.
  bool InputOver = false;
  // Carriage returns read, each the end of a line: a byte is on the line
  // one more than the line ends before it.
  std::uint64_t LineEnds = 0;
  // The line of the first line feed that follows no carriage return, or 0
  // while there is none. Such a line feed is a character of its line, and
  // no Pascal compiler takes a line break inside a string.
  std::uint64_t LoneLineFeedLine = 0;
};

// The most one line can add to the output, a screen break and a call line
// with an AttributeText of up to 3 digits. Stopping at a limit leaves the
// output at most this much past it.
inline constexpr std::size_t LongestLineOutput = 512;
