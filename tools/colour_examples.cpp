// Draws the colour examples of examples/ from code, so that the tree holds
// no art from elsewhere: COLMENU.ANS, a framed menu written as an ANSI
// editor saves one; SPLASH.BIN, a title screen as a binary screen dump
// whose SAUCE record asks for iCE colours (bright backgrounds); SUNSET.XB,
// an XBIN in runs that brings its own sixteen colours; NEWS.PCB, a
// bulletin board's news screen in PCBoard's @X colour codes; and
// WELCOME.ANS, a door's menu box with two fields for a program to fill in,
// the caller's name and the minutes left, which examples/DOOR.PAS draws
// through the unit velk writes of it.
//
//   colour_examples FOLDER
//
// All end with the end-of-text byte and a SAUCE record, as the art of that
// time does.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "pc/screen_size.h"

namespace {

constexpr int Columns = ScreenColumns;
constexpr int Rows = ScreenRows;

struct Cell {
  unsigned char Character = ' ';
  std::uint8_t Attribute = 7;
};

// A PC text screen, rows and columns from 1 as velk counts them.
class Picture {
 public:
  void Fill(int top, int left, int bottom, int right, unsigned char character,
            std::uint8_t attribute) {
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column) At(row, column) = {character, attribute};
  }
  void Write(int row, int column, std::string_view text, std::uint8_t attribute) {
    for (const char character : text)
      At(row, column++) = {static_cast<unsigned char>(character), attribute};
  }
  // A frame of code page 437's double lines.
  void Frame(int top, int left, int bottom, int right, std::uint8_t attribute) {
    Fill(top, left + 1, top, right - 1, 0xCD, attribute);
    Fill(bottom, left + 1, bottom, right - 1, 0xCD, attribute);
    Fill(top + 1, left, bottom - 1, left, 0xBA, attribute);
    Fill(top + 1, right, bottom - 1, right, 0xBA, attribute);
    At(top, left) = {0xC9, attribute};
    At(top, right) = {0xBB, attribute};
    At(bottom, left) = {0xC8, attribute};
    At(bottom, right) = {0xBC, attribute};
  }
  Cell& At(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * Columns + column - 1)];
  }
  const Cell& At(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * Columns + column - 1)];
  }

 private:
  std::array<Cell, Rows * Columns> cells_{};
};

constexpr std::uint8_t Attribute(int foreground, int background) {
  return static_cast<std::uint8_t>(background << 4 | foreground);
}

// PC colour numbers.
constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Brown = 6, LightGrey = 7,
              DarkGrey = 8, LightCyan = 11, Yellow = 14, White = 15;

Picture Menu() {
  Picture menu;
  const std::uint8_t bar = Attribute(Black, LightGrey);
  menu.Fill(1, 1, 1, Columns, ' ', bar);
  menu.Write(1, 3, "VELK", Attribute(Red, LightGrey));
  menu.Write(1, 9, "Colour menu, drawn as ANSI art", bar);
  menu.Write(1, 64, "F1 Help  Esc Quit", bar);

  const std::uint8_t inside = Attribute(White, Blue);
  menu.Fill(4, 17, 19, 62, ' ', inside);
  menu.Frame(4, 17, 19, 62, Attribute(LightCyan, Blue));
  menu.Write(4, 33, " Main  menu ", Attribute(Yellow, Blue));
  // The shadow a PC menu cast on the screen behind it.
  menu.Fill(5, 63, 20, 64, 0xB1, Attribute(DarkGrey, Black));
  menu.Fill(20, 19, 20, 64, 0xB1, Attribute(DarkGrey, Black));

  constexpr std::string_view Items[] = {
      "New game", "Load a saved game", "High scores", "Options", "Quit to DOS",
  };
  int row = 7;
  for (const std::string_view item : Items) {
    const char key = static_cast<char>('1' + (row - 7) / 2);
    menu.Write(row, 22, std::string(" ") + key + " ", Attribute(White, Red));
    menu.Write(row, 27, item, row == 7 ? Attribute(Black, Cyan) : inside);
    row += 2;
  }
  // The sixteen foreground colours, two cells each.
  for (int colour = 0; colour < 16; ++colour)
    menu.Fill(17, 24 + 2 * colour, 17, 25 + 2 * colour, 0xDB, Attribute(colour, Blue));

  menu.Write(23, 3, "Use the number keys, or the arrows and Enter.", Attribute(LightGrey, Black));
  menu.Write(24, 3, "Shareware: please register!", Attribute(Yellow, Black) | 0x80);
  return menu;
}

