// Colour screens against the art scene's own renderer: velk converts a
// file, Free Pascal compiles the program, the program runs on a real
// terminal emulator, and each screen it shows is read back into a screen
// dump, drawn by ansilove and compared pixel for pixel with ansilove's
// drawing of the same 25 rows of the file. Where ansilove does not do what
// a PC did, the case is listed with the rows a PC shows, and velk is held
// to those; a format that ansilove does not draw at all is held to every
// row of its screens as the format's own rules draw them.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/code_page_437.h"
#include "converter/conversion/convert_file.h"
#include "tests/e2e/generated_program.h"
#include "tests/e2e/terminal_screen.h"
#include "tests/e2e/workbench.h"
#include "tests/support/sauce_record_bytes.h"

namespace {

// Holds each Fixture to two checks, screen by screen. ReadScreen turns the terminal's cells back
// into PC character and attribute bytes, and both checks work from these. Rows that a fixture
// lists in PcRows go through RowDifferences, against cells written out by hand. The other rows go
// through PixelDifferences, once ansilove has drawn the cells read back as a dump or an XBIN. Each
// helper answers with a text that is empty on a match, so a failed expectation prints what
// differed. The key that brings the next screen is sent after the current one is compared.
constexpr int CellWidth = 8;  // ansilove's 80x25 font without the ninth column
constexpr int CellHeight = 16;
// 25 rows of 16 pixels make 400 and 80 columns of 8 make 640. Screen n therefore begins at pixel
// row 400 * (n - 1) of the file's drawing: screen 2 at 400, screen 3 at 800.
constexpr int ScreenPixelsHigh = TerminalRows * CellHeight;
constexpr int ScreenPixelsWide = TerminalColumns * CellWidth;

// The VGA's sixteen colours as a PC shows them, in PC colour order.
constexpr std::array<int, 16> VgaColors = {
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
    0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff};
// A 16-colour terminal's palette index (ANSI order) to the PC colour.
constexpr std::array<int, 16> AnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;
  int At(int x, int y) const {
    const std::size_t at = Offset(x, y);
    return Rgb[at] << 16 | Rgb[at + 1] << 8 | Rgb[at + 2];
  }
  void Set(int x, int y, int color) {
    const std::size_t at = Offset(x, y);
    Rgb[at] = static_cast<std::uint8_t>(color >> 16);
    Rgb[at + 1] = static_cast<std::uint8_t>(color >> 8 & 0xff);
    Rgb[at + 2] = static_cast<std::uint8_t>(color & 0xff);
  }

 private:
  std::size_t Offset(int x, int y) const {
    return 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                static_cast<std::size_t>(x));
  }
};

// Reads through libpng's simplified interface, in the order it asks for: begin fills in width and
// height, then the caller picks the format, then finish writes the pixels. Nothing comes back when
// either step fails.
std::optional<Picture> ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Has to be set before PNG_IMAGE_SIZE, which works the buffer's size out from the format. libpng
  // converts whatever the file holds to these three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.Rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.Rgb.data(), 0, nullptr)) return std::nullopt;
  return picture;
}

// A file of the format an option word names, as velk's table of formats
// has it: its usual name, whose extension is also ansilove's type.
const ColourFormat& FormatOf(std::string_view option) {
  const ColourFormat* format = FormatOfOption(option);
  if (format == nullptr) throw std::invalid_argument("no format " + std::string(option));
  return *format;
}
std::string FileNameOf(std::string_view option) {
  return "ART." + std::string(FormatOf(option).Extension);
}
std::string AnsiloveTypeOf(std::string_view option) {
  std::string type(FormatOf(option).Extension);
  for (char& character : type) character = static_cast<char>(std::tolower(character));
  return type;
}

// ansilove's drawing of a file in the folder: ANSI art as its SAUCE record
// says, a dump as wide as given (ansilove reads a dump's SAUCE width as
// twice what it is), an XBIN as its header says.
std::optional<Picture> DrawWithAnsilove(const ScratchFolder& folder, const std::string& name,
                                        std::string_view option, bool iceColors,
                                        int columns = TerminalColumns) {
  std::vector<std::string> arguments = {ANSILOVE_PATH, "-q", "-t", AnsiloveTypeOf(option)};
  if (option == "--ansi") arguments.push_back("-S");
  // A TundraDraw screen's width is its SAUCE record's, which ansilove does
  // not read.
  if (option == "--bin" || option == "--tnd")
    arguments.insert(arguments.end(), {"-c", std::to_string(columns)});
  if (iceColors) arguments.push_back("-i");
  arguments.insert(arguments.end(), {"-o", name + ".png", name});
  const FinishedProcess drawn = RunToEnd(arguments, ControlledEnvironment(), folder.Path());
  if (drawn.Status != 0) return std::nullopt;
  return ReadPng(folder.Path() / (name + ".png"));
}

// A cell as the PC's video memory held it, read back from the terminal,
// and the 24-bit colours of its own, 0xRRGGBB, that a terminal with 24-bit
// colour shows in place of its attribute's; the part of the attribute for
// such a colour is left 0, as the terminal does not show it.
struct ReadCell {
  std::uint8_t Character = ' ';
  std::uint8_t Attribute = 7;
  std::optional<int> Foreground = {};
  std::optional<int> Background = {};
  friend bool operator==(const ReadCell&, const ReadCell&) = default;
};

ReadCell WithOwnPartsLeftOut(ReadCell cell, bool iceColors) {
  if (cell.Foreground) cell.Attribute &= 0xf0;
  if (cell.Background) cell.Attribute &= iceColors ? 0x0f : 0x8f;
  return cell;
}

// colors: the sixteen 24-bit colours the file's attributes show in.
std::optional<int> PcColor(int color, const std::array<int, 16>& colors) {
  for (std::size_t index = 0; index < colors.size(); ++index) {
    if (color ==
        DirectColor(colors[index] >> 16, colors[index] >> 8 & 0xff, colors[index] & 0xff)) {
      return static_cast<int>(index);
    }
  }
  if (color >= 0 && color < 16) return AnsiToPc[static_cast<std::size_t>(color)];
  return std::nullopt;  // the terminal's default colours, or a colour of the cell's own
}

// A 24-bit colour that is none of the attributes': the cell's own.
std::optional<int> OwnColor(int color, const std::array<int, 16>& colors) {
  if (PcColor(color, colors) || color < DirectColor(0, 0, 0)) return std::nullopt;
  return color - DirectColor(0, 0, 0);
}

// CellGlyph turned round: from the UTF-8 text of a glyph to its PC code. The map is built on the
// first call and kept, as ReadScreen looks in it for each of its 2000 cells.
const std::map<std::string, std::uint8_t>& CharacterOfGlyph() {
  static const std::map<std::string, std::uint8_t> characters = [] {
    std::map<std::string, std::uint8_t> map;
    // Counts down so that the lowest code is stored last and wins wherever several codes share a
    // glyph.
    for (int code = 255; code >= 0; --code) {
      map[std::string(CellGlyph(static_cast<std::uint8_t>(code), CellEncoding::Utf8))] =
          static_cast<std::uint8_t>(code);
    }
    // Set after the loop so that a blank cell reads as 20h, whichever other code may be shown as a
    // blank too.
    map[" "] = ' ';
    return map;
  }();
  return characters;
}

// The screen as 25 rows of 80 cells, or what kept a cell from being read.
std::vector<ReadCell> ReadScreen(const TerminalScreen& terminal, bool iceColors,
                                 const std::array<int, 16>& colors, std::string& failure) {
  std::vector<ReadCell> cells;
  for (int row = 1; row <= TerminalRows; ++row) {
    for (int column = 1; column <= TerminalColumns; ++column) {
      const ScreenCell cell = terminal.Cell(row, column);
      const auto character = CharacterOfGlyph().find(cell.Character);
      const std::optional<int> foreground = PcColor(cell.Look.Foreground, colors);
      const std::optional<int> background = PcColor(cell.Look.Background, colors);
      const std::optional<int> ownForeground = OwnColor(cell.Look.Foreground, colors);
      const std::optional<int> ownBackground = OwnColor(cell.Look.Background, colors);
      const std::string where = "row " + std::to_string(row) + ", column " + std::to_string(column);
      if (character == CharacterOfGlyph().end()) failure = where + ": no PC glyph";
      if ((!foreground && !ownForeground) || (!background && !ownBackground))
        failure = where + ": the terminal's own colours";
      if (!failure.empty()) return {};
      // Bright backgrounds are bit 7 with iCE colours; without, bit 7 blinks.
      const bool brightBackground = background && *background >= 8;
      if (brightBackground && !iceColors) failure = where + ": a bright background";
      if (cell.Look.Blink && iceColors) failure = where + ": blinks";
      const int bit7 = (brightBackground || cell.Look.Blink) ? 0x80 : 0;
      cells.push_back(ReadCell{character->second,
                               static_cast<std::uint8_t>(bit7 | (background.value_or(0) & 7) << 4 |
                                                         foreground.value_or(0)),
                               ownForeground, ownBackground});
    }
  }
  return cells;
}

