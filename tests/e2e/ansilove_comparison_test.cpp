// Colour screens against the art scene's own renderer: velk converts a
// file, Free Pascal compiles the program, the program runs on a real
// terminal emulator, and each screen it shows is read back into a screen
// dump, drawn by ansilove and compared pixel for pixel with ansilove's
// drawing of the same 25 rows of the file. Where ansilove does not do what
// a PC did, the case is listed with the rows a PC shows, and velk is held
// to those.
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

constexpr int CellWidth = 8;  // ansilove's 80x25 font without the ninth column
constexpr int CellHeight = 16;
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
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                                static_cast<std::size_t>(x));
    return Rgb[at] << 16 | Rgb[at + 1] << 8 | Rgb[at + 2];
  }
};

std::optional<Picture> ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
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
  if (option == "--bin") arguments.insert(arguments.end(), {"-c", std::to_string(columns)});
  if (iceColors) arguments.push_back("-i");
  arguments.insert(arguments.end(), {"-o", name + ".png", name});
  const FinishedProcess drawn = RunToEnd(arguments, ControlledEnvironment(), folder.Path());
  if (drawn.Status != 0) return std::nullopt;
  return ReadPng(folder.Path() / (name + ".png"));
}

// A cell as the PC's video memory held it, read back from the terminal.
struct ReadCell {
  std::uint8_t Character = ' ';
  std::uint8_t Attribute = 7;
  friend bool operator==(const ReadCell&, const ReadCell&) = default;
};

// colors: the sixteen 24-bit colours the file's attributes show in.
std::optional<int> PcColor(int color, const std::array<int, 16>& colors) {
  for (std::size_t index = 0; index < colors.size(); ++index) {
    if (color ==
        DirectColor(colors[index] >> 16, colors[index] >> 8 & 0xff, colors[index] & 0xff)) {
      return static_cast<int>(index);
    }
  }
  if (color >= 0 && color < 16) return AnsiToPc[static_cast<std::size_t>(color)];
  return std::nullopt;  // the terminal's default colours: not drawn on black
}

const std::map<std::string, std::uint8_t>& CharacterOfGlyph() {
  static const std::map<std::string, std::uint8_t> characters = [] {
    std::map<std::string, std::uint8_t> map;
    for (int code = 255; code >= 0; --code) {
      map[std::string(CellGlyph(static_cast<std::uint8_t>(code), CellEncoding::Utf8))] =
          static_cast<std::uint8_t>(code);
    }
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
      const std::string where = "row " + std::to_string(row) + ", column " + std::to_string(column);
      if (character == CharacterOfGlyph().end()) failure = where + ": no PC glyph";
      if (!foreground || !background) failure = where + ": the terminal's own colours";
      if (!failure.empty()) return {};
      // Bright backgrounds are bit 7 with iCE colours; without, bit 7 blinks.
      if (*background >= 8 && !iceColors) failure = where + ": a bright background";
      if (cell.Look.Blink && iceColors) failure = where + ": blinks";
      const int bit7 = (*background >= 8 || cell.Look.Blink) ? 0x80 : 0;
      cells.push_back(
          ReadCell{character->second,
                   static_cast<std::uint8_t>(bit7 | (*background & 7) << 4 | *foreground)});
    }
  }
  return cells;
}

