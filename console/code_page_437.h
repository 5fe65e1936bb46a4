// The 256 characters of code page 437 as a PC screen shows them, one cell
// each, and how each reaches a terminal: as its UTF-8 glyph, or as a one-cell
// ASCII stand-in for a terminal that cannot show it.
#pragma once

#include <cstdint>
#include <string_view>

enum class CellEncoding {
  Utf8,   // the glyph itself
  Ascii,  // printable ASCII as it is, a look-alike ASCII character for the rest
};

// What the terminal gets for a cell holding the byte: never a control byte
// nor a lone byte of 80h-FFh, always exactly one character of one cell.
std::string_view CellGlyph(std::uint8_t code, CellEncoding encoding);