// The first few pixels that differ between the screen's drawing and rows
// from firstRow on of the file's; past its end, the cleared screen's black,
// which is colour 0 of the file's own palette.
std::string PixelDifferences(const Picture& screen, const Picture& file, int firstPixelRow,
                             const std::vector<int>& rowsLeftOut, int black) {
  // Checked before the loops, because they read the screen's drawing at each position of 640 by
  // 400 and Picture::At does not look at its bounds.
  if (screen.Width != ScreenPixelsWide || screen.Height != ScreenPixelsHigh) {
    return "the screen's drawing is " + std::to_string(screen.Width) + "x" +
           std::to_string(screen.Height);
  }
  std::string found;
  int count = 0;
  for (int y = 0; y < ScreenPixelsHigh; ++y) {
    // Rows count from 1 as in PcRow: pixel rows 224 to 239 are row 15.
    const int row = y / CellHeight + 1;
    if (std::find(rowsLeftOut.begin(), rowsLeftOut.end(), row) != rowsLeftOut.end()) continue;
    for (int x = 0; x < ScreenPixelsWide; ++x) {
      const int fileY = firstPixelRow + y;
      // The file's drawing may be shorter or narrower than the screen. A dump 40 columns wide is
      // 320 pixels wide, so from x = 320 on the screen must be black. A drawing wider than 640 is
      // compared up to column 80, which is how a cut at that column is checked.
      const int expected = fileY < file.Height && x < file.Width ? file.At(x, fileY) : black;
      if (screen.At(x, y) == expected) continue;
      // Counting goes on after the fifth, so the text stays short but still gives the total.
      if (++count <= 5) {
        char text[128];
        std::snprintf(text, sizeof text, "row %d column %d (pixel %d,%d): %06x, ansilove %06x\n",
                      row, x / CellWidth + 1, x, y, screen.At(x, y), expected);
        found += text;
      }
    }
  }
  if (count > 5) found += "... " + std::to_string(count) + " pixels in all\n";
  return found;
}

// What a PC shows on a row where ansilove draws something else: text from
// a column on in an attribute, and in colours of its own (0xRRGGBB) where
// it has them; the rest of the row is blank on black.
struct Piece {
  int Column;
  std::string Text;
  std::uint8_t Attribute;
  std::optional<int> Foreground = {};
  std::optional<int> Background = {};
};
struct PcRow {
  int Screen;  // counted from 1, as the program numbers them
  int Row;
  std::vector<Piece> Pieces;
};

bool BlankOnBlack(ReadCell cell, bool iceColors) {
  const bool blank = cell.Character == ' ' || cell.Character == 0 || cell.Character == 0xff;
  return blank && (cell.Attribute & (iceColors ? 0xf0 : 0x70)) == 0 && !cell.Background;
}

std::string Described(ReadCell cell) {
  char text[64];
  std::snprintf(text, sizeof text, "%02x in %d", cell.Character, cell.Attribute);
  std::string described = text;
  for (const auto& [part, colour] :
       {std::pair{" foreground ", cell.Foreground}, std::pair{" background ", cell.Background}}) {
    if (!colour) continue;
    std::snprintf(text, sizeof text, "%s%06x", part, *colour);
    described += text;
  }
  return described;
}

std::string RowDifferences(const std::vector<ReadCell>& cells, const PcRow& expected,
                           bool iceColors) {
  std::array<ReadCell, TerminalColumns> row{};
  for (const Piece& piece : expected.Pieces) {
    for (std::size_t index = 0; index < piece.Text.size(); ++index) {
      row[static_cast<std::size_t>(piece.Column - 1) + index] =
          WithOwnPartsLeftOut(ReadCell{static_cast<std::uint8_t>(piece.Text[index]),
                                       piece.Attribute, piece.Foreground, piece.Background},
                              iceColors);
    }
  }
  std::string found;
  for (int column = 0; column < TerminalColumns; ++column) {
    const ReadCell seen = cells[static_cast<std::size_t>(expected.Row - 1) * TerminalColumns +
                                static_cast<std::size_t>(column)];
    const ReadCell want = row[static_cast<std::size_t>(column)];
    if (seen == want || (BlankOnBlack(seen, iceColors) && BlankOnBlack(want, iceColors))) continue;
    found += "row " + std::to_string(expected.Row) + " column " + std::to_string(column + 1) +
             ": " + Described(seen) + ", a PC shows " + Described(want) + "\n";
  }
  return found;
}

// Each cell in colours of its own, drawn white on black, in its colours:
// its own, or its attribute's for the other part.
void TakeOwnColours(Picture& screen, const std::vector<ReadCell>& cells,
                    const std::array<int, 16>& colors, bool iceColors) {
  for (std::size_t at = 0; at < cells.size(); ++at) {
    const ReadCell& cell = cells[at];
    if (!cell.Foreground && !cell.Background) continue;
    const int background =
        (cell.Attribute >> 4 & 7) | (iceColors && cell.Attribute >= 0x80 ? 8 : 0);
    const int foreground = cell.Foreground.value_or(colors[cell.Attribute & 0x0f]);
    const int back = cell.Background.value_or(colors[static_cast<std::size_t>(background)]);
    const int left = static_cast<int>(at % TerminalColumns) * CellWidth;
    const int top = static_cast<int>(at / TerminalColumns) * CellHeight;
    for (int y = top; y < top + CellHeight; ++y)
      for (int x = left; x < left + CellWidth; ++x)
        screen.Set(x, y, screen.At(x, y) == 0xffffff ? foreground : back);
  }
}

struct Fixture {
  std::string Name;
  std::string_view Type;  // the format's option word
  std::string Bytes;
  // Rows where ansilove and a PC differ: why, and what the PC shows.
  std::string Difference = {};
  std::vector<PcRow> PcRows = {};
  // The terminal has 16 colours rather than 24-bit ones.
  bool SixteenColors = false;
  // The file asks for iCE colours.
  bool IceColors = false;
  // The width of a dump.
  int Columns = TerminalColumns;
  // An XBIN's palette, as the file holds it: 48 bytes of six bits each;
  // the sixteen colours of an ArtWorx screen's registers or an iCE Draw screen's palette.
  std::string Palette = {};
  // Of a format that ansilove does not draw: the screens the program shows,
  // whose rows are all in PcRows, and a row not there blank on black.
  int OwnRulesScreens = 0;
  // Where the file keeps a font of its own (an ArtWorx or iCE Draw screen's), which the
  // test fills with code page 437's glyphs as ansilove draws them, so that
  // ansilove draws the file in the glyphs a terminal shows.
  std::optional<std::size_t> FontAt = std::nullopt;
  // googletest finds this through the argument's type and prints the name for a parameter, where
  // it would otherwise print the raw bytes of the struct.
  friend void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.Name; }
};

// The palette's colours in 24-bit colour, as ansilove widens six bits to
// eight; the VGA's without a palette.
std::array<int, 16> ColorsOf(const std::string& palette) {
  // An empty palette stands for a file that brings none. Otherwise the loop below reads 48 bytes,
  // three for each colour, without checking the length.
  if (palette.empty()) return VgaColors;
  std::array<int, 16> colors{};
  for (std::size_t index = 0; index < colors.size(); ++index) {
    int color = 0;
    for (std::size_t primary = 0; primary < 3; ++primary) {
      const int six = static_cast<unsigned char>(palette[3 * index + primary]) & 0x3f;
      // The top two of the six bits are repeated at the bottom, so that the range ends at 255 and
      // not at 252: 63 gives 252 | 3 = 255, 42 gives 168 | 2 = 170, which is 0xaa, and 0 stays 0.
      color = color << 8 | (six << 2 | six >> 4);
    }
    colors[index] = color;
  }
  return colors;
}

