// The code page 437 chart, row by row as it is printed: row n holds the
// characters 10h*n to 10h*n+0Fh. 00h is a blank, 01h-1Fh and 7Fh are the
// glyphs the PC font has for the control codes, FFh is a no-break space.
#include "console/code_page_437.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::size_t ChartRows = 16;
constexpr std::size_t RowLength = 16;

constexpr std::array<std::string_view, ChartRows> GlyphChart = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",       // 00h
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",       // 10h
    " !\"#$%&'()*+,-./",      // 20h
    "0123456789:;<=>?",       // 30h
    "@ABCDEFGHIJKLMNO",       // 40h
    "PQRSTUVWXYZ[\\]^_",      // 50h
    "`abcdefghijklmno",       // 60h
    "pqrstuvwxyz{|}~⌂",       // 70h
    "ÇüéâäàåçêëèïîìÄÅ",       // 80h
    "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",       // 90h
    "áíóúñÑªº¿⌐¬½¼¡«»",       // A0h
    "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",       // B0h
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧",       // C0h
    "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",       // D0h
    "αßΓπΣσµτΦΘΩδ∞φε∩",       // E0h
    "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",  // F0h
};

// The same chart for a terminal without UTF-8. Every line of a box becomes
// + at its corners and joints, - or = (double) across and | down; the
// shades and blocks become #; a letter loses its accent. Plain ASCII rather
// than the VT100 line-drawing set: a terminal left in that set by a program
// that is killed halfway would show every later letter as a line.
constexpr std::array<std::string_view, ChartRows> StandInChart = {
    " oo*****#o#mfdd*",   // 00h
    "><|!PS-|^v><L-^v",   // 10h
    " !\"#$%&'()*+,-./",  // 20h
    "0123456789:;<=>?",   // 30h
    "@ABCDEFGHIJKLMNO",   // 40h
    "PQRSTUVWXYZ[\\]^_",  // 50h
    "`abcdefghijklmno",   // 60h
    "pqrstuvwxyz{|}~^",   // 70h
    "CueaaaaceeeiiiAA",   // 80h
    "EaAooouuyOUcLYPf",   // 90h
    "aiounNao?--//!<>",   // A0h
    "###|++++++|+++++",   // B0h
    "++++-++++++++=++",   // C0h
    "+++++++++++#####",   // D0h
    "aBGpSsutFOOd8fen",   // E0h
    "=+><()/~o..vn2# ",   // F0h
};

constexpr bool IsContinuationByte(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Each UTF-8 character of the chart, in the order of the codes.
constexpr std::array<std::string_view, 256> SplitIntoGlyphs(
    const std::array<std::string_view, ChartRows>& chart) {
  std::array<std::string_view, 256> glyphs{};
  std::size_t code = 0;
  for (const std::string_view row : chart) {
    std::size_t start = 0;
    while (start < row.size()) {
      std::size_t end = start + 1;
      while (end < row.size() && IsContinuationByte(row[end])) ++end;
      glyphs.at(code++) = row.substr(start, end - start);
      start = end;
    }
    // A row of other than 16 characters is a mistake in the chart.
    if (code % RowLength != 0) throw "a chart row does not hold 16 characters";
  }
  return glyphs;
}

constexpr std::array<std::string_view, 256> Glyphs = SplitIntoGlyphs(GlyphChart);

constexpr bool EveryRowHoldsOneByteEach(const std::array<std::string_view, ChartRows>& chart) {
  for (const std::string_view row : chart)
    if (row.size() != RowLength) return false;
  return true;
}
static_assert(EveryRowHoldsOneByteEach(StandInChart), "a stand-in row does not hold 16 bytes");

}  // namespace

std::string_view CellGlyph(std::uint8_t code, CellEncoding encoding) {
  if (encoding == CellEncoding::Ascii)
    return StandInChart[code / RowLength].substr(code % RowLength, 1);
  return Glyphs[code];
}
