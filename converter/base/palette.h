// The colours a file can bring of its own, as the readers find them and the
// program sets them: the type that the colour readers and the Pascal layout
// share, below them both.
#pragma once

#include <array>

#include "pc/vga_colours.h"

// The PC's colour type, under the name the converter gives it.
using Rgb = RgbColor;
// The sixteen colours of the attributes, in the PC's colour order.
using Palette = std::array<Rgb, 16>;