// An XBIN file: its header, the palette and font it brings, the cells.
std::string Xbin(int width, int height, int flags, const std::string& rest) {
  // The caller must keep flags and rest in step, as the flags alone tell a reader what follows the
  // header: the palette first, then the font, then the cells, plain or in runs.
  std::string bytes = "XBIN\x1a";
  // Both are 16-bit words with the low byte first: a width of 80 is written as 50h 00h.
  for (const int word : {width, height}) {
    bytes += static_cast<char>(word & 0xff);
    bytes += static_cast<char>(word >> 8);
  }
  bytes += static_cast<char>(16);  // the font's height
  bytes += static_cast<char>(flags);
  return bytes + rest;
}
constexpr int XbinPalette = 0x01;
constexpr int XbinFont = 0x02;
constexpr int XbinCompressed = 0x04;
constexpr int XbinNonBlink = 0x08;
constexpr int XbinSecondFont = 0x10;

// The sequence comes with its final byte, as in "31m" or "5;10H".
std::string Csi(const std::string& sequence) {
  return "\x1b[" + sequence;
}

// A screen dump of rows of cells: character and attribute for each cell.
std::string Dump(int rows, const std::function<std::pair<int, int>(int, int)>& cell,
                 int columns = TerminalColumns) {
  // Rows and columns passed to cell count from 0. The bytes carry no width, so a reader splits
  // them into rows by the width it is told: 160 bytes for 80 columns.
  std::string bytes;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const auto [character, attribute] = cell(row, column);
      bytes += static_cast<char>(character);
      bytes += static_cast<char>(attribute);
    }
  }
  return bytes;
}

// XBIN runs: the kind's byte, then what the kind keeps of the cells.
std::string Run(int kind, const std::vector<std::pair<int, int>>& cells) {
  // The kind sits in the top two bits and the number of cells less one in the lower six, so a run
  // holds 1 to 64 cells and must not be empty. Twenty cells of one character start with 0x40 | 19
  // = 0x53. That limit is why XbinOwnFont writes its 78 blanks as 64 and 14.
  std::string bytes(1, static_cast<char>(kind | static_cast<int>(cells.size() - 1)));
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const auto [character, attribute] = cells[index];
    // What a run shares is written once, from its first cell, and the caller sees to it that the
    // others agree. Three cells take 1 + 6 bytes plain, 1 + 1 + 3 with one character or one
    // attribute, and 1 + 2 as one repeated cell.
    if (kind == 0x00 || (kind == 0x40 && index == 0) || kind == 0x80) {
      if (kind == 0x80 && index == 0) bytes += static_cast<char>(attribute);
      bytes += static_cast<char>(character);
    }
    if (kind == 0x00 || kind == 0x40) bytes += static_cast<char>(attribute);
    // One cell stands for the whole run, so the loop ends here and the count in the first byte
    // does the rest.
    if (kind == 0xc0) {
      bytes += static_cast<char>(character);
      bytes += static_cast<char>(attribute);
      break;
    }
  }
  return bytes;
}
constexpr int PlainRun = 0x00;
constexpr int CharacterRun = 0x40;
constexpr int AttributeRun = 0x80;
constexpr int RepeatedCellRun = 0xc0;

// Rows of 80 cells in each kind of run: ten plain, twenty of one character,
// thirty of one attribute, twenty of one cell; attributes from bit7 on.
std::string RowsInEveryKindOfRun(int rows, int bit7) {
  // The four runs add up to 10 + 20 + 30 + 20 = 80 cells, so no run crosses the end of a row.
  std::string bytes;
  for (int row = 0; row < rows; ++row) {
    std::vector<std::pair<int, int>> plain;
    std::vector<std::pair<int, int>> character;
    std::vector<std::pair<int, int>> attribute;
    std::vector<std::pair<int, int>> repeated;
    // These stay below 0x80 whatever bit7 is, so a file with iCE colours has plain backgrounds
    // beside the bright ones.
    for (int index = 0; index < 10; ++index) plain.push_back({'a' + index + row, 0x10 + index});
    for (int index = 0; index < 20; ++index)
      character.push_back({0xdb, bit7 | (row + index) % 128});
    // The text has 31 characters and the loop takes 30 of them, leaving off the last blank. A
    // longer run would need a longer text, or the index would leave the literal.
    for (int index = 0; index < 30; ++index)
      attribute.push_back({"XBIN in runs of each kind, row "[index], bit7 | 0x4e});
    for (int index = 0; index < 20; ++index) repeated.push_back({0xb1, bit7 | (0x3b + row)});
    bytes += Run(PlainRun, plain) + Run(CharacterRun, character) + Run(AttributeRun, attribute) +
             Run(RepeatedCellRun, repeated);
  }
  return bytes;
}

// Sixteen colours no two alike and none the VGA's, six bits a primary.
std::string OwnPalette() {
  // The first primary rises by 4 with each colour, from 1 to 61, which keeps the sixteen apart,
  // and each value stays below 64. Colour 0 is 1, 62, 5, widened to 0x04fb14, so this palette's
  // "black" is a green: a cleared cell drawn in true black shows up as a difference.
  std::string palette;
  for (int index = 0; index < 16; ++index) {
    palette += static_cast<char>(index * 4 + 1);
    palette += static_cast<char>(62 - index * 3);
    palette += static_cast<char>((index * 11 + 5) % 64);
  }
  return palette;
}

// The VGA's own sixteen colours as a palette of six bits a primary: 2Ah for
// AAh, 15h for 55h.
std::string VgaSixBits() {
  constexpr char Primaries[] = {0,  0,  0,  0,  0,  42, 0,  42, 0,  0,  42, 42, 42, 0,  0,  42,
                                0,  42, 42, 21, 0,  42, 42, 42, 21, 21, 21, 21, 21, 63, 21, 63,
                                21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63};
  return std::string(Primaries, sizeof Primaries);
}

// An ArtWorx screen: its version, its 64 registers (the sixteen colours of
// a palette at the registers the attributes show, or the VGA's own), a font
// for the test to fill in, and its cells.
constexpr std::size_t AdfFontAt = 1 + 64 * 3;
std::string Adf(const std::string& cells, const std::string& palette = {}) {
  constexpr int AttributeRegisters[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  const std::string colours = palette.empty() ? VgaSixBits() : palette;
  std::string registers(64 * 3, '\0');
  for (std::size_t colour = 0; colour < 16; ++colour) {
    registers.replace(3 * static_cast<std::size_t>(AttributeRegisters[colour]), 3,
                      colours.substr(3 * colour, 3));
  }
  return "\x01" + registers + std::string(4096, '\0') + cells;
}

// An iCE Draw screen: its header with its last column, its cells, a font
// for the test to fill in at IdfFontAt(cells), and its palette (the VGA's
// without one).
std::string Idf(int lastColumn, const std::string& cells, const std::string& palette = {}) {
  std::string bytes =
      "\x04"
      "1.4";
  for (const int word : {0, 0, lastColumn, 24}) {
    bytes += static_cast<char>(word & 0xff);
    bytes += static_cast<char>(word >> 8);
  }
  return bytes + cells + std::string(4096, '\0') + (palette.empty() ? VgaSixBits() : palette);
}
std::size_t IdfFontAt(const std::string& cells) {
  return 12 + cells.size();
}
// A run of one cell, as iCE Draw keeps it: 1 and 0, its length, the cell.
std::string IdfRun(int length, int character, int attribute) {
  return std::string("\x01\x00", 2) + static_cast<char>(length & 0xff) +
         static_cast<char>(length >> 8) + static_cast<char>(character) +
         static_cast<char>(attribute);
}

// A TundraDraw screen and its codes: a move to a row and column, counted
// from 0, and a character in colours of 24 bits, 0xRRGGBB.
std::string Tnd(const std::string& codes) {
  return "\x18TUNDRA24" + codes;
}
std::string TndNumber(unsigned value) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xff);
  return bytes;
}
std::string TndMove(unsigned row, unsigned column) {
  return "\x01" + TndNumber(row) + TndNumber(column);
}
std::string TndInColours(int character, unsigned foreground, unsigned background) {
  return std::string{'\x06', static_cast<char>(character)} + TndNumber(foreground) +
         TndNumber(background);
}
std::string TndInForeground(int character, unsigned foreground) {
  return std::string{'\x02', static_cast<char>(character)} + TndNumber(foreground);
}
std::string TndOnBackground(int character, unsigned background) {
  return std::string{'\x04', static_cast<char>(character)} + TndNumber(background);
}