Picture Splash() {
  Picture splash;
  // A sky that brightens towards the horizon, in iCE's bright backgrounds.
  const int sky[] = {Blue, Blue, Blue, Blue + 8, Blue + 8, Blue + 8, Cyan, Cyan + 8, Cyan + 8};
  for (int row = 1; row <= 18; ++row)
    splash.Fill(row, 1, row, Columns, ' ', Attribute(White, sky[(row - 1) / 2]));
  splash.Fill(19, 1, 25, Columns, 0xB0, Attribute(Green, Brown));
  splash.Fill(19, 1, 19, Columns, 0xDF, Attribute(Green + 8, Brown));

  // VELK in block letters, five rows high.
  constexpr std::string_view Letters[] = {
      "#   #  #####  #      #   #", "#   #  #      #      #  # ", "#   #  ####   #      ###  ",
      " # #   #      #      #  # ", "  #    #####  #####  #   #",
  };
  for (int line = 0; line < 5; ++line)
    for (int at = 0; at < static_cast<int>(Letters[line].size()); ++at)
      if (Letters[line][static_cast<std::size_t>(at)] == '#') {
        splash.At(4 + line, 16 + 2 * at) = {0xDB, Attribute(Yellow, Blue + 8)};
        splash.At(4 + line, 17 + 2 * at) = {0xDB, Attribute(Yellow, Blue + 8)};
      }
  const std::uint8_t sign = Attribute(Black, LightGrey + 8);
  splash.Fill(12, 20, 14, 61, ' ', sign);
  splash.Write(13, 23, "a screen dump, 160 bytes to a row", sign);
  splash.Write(22, 28, " Press Enter to start ", Attribute(White, Red + 8));
  splash.Write(25, 2, "Drawn by velk's own example generator", Attribute(Yellow, Brown));
  return splash;
}

Picture News() {
  Picture news;
  const std::uint8_t bar = Attribute(White, Blue);
  news.Fill(1, 1, 1, Columns, ' ', bar);
  news.Write(1, 3, "THE VELK BOARD", Attribute(Yellow, Blue));
  news.Write(1, 20, "News of the board, as a PCBoard screen", bar);
  news.Write(1, 70, "Node 1", Attribute(LightCyan, Blue));

  news.Frame(3, 5, 19, 75, Attribute(Brown, Black));
  news.Write(3, 32, " Bulletins ", Attribute(Yellow, Black));
  struct Bulletin {
    std::string_view Date;
    std::string_view Text;
  };
  constexpr Bulletin Bulletins[] = {
      {"12-25", "The file areas are open again, with 40 new uploads."},
      {"12-20", "Door games: the high scores were reset for the new season."},
      {"12-14", "Please keep the message base on topic."},
      {"12-02", "The board now answers at 14400 baud."},
  };
  int row = 5;
  for (const Bulletin& bulletin : Bulletins) {
    news.Write(row, 8, bulletin.Date, Attribute(LightCyan, Black));
    news.Write(row, 15, bulletin.Text, Attribute(LightGrey, Black));
    row += 3;
  }
  news.Write(5, 68, "New!", Attribute(Yellow, Red) | 0x80);
  news.Fill(17, 8, 17, 72, 0xC4, Attribute(DarkGrey, Black));
  news.Write(18, 8, "Drawn by velk's own example generator", Attribute(Green, Black));

  news.Write(22, 3, "Press Enter to go on to the main menu.", Attribute(White, Black));
  return news;
}

