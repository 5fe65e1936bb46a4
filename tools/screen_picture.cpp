// Turns a captured terminal screen (the text and SGR colour codes that
// `tmux capture-pane -p -e` prints) into an SVG picture of a PC text
// screen, in the same colours as the attribute chart.
//
//   screen_picture [--title TEXT] [--cursor COLUMN,ROW] < capture > picture.svg
//
// COLUMN and ROW count from 1, as on the screen velk draws.

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "pc/screen_size.h"
#include "tools/text_palette.h"

namespace {

// Reads a capture into a grid of cells and then draws the grid, so no output starts before the
// input has been read. ReadCapture walks the bytes, hands the colour codes to SgrCodes and
// ApplySgr, and stores with each character a copy of the style then in force. WriteSvg draws the
// frame, calls WriteRow for each row and puts the cursor on top. Styles stay in ANSI terms until
// ForegroundRgb and BackgroundRgb turn them into colours, which is where bold and reverse take
// effect.
constexpr int Columns = ScreenColumns;
constexpr int Rows = ScreenRows;
constexpr int CellWidth = 10;
constexpr int CellHeight = 20;
constexpr int Border = 12;
constexpr int TitleHeight = 26;

// Rows and columns are counted in int, as the picture's coordinates are.
std::size_t Index(int rowOrColumn) {
  return static_cast<std::size_t>(rowOrColumn);
}

// What a terminal cell looks like, in ANSI colour numbers.
struct CellStyle {
  // These defaults are also what codes 0, 39 and 49 return to. Bold is kept apart from
  // BrightForeground so that code 22 ends bold without dimming a colour set by 90 to 97.
  int Foreground = 7;
  int Background = 0;
  bool BrightForeground = false;
  bool BrightBackground = false;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
};

struct Cell {
  std::string Character = " ";  // one UTF-8 character
  CellStyle Style;
};

using Screen = std::vector<std::vector<Cell>>;

// Colours 0 to 15 of the 256-colour form are the sixteen ANSI colours.
void SetExtendedColor(const std::vector<int>& codes, std::size_t& index, int& color, bool& bright) {
  // On entry index is at the 38 or 48; it is left on the last code used, and the caller's loop
  // steps past that. For 38;5;12 the number 12 gives colour 4, bright. Without the skip, the 5
  // would be taken for blink.
  if (index + 2 < codes.size() && codes[index + 1] == 5) {
    const int number = codes[index + 2];
    // Numbers from 16 up leave the colour as it was, but their codes are still skipped.
    if (number < 16) {
      color = number & 7;
      bright = number >= 8;
    }
    index += 2;
  } else if (index + 4 < codes.size() && codes[index + 1] == 2) {
    index += 4;  // a true colour has no PC counterpart; leave the colour
  }
}

// Applies the codes from left to right on top of the style so far, so in 0;1;34 the reset comes
// first and bold blue remains. Codes not listed here change nothing. The loop counts by index
// because SetExtendedColor has to move it forward.
void ApplySgr(const std::vector<int>& codes, CellStyle& style) {
  for (std::size_t index = 0; index < codes.size(); ++index) {
    const int code = codes[index];
    if (code == 0) {
      style = CellStyle{};
    } else if (code == 1) {
      style.Bold = true;
    } else if (code == 22) {
      style.Bold = false;
    } else if (code == 5) {
      style.Blink = true;
    } else if (code == 25) {
      style.Blink = false;
    } else if (code == 7) {
      style.Reverse = true;
    } else if (code == 27) {
      style.Reverse = false;
    } else if (code >= 30 && code <= 37) {
      // Clears only the bright flag; if bold is on, the new colour is still drawn bright.
      style.Foreground = code - 30;
      style.BrightForeground = false;
    } else if (code == 39) {
      style.Foreground = CellStyle{}.Foreground;
      style.BrightForeground = false;
    } else if (code >= 40 && code <= 47) {
      style.Background = code - 40;
      style.BrightBackground = false;
    } else if (code == 49) {
      style.Background = CellStyle{}.Background;
      style.BrightBackground = false;
    } else if (code >= 90 && code <= 97) {
      style.Foreground = code - 90;
      style.BrightForeground = true;
    } else if (code >= 100 && code <= 107) {
      style.Background = code - 100;
      style.BrightBackground = true;
    } else if (code == 38) {
      SetExtendedColor(codes, index, style.Foreground, style.BrightForeground);
    } else if (code == 48) {
      SetExtendedColor(codes, index, style.Background, style.BrightBackground);
    }
  }
}

// Splits 0;1;34 into 0, 1 and 34. An empty field counts as 0, so a sequence without parameters
// yields a single 0 and acts as a reset.
std::vector<int> SgrCodes(std::string_view parameters) {
  std::vector<int> codes;
  std::string number;
  for (const char character : parameters) {
    if (character == ';' || character == ':') {
      codes.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
      number.clear();
    } else {
      number += character;
    }
  }
  // No separator follows the last number, so it is added here.
  codes.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
  return codes;
}

// tmux writes a colour code only where the colour changes, so the style
// carries on from line to line.
Screen ReadCapture(std::istream& in) {
  // Starts with every cell blank in the default style, so a capture with fewer or shorter lines
  // still gives a full screen.
  Screen screen(Rows, std::vector<Cell>(Columns));
  CellStyle style;
  std::string line;
  for (int row = 0; row < Rows && std::getline(in, line); ++row) {
    int column = 0;
    for (std::size_t at = 0; at < line.size();) {
      // Taken as unsigned because a plain char may be signed, and bytes from 80h up would then
      // fail the comparisons below.
      const unsigned char byte = static_cast<unsigned char>(line[at]);
      if (byte == 0x1B && at + 1 < line.size() && line[at + 1] == '[') {
        // A sequence runs up to its final byte, 40h to 7Eh. Only those ending in m change the
        // style; others are dropped without taking a cell.
        std::size_t end = at + 2;
        while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E)) ++end;
        if (end < line.size() && line[end] == 'm') {
          ApplySgr(SgrCodes(std::string_view(line).substr(at + 2, end - at - 2)), style);
        }
        // If the line ends inside a sequence, this passes the line's end and the loop stops.
        at = end + 1;
        continue;
      }
      std::size_t length = 1;
      // A lead byte takes its continuation bytes along, so E2 95 90 is one character in one cell,
      // not three.
      if (byte >= 0xC0) {
        while (at + length < line.size() && (line[at + length] & 0xC0) == 0x80) ++length;
      }
      // Control bytes take no cell, and characters past the last column are read but not stored.
      if (byte >= 0x20 && column < Columns) {
        screen[Index(row)][Index(column)] = Cell{line.substr(at, length), style};
        ++column;
      }
      at += length;
    }
    // tmux leaves out the blanks at the end of a row only when they are
    // plain, so the rest of the row keeps the default look.
  }
  return screen;
}