// TundraDraw art of six rows 80 columns wide: a row of gradients, a row of
// the VGA's own colours, and rows of text in colours of their own, set by
// each kind of code; every character drawn where the one before ends.
std::string TndArt() {
  std::string art;
  for (unsigned column = 0; column < 80; ++column) {
    art += TndInColours(0xdc, (3 * column) << 16 | (120 - column) << 8 | (255 - 3 * column),
                        (255 - 3 * column) << 16 | column << 8 | 3 * column);
  }
  for (unsigned colour = 0; colour < 16; ++colour) {
    constexpr unsigned Vga[16] = {0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa,
                                  0xaa5500, 0xaaaaaa, 0x555555, 0x5555ff, 0x55ff55, 0x55ffff,
                                  0xff5555, 0xff55ff, 0xffff55, 0xffffff};
    art +=
        TndInColours('0' + static_cast<int>(colour % 10), Vga[colour], Vga[15 - colour]) + "vga ";
  }
  const std::string words = "TundraDraw keeps a colour of 24 bits for every cell it draws; ";
  for (std::size_t at = 0; at < 4 * 80; ++at) {
    const char character = words[at % words.size()];
    const auto shade = static_cast<unsigned>(at * 7 % 256);
    if (at % 11 == 0) {
      art += TndInForeground(character, 0xff0000 | shade << 8 | 0x40);
    } else if (at % 13 == 0) {
      art += TndOnBackground(character, shade << 16 | 0x2040);
    } else {
      art += character;
    }
  }
  return art;
}

// Art made of what a PC and ansilove agree on: text, colours with one
// bold at most, line ends and moves that stay inside the screen's columns.
std::string RandomArt(unsigned seed) {
  // The generator's sequence for a seed is fixed by the C++ standard, so a failing case can be run
  // again with the same numbers.
  std::mt19937 numbers(seed);
  auto below = [&](int bound) {
    return static_cast<int>(numbers() % static_cast<unsigned>(bound));
  };
  std::string art = Csi("0m") + Csi("2J");
  // The cursor's column counted from 0. It stops at 79 at the most and nothing is drawn there, so
  // the random art never reaches the wrap at column 80 or a move past the edge, which have
  // fixtures of their own.
  int column = 0;
  for (int step = 0; step < 600; ++step) {
    switch (below(9)) {
      case 0:
        art += Csi(std::to_string(30 + below(8)) + ";" + std::to_string(40 + below(8)) + "m");
        break;
      case 1:
        // Bold always comes with a reset before it, so two bolds never add up;
        // SecondBoldStaysBright shows where ansilove and a PC part there.
        art += Csi(below(2) == 0 ? "0m" : "0;1m");
        break;
      case 2:
        if (column > 0) {
          art += "\r\n";
          column = 0;
        }
        break;
      case 3: {
        const int move = 1 + below(5);
        // A move that would leave the row is dropped rather than shortened: from 77 a move of 2 is
        // made and one of 3 is not.
        if (column + move < TerminalColumns) {
          art += Csi(std::to_string(move) + "C");
          column += move;
        }
        break;
      }
      // Five numbers in nine end here, so most steps draw text.
      default: {
        const int length = 1 + below(6);
        for (int index = 0; index < length && column < TerminalColumns - 1; ++index, ++column) {
          // One character in three is from B0h to DFh, the shades, frames and blocks; the others
          // are 20h to 7Eh. Neither range holds a control code, which the two programs might treat
          // differently.
          art += static_cast<char>(below(3) == 0 ? 0xb0 + below(48) : 0x20 + below(95));
        }
      }
    }
  }
  return art;
}

// A menu as art kept in git or saved by a Unix editor has it: lines that
// end in LF alone, of every length: short, 79 and 80 characters, and 80
// followed by a move; in a frame of box drawing and half blocks, with
// gaps made by cursor forward.
std::string MenuWithLineFeeds() {
  std::string menu = Csi("0;1;36m") + "\xc9" + std::string(20, '\xcd') + "\xbb\n";
  // The gaps are cursor moves and not blanks, so the cells passed over keep what the cleared
  // screen had.
  menu += "\xba" + Csi("0;33m") + " 1" + Csi("3C") + "Files" + Csi("9C") + Csi("1;36m") + "\xba\n";
  menu += "\xc8" + std::string(20, '\xcd') + "\xbc\n";
  menu += Csi("0;31;44m") + std::string(79, '\xdf') + "\n";
  menu += Csi("0;32m") + std::string(80, '\xdc') + "\n";
  menu += Csi("0;35m") + std::string(80, '\xb1') + Csi("5C") + "after a move\n";
  menu += Csi("0m") + "end\n";
  return menu;
}

// Two characters by turns, as wide as asked.
std::string Alternating(const std::string& characters, std::size_t width) {
  std::string text;
  while (text.size() < width) text += characters[text.size() % 2];
  return text;
}