// A box at the top left, to be drawn wherever the program wants it. The
// placeholders stand where the program writes: the name in a field wider
// than its placeholder, the minutes in one as wide as its own.
Picture Welcome() {
  Picture welcome;
  constexpr int Right = 44, Bottom = 11;
  const std::uint8_t inside = Attribute(White, Blue);
  const std::uint8_t frame = Attribute(LightCyan, Blue);
  welcome.Fill(1, 1, Bottom, Right, ' ', inside);
  welcome.Frame(1, 1, Bottom, Right, frame);
  welcome.Write(1, 18, " Welcome! ", Attribute(Yellow, Blue));
  welcome.Write(3, 4, "Hello, ", inside);
  welcome.Write(3, 11, "@USER:24@", Attribute(Yellow, Blue));
  welcome.Write(4, 4, "Minutes left today: ", inside);
  welcome.Write(4, 24, "@LEFT@", Attribute(LightCyan, Blue));
  welcome.Fill(5, 2, 5, Right - 1, 0xC4, frame);
  welcome.At(5, 1) = {0xC7, frame};
  welcome.At(5, Right) = {0xB6, frame};
  constexpr std::string_view Items[] = {
      "1  Read the news",
      "2  Play a game",
      "3  Page the sysop",
      "G  Say goodbye",
  };
  int row = 6;
  for (const std::string_view item : Items) {
    welcome.Write(row, 5, std::string(" ") + item.front() + " ", Attribute(White, Red));
    welcome.Write(row, 9, item.substr(3), inside);
    ++row;
  }
  // The shadow it casts on whatever is behind it.
  welcome.Fill(2, Right + 1, Bottom + 1, Right + 2, 0xB1, Attribute(DarkGrey, Black));
  welcome.Fill(Bottom + 1, 3, Bottom + 1, Right + 2, 0xB1, Attribute(DarkGrey, Black));
  return welcome;
}

void Put16(std::string& record, std::uint16_t value) {
  record += static_cast<char>(value & 0xFF);
  record += static_cast<char>(value >> 8);
}

// A sunset in sixteen colours of its own, six bits a primary as a VGA's
// palette registers take them: from a night blue through purple and red to
// the sun's yellow, and the sea's dark greens.
constexpr std::array<std::array<std::uint8_t, 3>, 16> SunsetPalette = {{
    {0, 0, 0},
    {4, 4, 18},
    {10, 6, 26},
    {20, 8, 32},
    {32, 10, 34},
    {44, 12, 30},
    {54, 16, 22},
    {60, 24, 14},
    {63, 34, 10},
    {63, 44, 12},
    {63, 54, 20},
    {63, 62, 40},
    {2, 12, 16},
    {4, 20, 24},
    {10, 30, 34},
    {63, 63, 63},
}};

Picture Sunset() {
  Picture sunset;
  // The sky in bands, a colour for each two rows, brighter downwards.
  for (int row = 1; row <= 16; ++row)
    sunset.Fill(row, 1, row, Columns, ' ', Attribute(15, 1 + (row - 1) / 2));
  // The sun, half sunk, in half blocks against the sky's last bands.
  constexpr int Widths[] = {8, 14, 18, 20};
  for (int line = 0; line < 4; ++line) {
    const int width = Widths[line];
    sunset.Fill(13 + line, 41 - width / 2, 13 + line, 40 + width / 2, 0xDB, Attribute(11, 8));
  }
  // The sea, its waves catching the sun's colour.
  for (int row = 17; row <= Rows; ++row) {
    sunset.Fill(row, 1, row, Columns, 0xB0, Attribute(14, 12 + (row - 17) / 3));
    sunset.Fill(row, 30 + (row - 17), row, 51 - (row - 17), 0xF7,
                Attribute(10, 12 + (row - 17) / 3));
  }
  sunset.Write(3, 4, "SUNSET", Attribute(11, 2));
  sunset.Write(4, 4, "an XBIN in colours of its own", Attribute(10, 2));
  return sunset;
}