// The first few pixels that differ between the screen's drawing and rows
// from firstRow on of the file's; past its end, the cleared screen's black,
// which is colour 0 of the file's own palette.
std::string PixelDifferences(const Picture& screen, const Picture& file, int firstPixelRow,
                             const std::vector<int>& rowsLeftOut, int black) {
  if (screen.Width != ScreenPixelsWide || screen.Height != ScreenPixelsHigh) {
    return "the screen's drawing is " + std::to_string(screen.Width) + "x" +
           std::to_string(screen.Height);
  }
  std::string found;
  int count = 0;
  for (int y = 0; y < ScreenPixelsHigh; ++y) {
    const int row = y / CellHeight + 1;
    if (std::find(rowsLeftOut.begin(), rowsLeftOut.end(), row) != rowsLeftOut.end()) continue;
    for (int x = 0; x < ScreenPixelsWide; ++x) {
      const int fileY = firstPixelRow + y;
      const int expected = fileY < file.Height && x < file.Width ? file.At(x, fileY) : black;
      if (screen.At(x, y) == expected) continue;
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
// a column on in an attribute; the rest of the row is blank on black.
struct Piece {
  int Column;
  std::string Text;
  std::uint8_t Attribute;
};
struct PcRow {
  int Screen;  // counted from 1, as the program numbers them
  int Row;
  std::vector<Piece> Pieces;
};

bool BlankOnBlack(ReadCell cell, bool iceColors) {
  const bool blank = cell.Character == ' ' || cell.Character == 0 || cell.Character == 0xff;
  return blank && (cell.Attribute & (iceColors ? 0xf0 : 0x70)) == 0;
}

std::string RowDifferences(const std::vector<ReadCell>& cells, const PcRow& expected,
                           bool iceColors) {
  std::array<ReadCell, TerminalColumns> row{};
  for (const Piece& piece : expected.Pieces) {
    for (std::size_t index = 0; index < piece.Text.size(); ++index) {
      row[static_cast<std::size_t>(piece.Column - 1) + index] =
          ReadCell{static_cast<std::uint8_t>(piece.Text[index]), piece.Attribute};
    }
  }
  std::string found;
  for (int column = 0; column < TerminalColumns; ++column) {
    const ReadCell seen = cells[static_cast<std::size_t>(expected.Row - 1) * TerminalColumns +
                                static_cast<std::size_t>(column)];
    const ReadCell want = row[static_cast<std::size_t>(column)];
    if (seen == want || (BlankOnBlack(seen, iceColors) && BlankOnBlack(want, iceColors))) continue;
    char text[128];
    std::snprintf(text, sizeof text, "row %d column %d: %02x in %d, a PC shows %02x in %d\n",
                  expected.Row, column + 1, seen.Character, seen.Attribute, want.Character,
                  want.Attribute);
    found += text;
  }
  return found;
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
  // An XBIN's palette, as the file holds it: 48 bytes of six bits each.
  std::string Palette = {};
  friend void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.Name; }
};

// The palette's colours in 24-bit colour, as ansilove widens six bits to
// eight; the VGA's without a palette.
std::array<int, 16> ColorsOf(const std::string& palette) {
  if (palette.empty()) return VgaColors;
  std::array<int, 16> colors{};
  for (std::size_t index = 0; index < colors.size(); ++index) {
    int color = 0;
    for (std::size_t primary = 0; primary < 3; ++primary) {
      const int six = static_cast<unsigned char>(palette[3 * index + primary]) & 0x3f;
      color = color << 8 | (six << 2 | six >> 4);
    }
    colors[index] = color;
  }
  return colors;
}

// An XBIN file: its header, the palette and font it brings, the cells.
std::string Xbin(int width, int height, int flags, const std::string& rest) {
  std::string bytes = "XBIN\x1a";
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

std::string Csi(const std::string& sequence) {
  return "\x1b[" + sequence;
}

// A screen dump of rows of cells: character and attribute for each cell.
std::string Dump(int rows, const std::function<std::pair<int, int>(int, int)>& cell,
                 int columns = TerminalColumns) {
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
  std::string bytes(1, static_cast<char>(kind | static_cast<int>(cells.size() - 1)));
  for (std::size_t index = 0; index < cells.size(); ++index) {
    const auto [character, attribute] = cells[index];
    if (kind == 0x00 || (kind == 0x40 && index == 0) || kind == 0x80) {
      if (kind == 0x80 && index == 0) bytes += static_cast<char>(attribute);
      bytes += static_cast<char>(character);
    }
    if (kind == 0x00 || kind == 0x40) bytes += static_cast<char>(attribute);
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
  std::string bytes;
  for (int row = 0; row < rows; ++row) {
    std::vector<std::pair<int, int>> plain;
    std::vector<std::pair<int, int>> character;
    std::vector<std::pair<int, int>> attribute;
    std::vector<std::pair<int, int>> repeated;
    for (int index = 0; index < 10; ++index) plain.push_back({'a' + index + row, 0x10 + index});
    for (int index = 0; index < 20; ++index)
      character.push_back({0xdb, bit7 | (row + index) % 128});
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
  std::string palette;
  for (int index = 0; index < 16; ++index) {
    palette += static_cast<char>(index * 4 + 1);
    palette += static_cast<char>(62 - index * 3);
    palette += static_cast<char>((index * 11 + 5) % 64);
  }
  return palette;
}

// Art made of what a PC and ansilove agree on: text, colours with one
// bold at most, line ends and moves that stay inside the screen's columns.
std::string RandomArt(unsigned seed) {
  std::mt19937 numbers(seed);
  auto below = [&](int bound) {
    return static_cast<int>(numbers() % static_cast<unsigned>(bound));
  };
  std::string art = Csi("0m") + Csi("2J");
  int column = 0;
  for (int step = 0; step < 600; ++step) {
    switch (below(9)) {
      case 0:
        art += Csi(std::to_string(30 + below(8)) + ";" + std::to_string(40 + below(8)) + "m");
        break;
      case 1:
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
        if (column + move < TerminalColumns) {
          art += Csi(std::to_string(move) + "C");
          column += move;
        }
        break;
      }
      default: {
        const int length = 1 + below(6);
        for (int index = 0; index < length && column < TerminalColumns - 1; ++index, ++column) {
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
  menu += "\xba" + Csi("0;33m") + " 1" + Csi("3C") + "Files" + Csi("9C") + Csi("1;36m") + "\xba\n";
  menu += "\xc8" + std::string(20, '\xcd') + "\xbc\n";
  menu += Csi("0;31;44m") + std::string(79, '\xdf') + "\n";
  menu += Csi("0;32m") + std::string(80, '\xdc') + "\n";
  menu += Csi("0;35m") + std::string(80, '\xb1') + Csi("5C") + "after a move\n";
  menu += Csi("0m") + "end\n";
  return menu;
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
  std::string wrapped(80, '=');
  wrapped += "\r\nafter an empty row";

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
       "TAB goes to the next multiple of 8 and past column 80 to the next row; ansilove adds 8",
       {{1, 1, {{1, "ab", 0x07}, {9, "c", 0x07}}},
        {1, 2, {{1, std::string(75, '.'), 0x07}}},
        {1, 3, {{1, "next", 0x07}}}}},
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
  };
}

class AnsiloveComparison : public ::testing::TestWithParam<Fixture> {};

TEST_P(AnsiloveComparison, EveryScreenDrawsAsAnsiloveDrawsTheFile) {
  const Fixture& fixture = GetParam();
  ScratchFolder folder;
  const std::string input = FileNameOf(fixture.Type);
  folder.Write(input, fixture.Bytes);
  {
    CurrentFolder inFolder(folder.Path());
    ConvertFile(input, "ART", "ART.TP", "", &FormatOf(fixture.Type));
  }
  const FinishedProcess compiled = CompilePascal(folder, "ART.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output << folder.Read("ART.TP");
  EXPECT_EQ(CompilerRemarks(compiled.Output), "");
  const bool iceColors = fixture.IceColors;
  EXPECT_EQ(folder.Read("ART.TP").find("brightbackground;") != std::string::npos, iceColors);

  const std::optional<Picture> file =
      DrawWithAnsilove(folder, input, fixture.Type, iceColors, fixture.Columns);
  ASSERT_TRUE(file) << "ansilove could not draw " << input;
  const int screens = std::max(1, (file->Height + ScreenPixelsHigh - 1) / ScreenPixelsHigh);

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
    // Without iCE colours ansilove shows no blink in ANSI art and a grey
    // background for a blinking black one in a dump: the rows above hold
    // velk to the blink, the drawing to the rest.
    std::string dump;
    for (const ReadCell cell : cells) {
      dump += static_cast<char>(cell.Character);
      dump += static_cast<char>(iceColors ? cell.Attribute : cell.Attribute & 0x7f);
    }
    // A palette is compared in its own colours: the screen is drawn as an
    // XBIN with the file's palette.
    const bool ownColors = !fixture.Palette.empty();
    const std::string name = "SCREEN" + std::to_string(screen) + (ownColors ? ".XB" : ".BIN");
    folder.Write(name, ownColors ? Xbin(TerminalColumns, TerminalRows, XbinPalette | XbinNonBlink,
                                        fixture.Palette + dump)
                                 : dump);
    const std::optional<Picture> drawn =
        DrawWithAnsilove(folder, name, ownColors ? "--xbin" : "--bin", iceColors);
    ASSERT_TRUE(drawn) << "ansilove could not draw " << name;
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