std::vector<Fixture> Fixtures() {
  std::string colours;
  for (int foreground = 0; foreground < 8; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      colours += Csi(std::to_string(30 + foreground) + ";" + std::to_string(40 + background) + "m");
      colours += "Ab";
    }
    colours += "\r\n";
  }
  std::string pcboardColours;
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      pcboardColours += "@X" + std::string(1, "0123456789ABCDEF"[background]) +
                        std::string(1, "0123456789ABCDEF"[foreground]) + "Ab";
    }
    pcboardColours += "\r\n";
  }
  const std::string pabloDrawColours =
      Csi("0;1;33;44m") + Csi("1;255;200;0t") + Csi("0;0;0;120t") + "yellow on navy" + Csi("0m") +
      " grey " + Csi("1;10;200;90t") + "green" + Csi("0;90;20;60t") + "on plum" + Csi("0m");
  std::string wrapped(80, '=');
  wrapped += "\r\nafter an empty row";
  // iCE Draw cells: rows of plain cells and runs, every attribute among them.
  std::string idfCells;
  for (int row = 0; row < 30; ++row) {
    for (int column = 0; column < 50; ++column) {
      idfCells += static_cast<char>('A' + (row + column) % 26);
      idfCells += static_cast<char>((row * 50 + column) * 7 % 256);
    }
    idfCells += IdfRun(20, 0xb1, 0x80 | row) + IdfRun(10, ' ', row << 4);
  }
  const std::string idfNarrow = Dump(
      4,
      [](int row, int column) {
        return std::pair{'a' + row + column % 2, 0x1e + row};
      },
      40);
  const std::string idfLongRun = IdfRun(300, 'R', 0x4f) + Dump(1, [](int, int) {
                                   return std::pair{'!', 0x1f};
                                 });
  const std::string idfCharacterOne = "\x01\x1e" + Dump(1, [](int, int column) {
                                        return std::pair{'0' + column % 10, 0x2e};
                                      });
  const std::string idfCutShort = Dump(1,
                                       [](int, int column) {
                                         return std::pair{'c', 0x3b + column % 2};
                                       }) +
                                  "c\x3b"
                                  "c\x3b";

  return {
      {"EachForegroundOnEachBackground", "--ansi", colours + Csi("1m") + colours},
      {"ReverseAndItsEnd", "--ansi",
       Csi("31;44m") + "red" + Csi("0m") + Csi("7;32m") + "reverse" + Csi("27m") + "again" +
           Csi("0m") + "reset"},
      {"CursorMoves", "--ansi",
       Csi("5;10H") + "X" + Csi("2A") + "Up" + Csi("3B") + "Down" + Csi("4C") + "Fwd" + Csi("10D") +
           "Back" + Csi("f") + "Home" + Csi("12;70f") + "Row12" + Csi("3;5H") + Csi("s") +
           Csi("20;1H") + "away" + Csi("u") + "Restored"},
      {"MovesPastTheTopAndTheLeftEdge", "--ansi",
       "\r\n\r\nab" + Csi("999A") + "^" + Csi("99999D") + "<"},
      {"EraseDisplayClearsAndGoesHome", "--ansi",
       Csi("44m") + "gone\r\ngone too" + Csi("0m") + Csi("2J") + "fresh"},
      {"CharacterInColumn80WrapsAtOnce", "--ansi", wrapped},
      {"TabAtALinesEndStartsNoEmptyRow", "--ansi",
       std::string(75, '=') + "\t\r\n" + std::string(78, '-') + "\t\t\r\nlast line"},
      {"SeveralScreens", "--ansi",
       [] {
         std::string art;
         for (int row = 1; row <= 60; ++row)
           art += Csi(std::to_string(31 + row % 7) + "m") + "row " + std::to_string(row) + "\r\n";
         return art;
       }()},
      {"GlyphsOfEveryByte", "--bin",
       Dump(25,
            [](int row, int column) {
              return std::pair{(row * 80 + column) % 256, (row * 80 + column) % 128};
            })},
      {"DumpOfTwoScreensWithItsLastRowCutShort",
       "--bin",
       Dump(40,
            [](int row, int column) {
              return std::pair{'A' + row % 26, 1 + column % 15};
            })
           .substr(0, 39 * 160 + 33 * 2 + 1),
       "a last row cut short is drawn as far as it goes, a character without its attribute "
       "left out; ansilove leaves the whole row out",
       {{2, 15,
         [] {
           std::vector<Piece> pieces;
           for (int column = 1; column <= 33; ++column)
             pieces.push_back({column, "N", static_cast<std::uint8_t>(1 + (column - 1) % 15)});
           return pieces;
         }()}}},
      {"SauceWidthCutsAtColumn80", "--ansi",
       std::string(80, 'L') + std::string(80, 'R') + std::string(80, 'l') + std::string(80, 'r') +
           SauceAfterArt({1, 1, 160, 0})},
      {.Name = "SauceWidthOfANarrowDump",
       .Type = "--bin",
       .Bytes = Dump(
                    5,
                    [](int row, int column) {
                      return std::pair{'a' + row, 0x1e - column % 2};
                    },
                    40) +
                SauceAfterArt({5, 20, 0, 0}),
       .Columns = 40},
      {.Name = "SauceWidthOfAWideDumpCutsAtColumn80",
       .Type = "--bin",
       .Bytes = Dump(
                    3,
                    [](int row, int column) {
                      return std::pair{column < 80 ? 'L' : 'R', 0x10 + row};
                    },
                    160) +
                SauceAfterArt({5, 80, 0, 0}),
       .Columns = 160},
      {.Name = "IceColoursFromSauce",
       .Type = "--ansi",
       .Bytes = Csi("5;41m") + " bright red " + Csi("5;1;44m") + " on bright blue " + Csi("0m") +
                SauceAfterArt({1, 1, 80, 1}),
       .IceColors = true},
      {.Name = "IceColoursOnSixteenColours",
       .Type = "--ansi",
       .Bytes = Csi("5;41m") + " bright red " + Csi("5;1;44m") + " on bright blue " + Csi("0m") +
                SauceAfterArt({1, 1, 80, 1}),
       .SixteenColors = true,
       .IceColors = true},
      {.Name = "IceColoursOfADump",
       .Type = "--bin",
       .Bytes = Dump(3,
                     [](int row, int column) {
                       return std::pair{'0' + column % 10, 0x80 | (row * 80 + column) % 128};
                     }) +
                SauceAfterArt({5, 40, 0, 1}),
       .IceColors = true},
      {"MenuWithLineFeedLineEnds", "--ansi", MenuWithLineFeeds()},
      {"MenuWithLineFeedsAndACommentedSauceRecord", "--ansi",
       MenuWithLineFeeds() + "\x1a" + "COMNT" + std::string(64, 'c') + std::string(64, ' ') +
           SauceRecordBytes({1, 1, 80, 0, 2, 0})},
      {.Name = "SauceWidthOfNarrowAnsiArt",
       .Type = "--ansi",
       .Bytes = Csi("1;33;44m") + std::string(100, '\xdb') + Csi("0m") + "\n" + Csi("31m") +
                "\xdf\xdc" + Csi("10C") + "|" + std::string(27, '-') + "T" +
                SauceAfterArt({1, 1, 40, 0})},
      {"RandomArtOne", "--ansi", RandomArt(1)},
      {"RandomArtTwo", "--ansi", RandomArt(2)},
      {"RandomArtThree", "--ansi", RandomArt(3)},

      // Where ansilove does not do what a PC did.
      {"EmptySgrResets",
       "--ansi",
       Csi("1;33;41m") + "A" + Csi("m") + "B",
       "ESC [ m resets as SGR 0 does; ansilove ignores it",
       {{1, 1, {{1, "A", 0x4e}, {2, "B", 0x07}}}}},
      {"BrightForegrounds",
       "--ansi",
       Csi("91m") + "red" + Csi("96;44m") + "cyan" + Csi("37m") + "grey",
       "SGR 90-97 give bright foregrounds; ansilove ignores them",
       {{1, 1, {{1, "red", 0x0c}, {4, "cyan", 0x1b}, {8, "grey", 0x17}}}}},
      {"LoneCarriageReturn",
       "--ansi",
       "abcdef\rXY",
       "a lone CR goes to column 1; ansilove ignores it",
       {{1, 1, {{1, "XYcdef", 0x07}}}}},
      {"TabToTheNextMultipleOf8",
       "--ansi",
       "ab\tc\r\n" + std::string(75, '.') + "\tnext",
       "TAB goes to the next multiple of 8 and stops in the last column, where the next "
       "character is drawn; ansilove adds 8 and draws nothing past column 80",
       {{1, 1, {{1, "ab", 0x07}, {9, "c", 0x07}}},
        {1, 2, {{1, std::string(75, '.'), 0x07}, {80, "n", 0x07}}},
        {1, 3, {{1, "ext", 0x07}}}}},
      {"EraseToTheEndOfTheRow",
       "--ansi",
       "keep" + Csi("44m") + Csi("K") + Csi("0m"),
       "ESC [ K erases to the end of the row in the colours in force; ansilove skips it",
       {{1, 1, {{1, "keep", 0x07}, {5, std::string(76, ' '), 0x17}}}}},
      {"BoldEnds",
       "--ansi",
       Csi("1;31;44m") + "bold" + Csi("22m") + "dim" + Csi("0m") + "reset",
       "SGR 22 ends bold; ansilove ignores it",
       {{1, 1, {{1, "bold", 0x1c}, {5, "dim", 0x14}, {8, "reset", 0x07}}}}},
      {"DefaultColours",
       "--ansi",
       Csi("33;44m") + "ab" + Csi("39m") + "cd" + Csi("49m") + "ef",
       "SGR 39 and 49 give the default colours, light grey and black; ansilove ignores them",
       {{1, 1, {{1, "ab", 0x16}, {3, "cd", 0x17}, {5, "ef", 0x07}}}}},
      {"MovesPastTheRightEdge",
       "--ansi",
       Csi("999C") + ">" + Csi("99999999999C") + "}" + Csi("3;200H") + "|",
       "a move past the last column stops in it; ansilove goes on to the next row, reads a "
       "number too large for it as a small one, and draws nothing at a position past it",
       {{1, 1, {{80, ">", 0x07}}}, {1, 2, {{80, "}", 0x07}}}, {1, 3, {{80, "|", 0x07}}}}},
      {"SecondBoldStaysBright",
       "--ansi",
       Csi("1;34m") + Csi("1m") + "bright blue",
       "a second bold stays bright; ansilove adds 8 again",
       {{1, 1, {{1, "bright blue", 0x09}}}}},
      {"BackspaceAndBell",
       "--ansi",
       "abc\b\bX\aY",
       "BS moves one column back and BEL draws nothing; ansilove draws their glyphs",
       {{1, 1, {{1, "aXY", 0x07}}}}},
      {"ConcealedText",
       "--ansi",
       Csi("8;31;42m") + "hidden" + Csi("28m") + "shown" + Csi("8m") + "gone" + Csi("0m") + "reset",
       "SGR 8 hides the text until SGR 0 or 28; ansilove ignores it",
       {{1,
         1,
         {{1, "hidden", 0x22}, {7, "shown", 0x24}, {12, "gone", 0x22}, {16, "reset", 0x07}}}}},
      {"SauceRecordWithCommentsAndNoEndOfText",
       "--ansi",
       Csi("32m") + "\xc9\xcd\xbb\r\n\xc8\xcd\xbc" + "COMNT" + std::string(64, 'c') +
           SauceRecordBytes({1, 1, 80, 0, 1, 0}),
       "a SAUCE record and its comments at the end of the file are never drawn, with or "
       "without a 1Ah before them; ansilove draws them when no 1Ah comes first",
       {{1, 1, {{1, "\xc9\xcd\xbb", 0x02}}},
        {1, 2, {{1, "\xc8\xcd\xbc", 0x02}}},
        {1, 3, {}},
        {1, 4, {}},
        {1, 5, {}}}},
      {"BlinkWithoutIceColours",
       "--bin",
       Dump(1,
            [](int, int column) {
              return std::pair{'*', column < 40 ? 0x87 : 0x9e};
            }),
       "bit 7 blinks; ansilove draws a blinking black background grey in a dump",
       {{1, 1, {{1, std::string(40, '*'), 0x87}, {41, std::string(40, '*'), 0x9e}}}}},

      // PabloDraw's 24-bit colours, after the SGR of the nearest of the
      // sixteen as it writes them.
      {"PabloDrawColours", "--ansi",
       pabloDrawColours + "\r\n" +
           [] {
             std::string gradient = Csi("0m");
             for (int column = 0; column < TerminalColumns; ++column) {
               gradient +=
                   Csi("0;" + std::to_string(3 * column) + ";" + std::to_string(120 - column) +
                       ";" + std::to_string(255 - 3 * column) + "t") +
                   "\xdf";
             }
             return gradient + Csi("0m") + Csi("1;200;50;50t") + "across\r\nthe line end" +
                    Csi("1;10;20t") + " no blue";
           }()},
      {.Name = "PabloDrawColoursOnSixteenColours",
       .Type = "--ansi",
       .Bytes = pabloDrawColours,
       .Difference = "a terminal of sixteen colours shows the nearest of them",
       .PcRows = {{1,
                   1,
                   {{1, "yellow on navy", 0x1e},
                    {15, " grey ", 0x07},
                    {21, "green", 0x03},
                    {26, "on plum", 0x03}}}},
       .SixteenColors = true},

      // Where ansilove does not do what the art's editor did.
      {"SgrKeepsPabloDrawColours",
       "--ansi",
       Csi("1;200;100;50t") + "A" + Csi("1m") + "B" + Csi("0;10;20;30t") + "C" + Csi("5m") + "D" +
           Csi("0m") + "E",
       "an SGR that sets no colour keeps a 24-bit one, as it keeps SGR 38 and 48's; ansilove "
       "ends both colours at any SGR",
       {{1,
         1,
         {{1, "AB", 0x06, 0xc86432},
          {3, "C", 0x06, 0xc86432, 0x0a141e},
          {4, "D", 0x86, 0xc86432, 0x0a141e},
          {5, "E", 0x07}}}}},

      // XBIN: each flag and each kind of run.
      {"XbinPlainCellsOnTwoScreens", "--xbin",
       Xbin(80, 30, 0,
            Dump(30,
                 [](int row, int column) {
                   return std::pair{(row * 80 + column) % 256, (row + column) % 128};
                 }))},
      {"XbinEveryKindOfRun", "--xbin", Xbin(80, 6, XbinCompressed, RowsInEveryKindOfRun(6, 0))},
      {"XbinNarrowerThanTheScreen", "--xbin",
       Xbin(30, 4, XbinCompressed, RowsInEveryKindOfRun(3, 0))},
      {"XbinWiderThanTheScreenIsCutAtColumn80", "--xbin",
       Xbin(120, 3, 0,
            Dump(
                3,
                [](int row, int column) {
                  return std::pair{column < 80 ? 'L' : 'R', 0x20 + row};
                },
                120))},
      {.Name = "XbinNonBlinkFlagGivesIceColours",
       .Type = "--xbin",
       .Bytes = Xbin(80, 6, XbinCompressed | XbinNonBlink, RowsInEveryKindOfRun(6, 0x80)),
       .IceColors = true},
      {.Name = "XbinOwnPalette",
       .Type = "--xbin",
       .Bytes = Xbin(80, 6, XbinPalette | XbinCompressed | XbinNonBlink,
                     OwnPalette() + RowsInEveryKindOfRun(6, 0x80)),
       .IceColors = true,
       .Palette = OwnPalette()},
      {.Name = "XbinOwnPaletteOnSixteenColours",
       .Type = "--xbin",
       .Bytes =
           Xbin(80, 6, XbinPalette | XbinCompressed, OwnPalette() + RowsInEveryKindOfRun(6, 0)),
       .SixteenColors = true,
       .Palette = OwnPalette()},
      {"XbinBlinkWithoutTheNonBlinkFlag",
       "--xbin",
       Xbin(80, 1, 0,
            Dump(1,
                 [](int, int column) {
                   return std::pair{'*', column < 40 ? 0x9e : 0x1e};
                 })),
       "bit 7 blinks; ansilove draws it as a bright background whatever the flag",
       {{1, 1, {{1, std::string(40, '*'), 0x9e}, {41, std::string(40, '*'), 0x1e}}}}},
      {"XbinOwnFont",
       "--xbin",
       Xbin(80, 2, XbinFont | XbinCompressed,
            std::string(16 * 256, '\0') + Run(AttributeRun, {{'F', 0x1e}, {'o', 0x1e}}) +
                Run(RepeatedCellRun, std::vector<std::pair<int, int>>(64, {' ', 0x07})) +
                Run(RepeatedCellRun, std::vector<std::pair<int, int>>(14, {' ', 0x07})) +
                Run(PlainRun, {{'n', 0x2f}, {'t', 0x2f}})),
       "a terminal shows no font of the file's own: velk draws code page 437's glyphs where "
       "ansilove draws the file's, here all blank",
       {{1, 1, {{1, "Fo", 0x1e}}}, {1, 2, {{1, "nt", 0x2f}}}}},
      {"XbinSecondFont",
       "--xbin",
       Xbin(80, 1, XbinFont | XbinSecondFont,
            std::string(16 * 512, '\0') +
                Dump(1,
                     [](int, int column) {
                       return std::pair{'A' + column % 26, column < 40 ? 0x07 : 0x0f};
                     })),
       "in 512-character mode velk draws the glyph of the byte from code page 437 for either "
       "font; ansilove draws the file's fonts, here all blank",
       {{1,
         1,
         {{1, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", 0x07},
          {41, "OPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZAB", 0x0f}}}}},

      // PCBoard: each code.
      {"PcboardEachColourCode", "--pcb", pcboardColours},
      {"PcboardClearScreen", "--pcb", "@X1Egone\r\n\r\ngone too@CLS@@X4Ffresh\r\n@X07and grey"},
      {"PcboardWrapsAtColumn80", "--pcb", "@X2A" + wrapped},
      {"PcboardSeveralScreens", "--pcb",
       [] {
         std::string art;
         for (int row = 1; row <= 40; ++row)
           art += "@X0" + std::string(1, "123456789ABCDEF"[row % 15]) + "row " +
                  std::to_string(row) + "\r\n";
         return art;
       }()},
      {.Name = "PcboardIceColoursFromSauce",
       .Type = "--pcb",
       .Bytes = "@X9F bright blue @XC0 on bright red @X07" + SauceAfterArt({1, 4, 80, 1}),
       .IceColors = true},

      // Where ansilove does not do what a board did.
      {"PcboardLoneAt",
       "--pcb",
       "@X1Fmail me @ home, @X@ once",
       "an @ that starts no code is drawn; ansilove drops it",
       {{1, 1, {{1, "mail me @ home, @X@ once", 0x1f}}}}},
      {"PcboardMacroIsText",
       "--pcb",
       "@X1EHello @USER@, it is @TIME@.",
       "a board's macros are drawn as the text they are; ansilove drops their @",
       {{1, 1, {{1, "Hello @USER@, it is @TIME@.", 0x1e}}}}},
      {"PcboardBlinkWithoutIceColours",
       "--pcb",
       "@X9Fblinks@X1Fdoes not",
       "a background of 8 to F blinks, as bit 7 of the attribute; ansilove draws it bright",
       {{1, 1, {{1, "blinks", 0x9f}, {7, "does not", 0x1f}}}}},

      // Formats that ansilove does not draw: each screen as a board draws it.
      {.Name = "PipeCodesMenuInIceColours",
       .Type = "--pipe",
       .Bytes = "|15|17 Main menu |07|16\r\n"
                "|14 1|08) |03Files |UN\r\n"
                "\x1b[1;31mbold|04dim\r\n"
                "|31|00 iCE |24|15 bright |16|07end",
       .Difference = "pipe codes, as Mystic draws them",
       .PcRows = {{1, 1, {{1, " Main menu ", 0x1f}}},
                  {1, 2, {{1, " 1", 0x0e}, {3, ") ", 0x08}, {5, "Files |UN", 0x03}}},
                  {1, 3, {{1, "bold", 0x0c}, {5, "dim", 0x04}}},
                  {1, 4, {{1, " iCE ", 0xf0}, {6, " bright ", 0x8f}, {14, "end", 0x07}}}},
       .IceColors = true,
       .OwnRulesScreens = 1},
      {.Name = "CtrlACodesMenu",
       .Type = "--ctrla",
       .Bytes = "\x01H\x01Y\x01"
                "4 Menu \x01N\r\n"
                "\x01I\x01R\x01"
                "7blink\x01N \x01"
                "C\x1b[1mcyan\x01P\r\n"
                "\x01G\x01"
                "2\x01>",
       .Difference = "Ctrl-A codes, as Synchronet draws them",
       .PcRows = {{1, 1, {{1, " Menu ", 0x1e}}},
                  {1, 2, {{1, "blink", 0xf4}, {7, "cyan", 0x0b}}},
                  {1, 3, {{1, std::string(80, ' '), 0x2a}}}},
       .OwnRulesScreens = 1},
      {.Name = "AvatarScreen",
       .Type = "--avatar",
       .Bytes = "\x0c\x16\x01\x1e Title \x16\x07\r\n"
                "\x19\xcd\x0a"
                "\x16\x08\x05\x14\x16\x01\x4f"
                "here\x16\x03\x16\x05^\x16\x02"
                "blink\x16\x08\x07\x01\x16\x01\x07"
                "plain\x16\x09\x1b[31m\x1a"
                "after",
       .Difference = "Avatar/0, as an Avatar terminal draws it",
       .PcRows = {{1, 1, {{1, " Title " + std::string(73, ' '), 0x1e}}},
                  {1, 2, {{1, std::string(10, '\xcd'), 0x1e}}},
                  {1, 4, {{23, "^", 0x4f}, {24, "blink", 0xcf}}},
                  {1, 5, {{20, "here", 0x4f}}},
                  {1, 7, {{1, "plain\x1b[31m", 0x07}}}},
       .OwnRulesScreens = 1},

      // ArtWorx: every attribute, with sixteen backgrounds, in the VGA's
      // colours and in the file's own.
      {.Name = "AdfEveryAttributeOnTwoScreens",
       .Type = "--adf",
       .Bytes = Adf(Dump(30,
                         [](int row, int column) {
                           return std::pair{(row * 80 + column) % 256, (row * 80 + column) % 256};
                         })),
       .IceColors = true,
       .FontAt = AdfFontAt},
      {.Name = "AdfOwnPalette",
       .Type = "--adf",
       .Bytes = Adf(Dump(6,
                         [](int row, int column) {
                           return std::pair{'A' + column % 26, (row * 80 + column) * 3 % 256};
                         }),
                    OwnPalette()),
       .IceColors = true,
       .Palette = OwnPalette(),
       .FontAt = AdfFontAt},
      {.Name = "AdfOwnPaletteOnSixteenColours",
       .Type = "--adf",
       .Bytes = Adf(Dump(6,
                         [](int row, int column) {
                           return std::pair{'a' + row, (row * 80 + column) * 5 % 256};
                         }),
                    OwnPalette()),
       .SixteenColors = true,
       .IceColors = true,
       .Palette = OwnPalette(),
       .FontAt = AdfFontAt},
      {.Name = "AdfWithASauceRecordOfAnyKind",
       .Type = "--adf",
       .Bytes = Adf(Dump(2,
                         [](int row, int column) {
                           return std::pair{'0' + column % 10, 0x1e + row};
                         })) +
                SauceAfterArt({1, 1, 40, 1}),
       .IceColors = true,
       .FontAt = AdfFontAt},

      // Where ansilove does not do what a PC did.
      {.Name = "AdfLastRowCutShort",
       .Type = "--adf",
       .Bytes = Adf(Dump(2,
                         [](int row, int) {
                           return std::pair{'a' + row, 0x4e};
                         })
                        .substr(0, 160 + 2 * 5 + 1)),
       .Difference = "a last row cut short is drawn as far as it goes, a character without its "
                     "attribute left out; ansilove leaves the whole row out",
       .PcRows = {{1, 2, {{1, "bbbbb", 0x4e}}}},
       .IceColors = true,
       .FontAt = AdfFontAt},

      // TundraDraw: colours of 24 bits for every cell, its codes, its width.
      {.Name = "TndColoursOfTheirOwn", .Type = "--tnd", .Bytes = Tnd(TndArt()), .IceColors = true},
      {.Name = "TndSauceWidthOfNarrowArt",
       .Type = "--tnd",
       .Bytes = Tnd(TndInColours('[', 0xffcc00, 0x202060) + std::string(118, '=') + "]") +
                SauceAfterArt({1, 8, 40, 0}),
       .IceColors = true,
       .Columns = 40},

      // Where ansilove does not do what TundraDraw did.
      {.Name = "TndOnSixteenColours",
       .Type = "--tnd",
       .Bytes = Tnd(TndInColours('n', 0xf0c000, 0x000070) + "earest" +
                    TndInColours(' ', 0xaaaaaa, 0x000000) + TndInForeground('o', 0x00a0ff) + "f" +
                    TndOnBackground(' ', 0x602000) + "sixteen"),
       .Difference = "a terminal of sixteen colours shows the nearest of them",
       .PcRows =
           {{1,
             1,
             {{1, "nearest", 0x1e}, {8, " ", 0x07}, {9, "of", 0x03}, {11, " sixteen", 0x43}}}},
       .SixteenColors = true,
       .IceColors = true},
      {.Name = "TndMoves",
       .Type = "--tnd",
       .Bytes = Tnd(TndInColours('a', 0xaaaaaa, 0) + "t the top" + TndMove(3, 30) + "row four" +
                    TndMove(1, 75) + "wraps on" + TndMove(4, 0) + "last row"),
       .Difference = "a move goes to the row and column it names, counted from 0; after one, "
                     "ansilove makes the picture a row short, without the art's last row",
       .PcRows = {{1, 5, {{1, "last row", 0x07}}}},
       .IceColors = true},
      {.Name = "TndColourCodeOfACodesByte",
       .Type = "--tnd",
       .Bytes = Tnd(TndInColours(0x02, 0xaaaaaa, 0) + TndInForeground(0x06, 0xffffff) + "ok" +
                    std::string(80, '.')),
       .Difference = "a colour code's character is drawn whatever it is, 2, 4 or 6 too; ansilove "
                     "draws nothing for it, and the cells after it stand a column early",
       .PcRows = {{1,
                   1,
                   {{1, "\x02", 0x07}, {2, "\x06", 0x0f}, {3, "ok" + std::string(76, '.'), 0x0f}}},
                  {1, 2, {{1, "....", 0x0f}}}},
       .IceColors = true},

      // iCE Draw: plain cells and runs, in the VGA's colours and the file's
      // own, with sixteen backgrounds.
      {.Name = "IdfCellsAndRunsOnTwoScreens",
       .Type = "--idf",
       .Bytes = Idf(79, idfCells),
       .IceColors = true,
       .FontAt = IdfFontAt(idfCells)},
      {.Name = "IdfOwnPalette",
       .Type = "--idf",
       .Bytes = Idf(79, idfCells, OwnPalette()),
       .IceColors = true,
       .Palette = OwnPalette(),
       .FontAt = IdfFontAt(idfCells)},
      {.Name = "IdfWithASauceRecordAfterItsPalette",
       .Type = "--idf",
       .Bytes = Idf(79, idfCells, OwnPalette()) + SauceAfterArt({1, 1, 80, 0}),
       .IceColors = true,
       .Palette = OwnPalette(),
       .FontAt = IdfFontAt(idfCells)},

      // Where ansilove does not do what iCE Draw did.
      {.Name = "IdfNarrowerThanTheScreen",
       .Type = "--idf",
       .Bytes = Idf(39, idfNarrow),
       .Difference = "rows of 40 cells are drawn as many as the file holds; ansilove draws as "
                     "many rows as 80-cell rows would take",
       .PcRows = {{1, 3, {{1, Alternating("cd", 40), 0x20}}},
                  {1, 4, {{1, Alternating("de", 40), 0x21}}}},
       .IceColors = true,
       .FontAt = IdfFontAt(idfNarrow)},
      {.Name = "IdfRunOfMoreThan255Cells",
       .Type = "--idf",
       .Bytes = Idf(79, idfLongRun),
       .Difference = "a run's length is a word: 300 cells; ansilove takes its low byte, 44",
       .PcRows = {{1, 1, {{1, std::string(80, 'R'), 0x4f}}},
                  {1, 2, {{1, std::string(80, 'R'), 0x4f}}},
                  {1, 3, {{1, std::string(80, 'R'), 0x4f}}},
                  {1, 4, {{1, std::string(60, 'R'), 0x4f}, {61, std::string(20, '!'), 0x1f}}},
                  {1, 5, {{1, std::string(60, '!'), 0x1f}}}},
       .IceColors = true,
       .FontAt = IdfFontAt(idfLongRun)},
      {.Name = "IdfCharacterOneInAnAttribute",
       .Type = "--idf",
       .Bytes = Idf(79, idfCharacterOne),
       .Difference = "only 1 and 0 begin a run, so character 1 in another attribute is a cell; "
                     "ansilove takes any 1 for a run",
       .PcRows = {{1,
                   1,
                   {{1, "\x01", 0x1e},
                    {2,
                     "0123456789012345678901234567890123456789"
                     "012345678901234567890123456789012345678",
                     0x2e}}},
                  {1, 2, {{1, "9", 0x2e}}}},
       .IceColors = true,
       .FontAt = IdfFontAt(idfCharacterOne)},
      {.Name = "IdfLastRowCutShort",
       .Type = "--idf",
       .Bytes = Idf(79, idfCutShort),
       .Difference = "a last row cut short is drawn as far as it goes; ansilove leaves the whole "
                     "row out",
       .PcRows = {{1, 2, {{1, "c", 0x3b}, {2, "c", 0x3b}}}},
       .IceColors = true,
       .FontAt = IdfFontAt(idfCutShort)},
  };
}