// The cells as an XBIN's runs: a cell that repeats is one run of up to 64,
// the others go in plain runs.
std::string XbinCells(const Picture& picture) {
  std::vector<Cell> cells;
  for (int row = 1; row <= Rows; ++row)
    for (int column = 1; column <= Columns; ++column) cells.push_back(picture.At(row, column));
  constexpr std::size_t LongestRun = 64;
  std::string runs;
  std::size_t at = 0;
  while (at < cells.size()) {
    std::size_t same = 1;
    while (at + same < cells.size() && same < LongestRun &&
           cells[at + same].Character == cells[at].Character &&
           cells[at + same].Attribute == cells[at].Attribute)
      ++same;
    if (same > 1) {
      runs += static_cast<char>(0xC0 | (same - 1));
      runs += static_cast<char>(cells[at].Character);
      runs += static_cast<char>(cells[at].Attribute);
      at += same;
      continue;
    }
    std::size_t plain = 1;
    while (at + plain < cells.size() && plain < LongestRun &&
           !(at + plain + 1 < cells.size() &&
             cells[at + plain].Character == cells[at + plain + 1].Character &&
             cells[at + plain].Attribute == cells[at + plain + 1].Attribute))
      ++plain;
    runs += static_cast<char>(plain - 1);
    for (std::size_t index = at; index < at + plain; ++index) {
      runs += static_cast<char>(cells[index].Character);
      runs += static_cast<char>(cells[index].Attribute);
    }
    at += plain;
  }
  return runs;
}

// The header (XBIN, 1Ah, width, height, font height, flags), the palette
// and the cells in runs.
std::string XbinText(const Picture& picture) {
  // Non-blink: bit 7 gives the sky's lower bands their bright backgrounds.
  constexpr std::uint8_t PaletteFlag = 0x01, CompressedFlag = 0x04, NonBlinkFlag = 0x08;
  std::string text = "XBIN\x1a";
  Put16(text, Columns);
  Put16(text, Rows);
  text += static_cast<char>(16);
  text += static_cast<char>(PaletteFlag | CompressedFlag | NonBlinkFlag);
  for (const auto& colour : SunsetPalette)
    for (const std::uint8_t primary : colour) text += static_cast<char>(primary);
  return text + XbinCells(picture);
}

// The SGR codes that set an attribute from scratch; ANSI numbers its
// colours in another order than the PC.
std::string Sgr(std::uint8_t attribute) {
  constexpr std::array<char, 8> AnsiColour = {'0', '4', '2', '6', '1', '5', '3', '7'};
  std::string codes = "\x1b[0";
  if (attribute & 0x08) codes += ";1";
  if (attribute & 0x80) codes += ";5";
  codes += ";3";
  codes += AnsiColour[attribute & 7];
  codes += ";4";
  codes += AnsiColour[attribute >> 4 & 7];
  return codes + "m";
}

// Row after row as an ANSI editor or a board's editor saves them: a colour
// code where the attribute changes, the blanks on black at a row's end
// left out, the colours reset and CR LF after each row. A row drawn to
// column 80 needs no CR LF: the cursor has gone on to the next row
// already, and CR LF would leave an empty one.
bool BlankOnBlack(const Cell& cell) {
  return cell.Character == ' ' && (cell.Attribute & 0x70) == 0;
}

int LastColumnDrawn(const Picture& picture, int row) {
  int last = Columns;
  while (last > 0 && BlankOnBlack(picture.At(row, last))) --last;
  return last;
}

struct ColourCodes {
  std::string_view Start;  // what the art begins with, in light grey on black
  std::string (*Code)(std::uint8_t attribute);
  std::string_view Reset;  // back to light grey on black
};