// Works in one pass, so the & of an entity just added is not escaped again. Bytes of longer UTF-8
// characters match no case and pass unchanged.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char character : text) {
    switch (character) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += character;
    }
  }
  return escaped;
}

// Bold shows as the bright shade, as on a PC screen.
std::string_view ForegroundRgb(const CellStyle& style) {
  const bool bright = style.BrightForeground || style.Bold;
  return style.Reverse ? AnsiColor(style.Background, style.BrightBackground).Rgb
                       : AnsiColor(style.Foreground, bright).Rgb;
}
// Must mirror ForegroundRgb. Under reverse, the bright shade of bold moves to the background with
// the colour it belongs to: bold colour 4 on 0 becomes colour 0 on bright 4.
std::string_view BackgroundRgb(const CellStyle& style) {
  const bool bright = style.BrightForeground || style.Bold;
  return style.Reverse ? AnsiColor(style.Foreground, bright).Rgb
                       : AnsiColor(style.Background, style.BrightBackground).Rgb;
}

// Draws in three passes, backgrounds, blink lines and characters, because later shapes cover
// earlier ones.
void WriteRow(std::ostream& out, const std::vector<Cell>& cells, int top, int left) {
  for (int column = 0; column < Columns;) {
    int end = column;
    // Joins neighbours of one background into a single rectangle: ten such cells at the row's
    // start give x = 12 and a width of 100. The first cell always equals itself, so end moves on
    // by at least one.
    while (end < Columns &&
           BackgroundRgb(cells[Index(end)].Style) == BackgroundRgb(cells[Index(column)].Style)) {
      ++end;
    }
    out << "  <rect x=\"" << left + column * CellWidth << "\" y=\"" << top << "\" width=\""
        << (end - column) * CellWidth << "\" height=\"" << CellHeight << "\" fill=\""
        << BackgroundRgb(cells[Index(column)].Style) << "\"/>\n";
    column = end;
  }
  for (int column = 0; column < Columns; ++column) {
    const Cell& cell = cells[Index(column)];
    if (cell.Style.Blink) {
      out << "  <line x1=\"" << left + column * CellWidth << "\" y1=\"" << top + CellHeight - 2
          << "\" x2=\"" << left + (column + 1) * CellWidth << "\" y2=\"" << top + CellHeight - 2
          << "\" stroke=\"" << ForegroundRgb(cell.Style) << "\" stroke-width=\"2\"/>\n";
    }
  }
  // Each character is placed in its own cell: a run of text would follow
  // the font's own width, which differs from one monospace font to another.
  for (int column = 0; column < Columns;) {
    const std::string_view color = ForegroundRgb(cells[Index(column)].Style);
    std::string characters;
    int end = column;
    // Gathers a run of one foreground colour so that the colour is written once per group. Blanks
    // are left out, yet a blank of another colour still ends the run.
    for (; end < Columns && ForegroundRgb(cells[Index(end)].Style) == color; ++end) {
      if (cells[Index(end)].Character == " ") continue;
      // The x is the middle of the cell, matching the text-anchor set on the svg element: column 3
      // gives 12 + 30 + 5 = 47.
      characters += "    <text x=\"" + std::to_string(left + end * CellWidth + CellWidth / 2) +
                    "\">" + Escaped(cells[Index(end)].Character) + "</text>\n";
    }
    if (!characters.empty()) {
      out << "  <g fill=\"" << color << "\" transform=\"translate(0 " << top + 15 << ")\">\n"
          << characters << "  </g>\n";
    }
    column = end;
  }
}

