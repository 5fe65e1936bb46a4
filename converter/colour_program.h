// A colour screen's canvas becomes the Pascal program that draws it, cut
// into screens of 25 rows: each screen a constant of its rows' characters
// and colours, a colour for each run of cells in one attribute, and the
// main block that shows them one after another. The screen is cleared to
// light grey on black first, so the blanks on black are left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "converter/canvas.h"
#include "converter/output_buffer.h"

// The screens the canvas's rows fill, the last one perhaps in part.
std::size_t ScreensOf(const Canvas& canvas);

// The program in its three parts, in this order: the header up to the
// constants, the constant of each screen (counted from 0), and the main
// block with the trailer. iceColors: bit 7 of an attribute is a bright
// background, not blink.
void StartColourProgram(std::string_view BaseName, OutputBuffer& output);
void AppendColourScreen(const Canvas& canvas, std::size_t screen, bool iceColors,
                        OutputBuffer& output);
void FinishColourProgram(std::size_t screens, bool iceColors, OutputBuffer& output);

// The most one screen's constant adds to the output: 25 rows of 80 #nnn
// characters and their colours, and the line that opens it.
inline constexpr std::size_t LongestColourScreenOutput = 25 * (80 * 4 + 2 * 80 + 64) + 64;

// The whole program for a canvas.
std::string ColourProgram(const Canvas& canvas, bool iceColors, std::string_view BaseName);