std::string CharacterArt(const Picture& picture, const ColourCodes& codes) {
  std::string text(codes.Start);
  std::uint8_t current = 7;
  int lastRow = Rows;
  while (lastRow > 0 && LastColumnDrawn(picture, lastRow) == 0) --lastRow;
  for (int row = 1; row <= lastRow; ++row) {
    const int last = LastColumnDrawn(picture, row);
    for (int column = 1; column <= last; ++column) {
      const Cell& cell = picture.At(row, column);
      if (cell.Attribute != current) {
        text += codes.Code(cell.Attribute);
        current = cell.Attribute;
      }
      text += static_cast<char>(cell.Character);
    }
    if (last < Columns) {
      if (current != 7) text += codes.Reset;
      current = 7;
      text += "\r\n";
    }
  }
  return text;
}

constexpr ColourCodes AnsiCodes = {"\x1b[0m", Sgr, "\x1b[0m"};

// PCBoard's @X and two hexadecimal digits, the background's and the
// foreground's; a background of 8 to F blinks. The screen clears first.
std::string PcboardCode(std::uint8_t attribute) {
  constexpr char HexDigits[] = "0123456789ABCDEF";
  return std::string("@X") + HexDigits[attribute >> 4] + HexDigits[attribute & 0x0F];
}

constexpr ColourCodes PcboardCodes = {"@CLS@", PcboardCode, "@X07"};

std::string BinText(const Picture& picture) {
  std::string text;
  for (int row = 1; row <= Rows; ++row) {
    for (int column = 1; column <= Columns; ++column) {
      text += static_cast<char>(picture.At(row, column).Character);
      text += static_cast<char>(picture.At(row, column).Attribute);
    }
  }
  return text;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string field(text);
  field.resize(width, ' ');
  return field;
}

// The end-of-text byte and the 128-byte SAUCE record that describes the art.
std::string Sauce(std::string_view title, std::size_t size, std::uint8_t dataType,
                  std::uint8_t fileType, std::uint16_t width, std::uint8_t flags) {
  std::string record =
      "\x1a"
      "SAUCE00";
  record += Padded(title, 35) + Padded("velk", 20) + Padded("", 20) + "20261225";
  for (int shift = 0; shift < 32; shift += 8) record += static_cast<char>(size >> shift & 0xFF);
  record += static_cast<char>(dataType);
  record += static_cast<char>(fileType);
  Put16(record, width);
  Put16(record, dataType == 1 ? std::uint16_t{Rows} : std::uint16_t{0});
  Put16(record, 0);
  Put16(record, 0);
  record += '\0';  // no comment lines
  record += static_cast<char>(flags);
  record += std::string(22, '\0');  // no font name
  return record;
}

constexpr std::uint8_t CharacterData = 1, AnsiFile = 1, PcboardFile = 4, BinaryText = 5, Xbin = 6,
                       IceColours = 0x01;

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  return static_cast<bool>(file.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: colour_examples FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::string menu = CharacterArt(Menu(), AnsiCodes);
  const std::string splash = BinText(Splash());
  const std::string sunset = XbinText(Sunset());
  const std::string news = CharacterArt(News(), PcboardCodes);
  const std::string welcome = CharacterArt(Welcome(), AnsiCodes);
  const bool written =
      WriteFile(folder + "/COLMENU.ANS",
                menu + Sauce("Colour menu", menu.size(), CharacterData, AnsiFile, Columns, 0)) &&
      WriteFile(folder + "/SPLASH.BIN", splash + Sauce("Splash screen", splash.size(), BinaryText,
                                                       Columns / 2, 0, IceColours)) &&
      WriteFile(folder + "/SUNSET.XB",
                sunset + Sauce("Sunset", sunset.size(), Xbin, 0, Columns, 0)) &&
      WriteFile(folder + "/NEWS.PCB",
                news + Sauce("Board news", news.size(), CharacterData, PcboardFile, Columns, 0)) &&
      WriteFile(folder + "/WELCOME.ANS", welcome + Sauce("Welcome menu", welcome.size(),
                                                         CharacterData, AnsiFile, Columns, 0));
  if (!written) {
    std::cerr << "colour_examples: cannot write into " << folder << "\n";
    return 1;
  }
  return 0;
}