// Code page 437's 256 glyphs as ansilove draws them, 16 rows of 8 pixels
// each, a bit a pixel, leftmost first: a font a file can bring that
// ansilove draws as it draws a screen dump.
std::string AnsiloveGlyphs() {
  static const std::string glyphs = [] {
    ScratchFolder folder;
    std::string dump;
    for (int cell = 0; cell < 4 * TerminalColumns; ++cell) {
      dump += static_cast<char>(cell % 256);
      dump += '\x0f';
    }
    folder.Write("GLYPHS.BIN", dump);
    const std::optional<Picture> drawn = DrawWithAnsilove(folder, "GLYPHS.BIN", "--bin", true);
    if (!drawn) return std::string();
    std::string font;
    for (int glyph = 0; glyph < 256; ++glyph) {
      for (int y = 0; y < CellHeight; ++y) {
        int bits = 0;
        for (int x = 0; x < CellWidth; ++x) {
          bits = bits << 1 | (drawn->At((glyph % TerminalColumns) * CellWidth + x,
                                        (glyph / TerminalColumns) * CellHeight + y) != 0);
        }
        font += static_cast<char>(bits);
      }
    }
    return font;
  }();
  return glyphs;
}

class AnsiloveComparison : public ::testing::TestWithParam<Fixture> {};

