// A colour screen's canvas becomes the Pascal program that draws it, cut
// into screens of 25 rows: for each row, one call line for each run of
// cells in one attribute. The screen is cleared to light grey on black
// first, so the blanks on black are left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "converter/canvas.h"
#include "converter/output_buffer.h"

// IceColors: bit 7 of an attribute is a bright background, not blink.
void StartColourProgram(std::string_view BaseName, bool IceColors, OutputBuffer& output);

// Appends the call lines of the canvas's row (counted from 0), and before
// them the screen break, when the row opens a screen but the first.
void AppendColourRow(const Canvas& canvas, std::size_t row, bool IceColors, OutputBuffer& output);

void FinishColourProgram(OutputBuffer& output);

// The whole program for a canvas.
std::string ColourProgram(const Canvas& canvas, bool IceColors, std::string_view BaseName);
