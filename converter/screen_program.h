// The conversion itself, bytes in and Pascal source out, with no file in
// sight. It streams: the caller feeds input in chunks of any size and drains
// the output whenever it likes, and the state stays the same small size
// however long the input is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converter/bounded_text.h"
#include "converter/output_buffer.h"

// A line keeps this many characters; the rest of it is skipped.
inline constexpr std::size_t LineCharacters = 80;

// What one conversion carries from byte to byte.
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
};

// The most one line can add to the output, a screen break and a call line
// with an AttributeText of up to 3 digits. Stopping at a limit leaves the
// output at most this much past it.
inline constexpr std::size_t LongestLineOutput = 512;

// Appends the header lines of the generated program.
void StartScreenProgram(std::string_view BaseName, OutputBuffer& output);

// Consumes input bytes, appending the program's lines to output. Returns how
// many bytes it consumed: all of them, or fewer when it stopped early, either
// after a line that brought output to outputLimit or more (drain it and call
// again with the rest), or at a 1Ah, which it counts as consumed and which
// sets InputOver: the bytes after it are never looked at. While it works,
// it lengthens output with room to write into, to no more than outputLimit
// (or its size, if larger) plus LongestLineOutput plus the length of
// AttributeText, and cuts it back to what it wrote before it returns; a
// capacity that large spares it any reallocation.
std::size_t ConvertBytes(ScreenProgram& state, std::string_view input,
                         std::string_view AttributeText, OutputBuffer& output,
                         std::size_t outputLimit);

// Ends the line in progress, if any, and appends the trailer lines.
void FinishScreenProgram(ScreenProgram& state, std::string_view AttributeText,
                         OutputBuffer& output);

// The whole generated program for an input held in memory.
std::string ConvertText(std::string_view input, std::string_view BaseName,
                        std::string_view AttributeText);
