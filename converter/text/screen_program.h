// The conversion itself, bytes in and Pascal source out, with no file in
// sight. It streams: the caller feeds input in chunks of any size and drains
// the output whenever it likes, and the state stays the same small size
// however long the input is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "converter/base/output_buffer.h"
#include "converter/text/screen_state.h"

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

// Ends the line in progress, if any, with its call line.
void EndLastLine(ScreenProgram& state, std::string_view AttributeText, OutputBuffer& output);

// Ends the line in progress, if any, and appends the trailer lines.
void FinishScreenProgram(ScreenProgram& state, std::string_view AttributeText,
                         OutputBuffer& output);

// The whole generated program for an input held in memory, in the form
// that compiles (see screen_groups.h).
std::string ConvertText(std::string_view input, std::string_view BaseName,
                        std::string_view AttributeText);