void WriteSvg(std::ostream& out, const Screen& screen, std::string_view title, int cursorColumn,
              int cursorRow) {
  // A title pushes the screen down from 12 to 38, leaving room for its baseline at 26.
  const int screenTop = Border + (title.empty() ? 0 : TitleHeight);
  const int width = 2 * Border + Columns * CellWidth;
  const int height = screenTop + Rows * CellHeight + Border;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!-- Written by tools/screen_picture from a captured terminal screen. -->\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << " " << height
      << "\" font-family=\"DejaVu Sans Mono, Menlo, Consolas, monospace\" font-size=\"16\""
      << " text-anchor=\"middle\">\n"
      << "  <rect width=\"100%\" height=\"100%\" rx=\"8\" fill=\"#3A3A3A\"/>\n";
  if (!title.empty()) {
    out << "  <text x=\"" << width / 2 << "\" y=\"" << Border + 14
        << "\" font-size=\"13\" fill=\"#DDDDDD\">" << Escaped(title) << "</text>\n";
  }
  for (int row = 0; row < Rows; ++row) {
    WriteRow(out, screen[Index(row)], screenTop + row * CellHeight, Border);
  }
  // Positions off the screen, including the 0,0 that main starts with, draw no cursor.
  if (cursorColumn >= 1 && cursorColumn <= Columns && cursorRow >= 1 && cursorRow <= Rows) {
    const Cell& cell = screen[Index(cursorRow - 1)][Index(cursorColumn - 1)];
    // cursorRow counts from 1, so cursorRow * CellHeight is the cell's lower edge. In row 1
    // without a title the cell spans 12 to 32 and the bar starts at 28.
    out << "  <rect x=\"" << Border + (cursorColumn - 1) * CellWidth << "\" y=\""
        << screenTop + cursorRow * CellHeight - 4 << "\" width=\"" << CellWidth
        << "\" height=\"3\" fill=\"" << ForegroundRgb(cell.Style) << "\"/>\n";
  }
  out << "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string title;
  int cursorColumn = 0;
  int cursorRow = 0;
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    // An option given last, without its value, fails this test and ends in the usage message.
    if (argument == "--title" && index + 1 < argc) {
      title = argv[++index];
    } else if (argument == "--cursor" && index + 1 < argc) {
      std::istringstream position(argv[++index]);
      char comma = 0;
      if (!(position >> cursorColumn >> comma >> cursorRow) || comma != ',') {
        std::cerr << "screen_picture: --cursor wants COLUMN,ROW\n";
        return 2;
      }
    } else {
      std::cerr << "usage: screen_picture [--title TEXT] [--cursor COLUMN,ROW] < capture\n";
      return 2;
    }
  }
  WriteSvg(std::cout, ReadCapture(std::cin), title, cursorColumn, cursorRow);
  // Brings out any write error before the stream's state becomes the exit status.
  std::cout.flush();
  return std::cout ? 0 : 1;
}