TEST_P(AnsiloveComparison, EveryScreenDrawsAsAnsiloveDrawsTheFile) {
  const Fixture& fixture = GetParam();
  ScratchFolder folder;
  const std::string input = FileNameOf(fixture.Type);
  std::string bytes = fixture.Bytes;
  if (fixture.FontAt) {
    const std::string glyphs = AnsiloveGlyphs();
    ASSERT_EQ(glyphs.size(), 4096u) << "ansilove could not draw code page 437's glyphs";
    bytes.replace(*fixture.FontAt, glyphs.size(), glyphs);
  }
  folder.Write(input, bytes);
  {
    CurrentFolder inFolder(folder.Path());
    ConvertFile(input, "ART", "ART.TP", "", &FormatOf(fixture.Type));
  }
  const FinishedProcess compiled = CompilePascal(folder, "ART.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output << folder.Read("ART.TP");
  EXPECT_EQ(CompilerRemarks(compiled.Output), "");
  const bool iceColors = fixture.IceColors;
  EXPECT_EQ(folder.Read("ART.TP").find("brightbackground;") != std::string::npos, iceColors);

  std::optional<Picture> file;
  int screens = fixture.OwnRulesScreens;
  if (screens == 0) {
    file = DrawWithAnsilove(folder, input, fixture.Type, iceColors, fixture.Columns);
    ASSERT_TRUE(file) << "ansilove could not draw " << input;
    screens = std::max(1, (file->Height + ScreenPixelsHigh - 1) / ScreenPixelsHigh);
  }

  TerminalScreen terminal;
  terminal.Start({(folder.Path() / "ART").string()},
                 ControlledEnvironment(
                     {"LANG=C.UTF-8", fixture.SixteenColors ? "COLORTERM" : "COLORTERM=truecolor"}),
                 folder.Path());
  for (int screen = 1; screen <= screens; ++screen) {
    SCOPED_TRACE("screen " + std::to_string(screen));
    ASSERT_TRUE(terminal.WaitForKeyRead()) << terminal.Dump();
    std::string failure;
    std::vector<ReadCell> cells =
        ReadScreen(terminal, iceColors, ColorsOf(fixture.Palette), failure);
    ASSERT_EQ(failure, "") << terminal.Dump();

    std::vector<int> rowsLeftOut;
    for (const PcRow& row : fixture.PcRows) {
      if (row.Screen != screen) continue;
      EXPECT_EQ(RowDifferences(cells, row, iceColors), "") << fixture.Difference;
      rowsLeftOut.push_back(row.Row);
    }
    if (!file) {
      for (int row = 1; row <= TerminalRows; ++row) {
        if (std::find(rowsLeftOut.begin(), rowsLeftOut.end(), row) != rowsLeftOut.end()) continue;
        EXPECT_EQ(RowDifferences(cells, PcRow{screen, row, {}}, iceColors), "");
      }
      terminal.Type("\r");
      continue;
    }
    // Without iCE colours ansilove shows no blink in ANSI art and a grey
    // background for a blinking black one in a dump: the rows above hold
    // velk to the blink, the drawing to the rest.
    // A cell in colours of its own is drawn white on black, and its white
    // and black then take its colours.
    std::string dump;
    for (const ReadCell cell : cells) {
      dump += static_cast<char>(cell.Character);
      const bool own = cell.Foreground || cell.Background;
      dump += static_cast<char>(own ? 0x0f : iceColors ? cell.Attribute : cell.Attribute & 0x7f);
    }
    // A palette is compared in its own colours: the screen is drawn as an
    // XBIN with the file's palette.
    const bool ownColors = !fixture.Palette.empty();
    const std::string name = "SCREEN" + std::to_string(screen) + (ownColors ? ".XB" : ".BIN");
    folder.Write(name, ownColors ? Xbin(TerminalColumns, TerminalRows, XbinPalette | XbinNonBlink,
                                        fixture.Palette + dump)
                                 : dump);
    std::optional<Picture> drawn =
        DrawWithAnsilove(folder, name, ownColors ? "--xbin" : "--bin", iceColors);
    ASSERT_TRUE(drawn) << "ansilove could not draw " << name;
    if (drawn->Width == ScreenPixelsWide && drawn->Height == ScreenPixelsHigh)
      TakeOwnColours(*drawn, cells, ColorsOf(fixture.Palette), iceColors);
    EXPECT_EQ(PixelDifferences(*drawn, *file, (screen - 1) * ScreenPixelsHigh, rowsLeftOut,
                               ColorsOf(fixture.Palette)[0]),
              "")
        << terminal.Dump();
    terminal.Type("\r");
  }
  ASSERT_EQ(terminal.WaitForExit(), 0) << "more screens than ansilove draws\n" << terminal.Dump();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, AnsiloveComparison, ::testing::ValuesIn(Fixtures()),
                         [](const auto& testInfo) { return testInfo.param.Name; });

}  // namespace
