// Writes the Pascal include file of the tpcrt unit's tables from velk's
// own: the PC-to-ANSI colour order (pc/colour_order.h), the VGA palette
// (pc/vga_colours.h) and both code page 437 charts (console/). Pascal cannot read the C++ tables,
// so the unit gets them written out, and a table is still changed in one place only.
//
//   tpcrt_write_tables <file to write>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "console/code_page_437.h"
#include "converter/pascal/pascal_string.h"
#include "pc/colour_order.h"
#include "pc/vga_colours.h"

namespace {

constexpr int ChartRows = 16;
constexpr int RowLength = 16;

std::string HexByte(std::uint8_t value) {
  constexpr std::string_view Digits = "0123456789ABCDEF";
  return std::string{'$', Digits[value >> 4], Digits[value & 15]};
}

// A Pascal literal for one chart row: quotes doubled, and the no-break
// space, which an editor shows as a plain blank, as its bytes.
std::string PascalRow(int row, CellEncoding encoding) {
  constexpr std::string_view NoBreakSpace = "\u00A0";
  std::string literal;
  PascalString expression(literal);
  for (int column = 0; column < RowLength; ++column) {
    const std::string_view glyph =
        CellGlyph(static_cast<std::uint8_t>(row * RowLength + column), encoding);
    if (glyph != NoBreakSpace) {
      expression.Characters(glyph);
      continue;
    }
    for (const char byte : glyph) expression.Code(static_cast<std::uint8_t>(byte));
  }
  expression.Close();
  return literal;
}

std::string ChartRowsOf(CellEncoding encoding) {
  std::string rows;
  for (int row = 0; row < ChartRows; ++row)
    rows += "    " + PascalRow(row, encoding) + (row + 1 < ChartRows ? ",\n" : ");\n");
  return rows;
}

std::string ColorOrder() {
  std::string order;
  for (std::size_t color = 0; color < PcToAnsiColor.size(); ++color)
    order += (color == 0 ? "" : ", ") + std::to_string(PcToAnsiColor[color]);
  return order;
}

std::string Palette() {
  std::string palette;
  for (std::size_t color = 0; color < VgaColors.size(); ++color) {
    const RgbColor& rgb = VgaColors[color];
    palette += (color % 4 == 0 ? "    " : " ") + std::string("(") + HexByte(rgb.Red) + ", " +
               HexByte(rgb.Green) + ", " + HexByte(rgb.Blue) + ")";
    palette += color + 1 == VgaColors.size() ? ");\n" : (color % 4 == 3 ? ",\n" : ",");
  }
  return palette;
}

std::string IncludeFile() {
  return "{ The tables of the tpcrt unit, written from velk's own tables by\n"
         "  tpcrt/write_tables.cpp: change pc/colour_order.h (the colour order),\n"
         "  pc/vga_colours.h (the palette) or console/code_page_437.cpp (the\n"
         "  glyphs), then build the update-tpcrt-tables target.\n"
         "  Included in the unit's constants. }\n"
         "\n"
         "  { PC colour number (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,\n"
         "    6 brown, 7 light grey) to the ANSI colour number that shows it. }\n"
         "  PcToAnsiColor: array[0..7] of byte = (" +
         ColorOrder() +
         ");\n"
         "\n"
         "  { The colour a VGA gave each PC colour number, red, green and blue; 8 to\n"
         "    15 are the bright forms of 0 to 7. }\n"
         "  VgaColors: array[0..15, 0..2] of byte = (\n" +
         Palette() +
         "\n"
         "  { The code page 437 chart, row by row as it is printed: row n holds the\n"
         "    characters 10h*n to 10h*n+0Fh in UTF-8. 00h is a blank, 01h-1Fh and 7Fh\n"
         "    are the glyphs the PC font has for the control codes, FFh is a no-break\n"
         "    space. }\n"
         "  GlyphChart: array[0..15] of string = (\n" +
         ChartRowsOf(CellEncoding::Utf8) +
         "\n"
         "  { The same chart for a terminal without UTF-8: a box's corners and joints\n"
         "    as +, its lines as - or = (double) and |, shades and blocks as #, a\n"
         "    letter without its accent. Plain ASCII, not the VT100 line-drawing set,\n"
         "    which a program killed halfway would leave switched on. }\n"
         "  StandInChart: array[0..15] of string[16] = (\n" +
         ChartRowsOf(CellEncoding::Ascii);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tpcrt_write_tables <file to write>\n";
    return 2;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << IncludeFile();
  file.close();
  if (!file) {
    std::cerr << "tpcrt_write_tables: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
