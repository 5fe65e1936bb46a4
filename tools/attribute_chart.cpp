// Draws the chart of the 256 video attributes, either as an SVG picture for
// the README or as the roff lines of the manual page's chart. Both come from
// the console's colour table, so the documents cannot show other colours
// than the terminal does.
//
//   attribute_chart svg   > docs/attribute-chart.svg
//   attribute_chart man   (the lines between the chart markers of velk.1)

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/text_palette.h"

namespace {

// Lays out the values of an attribute byte as a 16 by 16 grid, the low four bits choosing the
// column and the high four the row, and prints it in one of two text forms. main picks the form
// from its single argument and calls WriteSvg or WriteManualChart. The picture takes its grid from
// WriteCell and its colour names from WriteLegend, both placing their words through WriteText,
// while the manual chart is lined up with blanks. Nothing is kept between calls; the constants
// below hold the picture's parts in place.
constexpr int CellWidth = 44;
constexpr int CellHeight = 34;
constexpr int GridLeft = 200;
constexpr int GridTop = 92;
constexpr int GridWidth = 16 * CellWidth;
constexpr int GridHeight = 16 * CellHeight;
// Follows from the grid: 92 + 16 * 34 + 40 = 676. A change of cell height thus moves the legend
// and, through PictureHeight, the lower edge of the picture (676 + 4 * 26 + 4 = 784).
constexpr int LegendTop = GridTop + GridHeight + 40;
constexpr int LegendRowHeight = 26;
// Has to divide 16, because PictureHeight rounds the number of legend rows down: 5 columns would
// need 4 rows but get room for 3.
constexpr int LegendColumns = 4;
constexpr int LegendColumnWidth = GridWidth / LegendColumns;
constexpr int PictureWidth = GridLeft + GridWidth + 16;
constexpr int PictureHeight = LegendTop + (16 / LegendColumns) * LegendRowHeight + 4;

constexpr std::string_view PageColor = "#1C1C1C";
constexpr std::string_view LabelColor = "#AAAAAA";
constexpr std::string_view TitleColor = "#FFFFFF";

// Looks at the low four bits alone, so a whole attribute may be passed for its second digit: 158
// is 9Eh and gives E.
std::string HexDigit(int value) {
  return std::string(1, "0123456789ABCDEF"[value & 15]);
}

// Right-aligns the number; one wider than the field comes back whole. The size test comes before
// the subtraction because that is unsigned and would wrap to a huge count.
std::string PaddedNumber(int value, int width) {
  std::string digits = std::to_string(value);
  const auto fieldWidth = static_cast<std::size_t>(width);
  return std::string(digits.size() < fieldWidth ? fieldWidth - digits.size() : 0, ' ') + digits;
}

std::string RowLabel(int row) {
  std::string label = "on " + std::string(PcColor(row & 7).Name);
  if (row >= 8) label += ", blinking";
  return label;
}

// y is the text's baseline. The text goes out unescaped, so callers must pass words without markup
// characters such as & or <.
void WriteText(std::ostream& out, int x, int y, std::string_view anchor, int size,
               std::string_view color, std::string_view text) {
  out << "  <text x=\"" << x << "\" y=\"" << y << "\" text-anchor=\"" << anchor << "\" font-size=\""
      << size << "\" fill=\"" << color << "\">" << text << "</text>\n";
}

void WriteCell(std::ostream& out, std::uint8_t attribute) {
  // Attribute 30 is 1Eh, column 14 of row 1, so its cell starts at x = 200 + 14 * 44 = 816 and y =
  // 92 + 34 = 126.
  const int x = GridLeft + (attribute & 15) * CellWidth;
  const int y = GridTop + (attribute >> 4) * CellHeight;
  const std::string_view foreground = PcColor(ForegroundOf(attribute)).Rgb;
  // The background goes first, since SVG paints later shapes over earlier ones.
  out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << CellWidth << "\" height=\""
      << CellHeight << "\" fill=\"" << PcColor(BackgroundOf(attribute)).Rgb << "\"/>\n";
  WriteText(out, x + CellWidth / 2, y + 16, "middle", 14, foreground, std::to_string(attribute));
  WriteText(out, x + CellWidth / 2, y + 29, "middle", 10, foreground,
            "$" + HexDigit(attribute >> 4) + HexDigit(attribute));
  // A picture cannot blink, so a blinking attribute is underlined instead.
  if (BlinksOf(attribute)) {
    out << "  <line x1=\"" << x + 8 << "\" y1=\"" << y + 19 << "\" x2=\"" << x + CellWidth - 8
        << "\" y2=\"" << y + 19 << "\" stroke=\"" << foreground << "\" stroke-width=\"2\"/>\n";
  }
}

void WriteLegend(std::ostream& out) {
  for (int color = 0; color < 16; ++color) {
    // Fills the legend row by row: colour 6 lands in column 2 of row 1, at x = 200 + 2 * 176 = 552
    // and y = 676 + 26 = 702.
    const int x = GridLeft + (color % LegendColumns) * LegendColumnWidth;
    const int y = LegendTop + (color / LegendColumns) * LegendRowHeight;
    out << "  <rect x=\"" << x << "\" y=\"" << y - 13 << "\" width=\"16\" height=\"16\" fill=\""
        << PcColor(color).Rgb << "\" stroke=\"" << LabelColor << "\" stroke-width=\"1\"/>\n";
    WriteText(out, x + 22, y, "start", 12, LabelColor,
              std::to_string(color) + " " + std::string(PcColor(color).Name));
  }
  WriteText(out, GridLeft - 12, LegendTop, "end", 12, LabelColor, "colours:");
}

void WriteSvg(std::ostream& out) {
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!-- Written by tools/attribute_chart from the console's colour table. -->\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << PictureWidth << "\" height=\""
      << PictureHeight << "\" viewBox=\"0 0 " << PictureWidth << " " << PictureHeight
      << "\" font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\">\n";
  out << "  <rect width=\"100%\" height=\"100%\" fill=\"" << PageColor << "\"/>\n";
  WriteText(out, GridLeft, 30, "start", 16, TitleColor, "The 256 video attributes");
  WriteText(out, GridLeft, 52, "start", 12, LabelColor,
            "attribute = foreground + 16 x background, + 128 to blink (underlined)");
  for (int column = 0; column < 16; ++column) {
    WriteText(out, GridLeft + column * CellWidth + CellWidth / 2, GridTop - 10, "middle", 12,
              LabelColor, std::to_string(column));
  }
  WriteText(out, GridLeft - 12, GridTop - 10, "end", 12, LabelColor, "foreground:");
  for (int row = 0; row < 16; ++row) {
    WriteText(out, GridLeft - 12, GridTop + row * CellHeight + 21, "end", 12, LabelColor,
              RowLabel(row));
  }
  // Counts in int because an 8-bit counter would wrap from 255 to 0 and never end the loop.
  for (int attribute = 0; attribute < 256; ++attribute) {
    WriteCell(out, static_cast<std::uint8_t>(attribute));
  }
  WriteLegend(out);
  out << "</svg>\n";
}

// Plain text in no-fill mode, narrow enough for an 80-column terminal.
void WriteManualChart(std::ostream& out) {
  out << ".PP\n"
      << "The colour numbers:\n"
      << ".PP\n"
      << ".nf\n";
  for (int color = 0; color < 8; ++color) {
    std::string dim = PaddedNumber(color, 3) + "  " + std::string(PcColor(color).Name);
    // Pads the left half to a fixed width so that the bright colours' numbers start in one column.
    dim.resize(22, ' ');
    out << dim << PaddedNumber(color + 8, 2) << "  " << PcColor(color + 8).Name << "\n";
  }
  out << ".fi\n"
      << ".PP\n"
      << "The attributes, with the background colour in the row and the foreground\n"
      << "colour in the column, both as hexadecimal digits; rows 8 to F are the\n"
      << "backgrounds 0 to 7 blinking:\n"
      << ".PP\n"
      << ".nf\n"
      << "    ";
  // Each heading is four characters wide, like the numbers below it, and both follow a
  // four-character margin. A digit so stands over the last digit of its column, and a line takes 4
  // + 16 * 4 = 68 characters.
  for (int column = 0; column < 16; ++column) out << "   " << HexDigit(column);
  out << "\n";
  for (int row = 0; row < 16; ++row) {
    out << "  " << HexDigit(row) << " ";
    for (int column = 0; column < 16; ++column) out << PaddedNumber(row * 16 + column, 4);
    out << "\n";
  }
  out << ".fi\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view form = argc == 2 ? argv[1] : "";
  if (form == "svg") {
    WriteSvg(std::cout);
  } else if (form == "man") {
    WriteManualChart(std::cout);
  } else {
    std::cerr << "usage: attribute_chart svg|man\n";
    return 2;
  }
  // Flushing before the test lets a write that fails late, as on a full disk, still show in the
  // exit status.
  std::cout.flush();
  return std::cout ? 0 : 1;
}
