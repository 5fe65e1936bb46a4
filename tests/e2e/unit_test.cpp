// A unit of screens as a user's own program meets it: velk --unit writes
// it, Free Pascal compiles it with a program that draws its screens where
// it wants them, and on a real terminal emulator each screen shows the
// cells its own program shows, moved to that place, cut at every edge of
// the screen and drawn over what was there before only where it draws;
// its fields take what the program writes into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "converter/colour/colour_formats.h"
#include "tests/e2e/generated_program.h"
#include "tests/e2e/terminal_screen.h"
#include "tests/e2e/vga_colours.h"
#include "tests/e2e/workbench.h"
#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;

// A terminal's cells, row by row from row 1.
using Cells = std::vector<std::vector<ScreenCell>>;

Cells Snapshot(const TerminalScreen& terminal) {
  Cells cells(TerminalRows, std::vector<ScreenCell>(TerminalColumns));
  for (int row = 1; row <= TerminalRows; ++row)
    for (int column = 1; column <= TerminalColumns; ++column)
      cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
          terminal.Cell(row, column);
  return cells;
}

const ScreenCell& At(const Cells& cells, int row, int column) {
  return cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

bool Same(const ScreenCell& a, const ScreenCell& b) {
  return a.Character == b.Character && a.Look == b.Look;
}

std::string Describe(const ScreenCell& cell) {
  std::ostringstream text;
  text << "'" << cell.Character << "' " << cell.Look;
  return text.str();
}

// Each cell that differs, as a line, the first few of them.
std::string Differences(const Cells& seen, const Cells& expected) {
  std::string text;
  int found = 0;
  for (int row = 1; row <= TerminalRows; ++row)
    for (int column = 1; column <= TerminalColumns; ++column) {
      if (Same(At(seen, row, column), At(expected, row, column))) continue;
      if (++found <= 8) {
        text += "row " + std::to_string(row) + ", column " + std::to_string(column) +
                ": expected " + Describe(At(expected, row, column)) + ", saw " +
                Describe(At(seen, row, column)) + "\n";
      }
    }
  if (found > 8) text += "... and " + std::to_string(found - 8) + " more\n";
  return text;
}

// velk in the folder, without a terminal, as a build script runs it.
void Velk(const ScratchFolder& folder, const std::vector<std::string>& words) {
  std::vector<std::string> arguments = {VELK_PATH};
  arguments.insert(arguments.end(), words.begin(), words.end());
  const FinishedProcess run = RunWithoutTerminal(arguments, ControlledEnvironment(), folder.Path());
  ASSERT_EQ(run.Status, 0) << run.Output;
}

void Compile(const ScratchFolder& folder, const std::string& source, std::string_view mode = "tp") {
  const FinishedProcess compiled = CompilePascalInMode(folder, source, mode);
  ASSERT_EQ(compiled.Status, 0) << compiled.Output << "\n" << folder.Read(source);
  EXPECT_EQ(CompilerRemarks(compiled.Output), "") << source << " in mode " << mode;
}

// What the program velk writes for the file shows, screen after screen.
std::vector<Cells> ProgramScreens(const ScratchFolder& folder, const std::string& name,
                                  const std::vector<std::string>& environment, int screens) {
  TerminalScreen terminal;
  terminal.Start({(folder.Path() / name).string()}, environment, folder.Path());
  std::vector<Cells> shown;
  for (int screen = 0; screen < screens; ++screen) {
    EXPECT_TRUE(terminal.WaitForKeyRead()) << terminal.Dump();
    shown.push_back(Snapshot(terminal));
    terminal.Type("\r");
  }
  EXPECT_EQ(terminal.WaitForExit(), 0) << terminal.Dump();
  return shown;
}

// Where a program of the user's draws a screen: its top left cell.
struct Placement {
  int Screen;
  int Row;
  int Column;
};

// A program that, for each placement, clears the screen as the program
// velk writes clears it, waits for Enter, draws the screen there and waits
// again. The clear also puts the cursor back at the top, so that the Enter
// echoed at each wait never scrolls the screen.
std::string PlacingProgram(const std::string& unit, const std::string& clear,
                           const std::vector<Placement>& placements) {
  std::string program = "program place;\n\nuses\n  tpcrt, " + unit + ";\n\n";
  program += "begin\n  hiddencursor;\n";
  for (const Placement& place : placements) {
    program += "  " + clear + ";\n  readln;\n";
    program += "  draw" + unit + "(" + std::to_string(place.Screen) + ", " +
               std::to_string(place.Row) + ", " + std::to_string(place.Column) + ");\n  readln;\n";
  }
  return program + "  normalcursor;\n  clrscr;\nend.\n";
}

// The screen of the program moved to the placement: each of its cells
// where it falls on the screen, the cleared screen everywhere else.
Cells Placed(const Cells& program, const Cells& cleared, const Placement& place) {
  Cells expected = cleared;
  for (int row = 1; row <= TerminalRows; ++row)
    for (int column = 1; column <= TerminalColumns; ++column) {
      const int fromRow = row - place.Row + 1;
      const int fromColumn = column - place.Column + 1;
      if (fromRow < 1 || fromRow > TerminalRows || fromColumn < 1 || fromColumn > TerminalColumns)
        continue;
      expected[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)] =
          At(program, fromRow, fromColumn);
    }
  return expected;
}

// Inside the screen, and past each edge and corner, by a little and by all
// but one cell, and wholly off it.
const std::vector<Placement> Places = {
    {1, 1, 1},   {1, 4, 7},    {1, -2, -5}, {1, 18, 50}, {1, 25, 80},   {1, -23, 1},
    {1, 1, -78}, {1, -24, 40}, {1, 26, 1},  {1, 1, 81},  {1, -30, -90}, {1, 12, -40},
};

// ANSI art in colours of its own: runs of one nearest attribute but two
// colours, blanks on a background of their own, PabloDraw's form, and a
// corner cell at the screen's last row and column.
const std::string OwnColourArt =
    "\x1b[38;2;255;128;0mOr\x1b[38;2;250;120;10mange\x1b[0m same\r\n"
    "\x1b[48;2;0;0;120m  \x1b[38;5;196mred on navy\x1b[0m\r\n"
    "\x1b[1;200;100;50tPablo\x1b[0;10;200;90tDraw\x1b[0m\r\n"
    "\x1b[24;70H\x1b[38;2;1;2;3;48;2;200;200;200mto the corner\x1b[0m";

// A TundraDraw screen: a character in both colours of its own, more in
// the colours in force, a foreground and then a background changed alone,
// and a move near the bottom right.
std::string TundraDrawScreen() {
  const auto number = [](unsigned value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(value >> shift & 0xff);
    return bytes;
  };
  std::string tnd = "\x18TUNDRA24";
  tnd += "\x06T" + number(0xFF8000) + number(0x102030) + "undra";
  tnd += "\x02D" + number(0x00FFAA) + "raw";
  tnd += "\x04 " + number(0x4000C0) + " wide";
  tnd +=
      "\x01" + number(23) + number(72) + "\x06c" + number(0xFFFFFF) + number(0x802020) + "orner!";
  return tnd;
}

struct CellsCase {
  const char* Name;
  std::string File;   // in examples/, unless Bytes are given
  std::string Bytes;  // the file's, or empty
  std::vector<std::string> Options;
  std::string Attribute;  // a text screen's, or empty
  int Screens;
  std::string Clear;  // as its program clears the screen
  std::vector<std::string> Environment;
};

// Each screen in the program's cells, over the screen cleared as the
// program clears it, wherever it is placed: the cells that fall past an
// edge are cut, nothing wraps to another row and nothing scrolls.
TEST(Unit, DrawsTheProgramsCellsWhereItIsToldCutAtEveryEdge) {
  const CellsCase cases[] = {
      {"text, two screens", "HELP.TXT", "", {}, "112", 2, "clrscr", {"LANG=C.UTF-8"}},
      {"ANSI art", "COLMENU.ANS", "", {"--ansi"}, "", 1, "blankscreen(7)", {"LANG=C.UTF-8"}},
      // Its own sixteen colours, which only a 24-bit terminal shows, and
      // iCE colours.
      {"XBIN",
       "SUNSET.XB",
       "",
       {"--xbin"},
       "",
       1,
       "blankscreen(7)",
       {"LANG=C.UTF-8", "COLORTERM=truecolor"}},
      // Each cell's own 24-bit colours on a terminal that shows them, and
      // the nearest of the sixteen on one that does not.
      {"ANSI art in 24-bit colours, on a 24-bit terminal",
       "OWN.ANS",
       OwnColourArt,
       {"--ansi"},
       "",
       1,
       "blankscreen(7)",
       {"LANG=C.UTF-8", "COLORTERM=truecolor"}},
      {"ANSI art in 24-bit colours, on a 16-colour terminal",
       "OWN.ANS",
       OwnColourArt,
       {"--ansi"},
       "",
       1,
       "blankscreen(7)",
       {"LANG=C.UTF-8"}},
      {"TundraDraw",
       "COLOURS.TND",
       TundraDrawScreen(),
       {"--tnd"},
       "",
       1,
       "blankscreen(7)",
       {"LANG=C.UTF-8", "COLORTERM=truecolor"}},
  };
  for (const CellsCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    if (row.Bytes.empty()) {
      fs::copy_file(fs::path(VELK_SOURCE_DIR) / "examples" / row.File, folder.Path() / row.File);
    } else {
      folder.Write(row.File, row.Bytes);
    }
    const std::string base = row.File.substr(0, row.File.find('.'));
    std::vector<std::string> words = row.Options;
    words.push_back(row.File);
    if (!row.Attribute.empty()) words.push_back(row.Attribute);
    Velk(folder, words);
    Compile(folder, base + ".TP");
    words.insert(words.begin(), "--unit");
    Velk(folder, words);
    ASSERT_TRUE(folder.Holds(base + ".PAS"));
    const std::vector<Cells> programScreens =
        ProgramScreens(folder, base, ControlledEnvironment(row.Environment), row.Screens);
    ASSERT_EQ(programScreens.size(), static_cast<std::size_t>(row.Screens));

    std::vector<Placement> places = Places;
    for (int screen = 2; screen <= row.Screens; ++screen) places.push_back({screen, 3, -2});
    std::string unit = base;
    for (char& character : unit) character = static_cast<char>(std::tolower(character));
    folder.Write("PLACE.PAS", PlacingProgram(unit, row.Clear, places));
    Compile(folder, "PLACE.PAS");

    TerminalScreen terminal;
    terminal.Start({(folder.Path() / "PLACE").string()}, ControlledEnvironment(row.Environment),
                   folder.Path());
    for (const Placement& place : places) {
      SCOPED_TRACE("screen " + std::to_string(place.Screen) + " at row " +
                   std::to_string(place.Row) + ", column " + std::to_string(place.Column));
      ASSERT_TRUE(terminal.WaitForKeyRead()) << terminal.Dump();
      const Cells cleared = Snapshot(terminal);
      terminal.Type("\r");
      ASSERT_TRUE(terminal.WaitForKeyRead()) << terminal.Dump();
      const Cells expected =
          Placed(programScreens[static_cast<std::size_t>(place.Screen - 1)], cleared, place);
      const std::string differences = Differences(Snapshot(terminal), expected);
      EXPECT_EQ(differences, "") << terminal.Dump();
      terminal.Type("\r");
    }
    EXPECT_EQ(terminal.WaitForExit(), 0) << terminal.Dump();
  }
}

// PC colour numbers.
constexpr int Black = 0, Blue = 1, Green = 2, Red = 4, LightGrey = 7, LightCyan = 11, Yellow = 14,
              White = 15;

CellLook Pc(int foreground, int background) {
  return {.Foreground = PaletteIndices[foreground], .Background = PaletteIndices[background]};
}

// A text from a cell on, every character in one look; one byte a cell.
struct DrawnText {
  int Row;
  int Column;
  std::string Text;
  CellLook Look;
};

// The screen filled with one cell, the texts drawn over it.
Cells Drawn(const ScreenCell& fill, const std::vector<DrawnText>& texts) {
  Cells cells(TerminalRows, std::vector<ScreenCell>(TerminalColumns, fill));
  for (const DrawnText& text : texts)
    for (std::size_t at = 0; at < text.Text.size(); ++at)
      cells[static_cast<std::size_t>(text.Row - 1)]
           [static_cast<std::size_t>(text.Column - 1) + at] = {std::string(1, text.Text[at]),
                                                               text.Look};
  return cells;
}

// The dots the programs below draw the screen full of, so that a cell a
// unit leaves alone shows.
const std::string DotsBackground = "  clrscr;\n  for row := 1 to 25 do\n    fastwrite('" +
                                   std::string(TerminalColumns, '.') + "', row, 1, 2);\n";
const ScreenCell Dot = {".", Pc(Green, Black)};

// A program of the unit's, its body between the dots and the wait.
std::string ProgramOver(const std::vector<std::string>& units, const std::string& body) {
  std::string program = "program over;\n\nuses\n  tpcrt";
  for (const std::string& unit : units) program += ", " + unit;
  program += ";\n\nvar\n  row: integer;\n\nbegin\n  hiddencursor;\n" + DotsBackground;
  return program + body + "  readln;\n  normalcursor;\n  clrscr;\nend.\n";
}

// Runs the program and gives what it shows when it waits.
Cells ShownBy(const ScratchFolder& folder, const std::string& program,
              const std::vector<std::string>& arguments = {}) {
  TerminalScreen terminal;
  std::vector<std::string> words = {(folder.Path() / program).string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  terminal.Start(words, ControlledEnvironment({"LANG=C.UTF-8"}), folder.Path());
  EXPECT_TRUE(terminal.WaitForKeyRead()) << terminal.Dump();
  const Cells shown = Snapshot(terminal);
  terminal.Type("\r");
  EXPECT_EQ(terminal.WaitForExit(), 0) << terminal.Dump();
  return shown;
}

struct WindowCase {
  const char* Name;
  std::string File;
  std::string Bytes;
  std::vector<std::string> Options;
  std::string Body;
  std::vector<DrawnText> Expected;  // over the dots
};

// Over what is on the screen, a unit draws only the cells its screen
// draws: a text screen's lines from their first non-blank character to
// their end, a colour screen's runs of colour; and a field is blank until
// the program writes it, in the field's attribute, cut or padded to its
// width, and cut at the screen's edge like the screen.
TEST(Unit, DrawsOnlyItsOwnCellsAndTheFieldsTheProgramWrites) {
  const WindowCase cases[] = {
      {"a text screen's lines",
       "WINDOW.TXT",
       "   Hi there  \r\n\r\n X\r\n     \r\n",
       {},
       "  drawwindow(1, 3, 5);\n",
       {{3, 8, "Hi there  ", Pc(Black, LightGrey)}, {5, 6, "X", Pc(Black, LightGrey)}}},
      {"ANSI art's runs of colour",
       "WINDOW.ANS",
       "\x1b[1;33;44mAB\x1b[0m   \x1b[31mC D\x1b[0m\r\n\r\n\x1b[2Cx",
       {"--ansi"},
       "  drawwindow(1, 10, 70);\n",
       {{10, 70, "AB", Pc(Yellow, Blue)},
        {10, 75, "C D", Pc(Red, Black)},
        {12, 72, "x", Pc(LightGrey, Black)}}},
      {"fields with a width and without, written long and short",
       "FIELDS.TXT",
       "Name: @NAME:10@ |\r\n@T@ left|\r\n",
       {},
       "  drawfields(1, 2, 3);\n"
       "  writefield(fields_name, 2, 3, 'Ada Lovelace Byron');\n"
       "  writefield(fields_t, 2, 3, '7');\n",
       {{2, 3, "Name: Ada Lovela|", Pc(Black, LightGrey)},
        {3, 3, "7   left|", Pc(Black, LightGrey)}}},
      {"fields before they are written",
       "FIELDS.TXT",
       "Name: @NAME:10@ |\r\n@T@ left|\r\n",
       {},
       "  drawfields(1, 2, 3);\n",
       {{2, 3, "Name:           |", Pc(Black, LightGrey)},
        {3, 3, "    left|", Pc(Black, LightGrey)}}},
      {"a field written past the screen's right edge",
       "FIELDS.TXT",
       "Name: @NAME:10@ |\r\n",
       {},
       "  drawfields(1, 25, 72);\n"
       "  writefield(fields_name, 25, 72, 'Grace Hopper');\n",
       {{25, 72, "Name: Gra", Pc(Black, LightGrey)}}},
      // The board's colour codes and clear keep their meaning; its macro is
      // a field like any other placeholder.
      {"a PCBoard macro",
       "BOARD.PCB",
       "@X4Fgone@CLS@@X1EHi @USER@!\r\n",
       {"--pcb"},
       "  drawboard(1, 1, 1);\n  writefield(board_user, 1, 1, 'Bob');\n",
       {{1, 1, "Hi Bob   !", Pc(Yellow, Blue)}}},
  };
  for (const WindowCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    folder.Write(row.File, row.Bytes);
    std::vector<std::string> words = {"--unit"};
    words.insert(words.end(), row.Options.begin(), row.Options.end());
    words.push_back(row.File);
    if (row.Options.empty()) words.push_back("112");
    Velk(folder, words);
    std::string unit = row.File.substr(0, row.File.find('.'));
    for (char& character : unit) character = static_cast<char>(std::tolower(character));
    folder.Write("OVER.PAS", ProgramOver({unit}, row.Body));
    Compile(folder, "OVER.PAS");
    const std::string differences = Differences(ShownBy(folder, "OVER"), Drawn(Dot, row.Expected));
    EXPECT_EQ(differences, "") << folder.Read(row.File.substr(0, row.File.find('.')) + ".PAS");
  }
}

// Every format of the table writes a unit that compiles, with the screens
// of a file that draws in it. A format added to the table needs its file
// here.
TEST(Unit, EveryFormatWritesAUnitThatCompiles) {
  struct FormatFile {
    std::string_view Option;
    std::string Path;   // in the source tree, unless Bytes are given
    std::string Bytes;  // the file's, or empty
  };
  const std::string corpus = "fuzz/corpus/colour_screen/";
  const FormatFile files[] = {
      {"--ansi", "examples/COLMENU.ANS", ""},
      {"--bin", "examples/SPLASH.BIN", ""},
      {"--xbin", "examples/SUNSET.XB", ""},
      {"--pcb", "examples/NEWS.PCB", ""},
      {"--pipe", corpus + "pipe-codes", ""},
      {"--ctrla", corpus + "ctrla-codes", ""},
      {"--avatar", corpus + "avatar-codes", ""},
      {"--adf", corpus + "adf-registers-and-cells", ""},
      {"--idf", corpus + "idf-cells-runs-and-palette", ""},
      {"--tnd", "", TundraDrawScreen()},
  };
  for (const ColourFormat& format : ColourFormats()) {
    SCOPED_TRACE(std::string(format.OptionWord));
    const auto file = std::find_if(std::begin(files), std::end(files), [&](const FormatFile& f) {
      return f.Option == format.OptionWord;
    });
    ASSERT_NE(file, std::end(files)) << "no file of the format to write a unit of";
    ScratchFolder folder;
    const std::string name = "ART." + std::string(format.Extension);
    if (file->Bytes.empty()) {
      fs::copy_file(fs::path(VELK_SOURCE_DIR) / file->Path, folder.Path() / name);
    } else {
      folder.Write(name, file->Bytes);
    }
    Velk(folder, {"--unit", std::string(format.OptionWord), name});
    ASSERT_NE(folder.Read("ART.PAS").find("1: draw"), std::string::npos) << folder.Read("ART.PAS");
    folder.Write("OVER.PAS", ProgramOver({"art"}, "  drawart(1, 3, -4);\n"));
    Compile(folder, "OVER.PAS");
  }
}

// Two units in one program: each keeps its own screens, which it names
// alike inside, and its own fields.
TEST(Unit, TwoUnitsInOneProgramEachDrawTheirOwn) {
  ScratchFolder folder;
  folder.Write("FIRST.TXT", "First @USER@\r\n");
  folder.Write("SECOND.ANS", "\x1b[1;37;41mSecond @USER@\x1b[0m\r\n");
  Velk(folder, {"--unit", "FIRST.TXT", "112"});
  Velk(folder, {"--unit", "--ansi", "SECOND.ANS"});
  folder.Write("OVER.PAS", ProgramOver({"first", "second"},
                                       "  drawfirst(1, 2, 2);\n  drawsecond(1, 4, 2);\n"
                                       "  writefield(first_user, 2, 2, 'one');\n"
                                       "  writefield(second_user, 4, 2, 'two');\n"));
  Compile(folder, "OVER.PAS");
  EXPECT_EQ(
      Differences(ShownBy(folder, "OVER"), Drawn(Dot, {{2, 2, "First one   ", Pc(Black, LightGrey)},
                                                       {4, 2, "Second two   ", Pc(White, Red)}})),
      "");
}

// The example as its README section has a user build it: its unit, then
// the program, which draws the box where it wants it and greets the
// caller; in each of fpc's modes, the unit's interface compiles and means
// the same, however long the mode's integers and strings are.
TEST(Unit, TheExampleDoorGreetsTheCallerInEachModeOfFpc) {
  const fs::path examples = fs::path(VELK_SOURCE_DIR) / "examples";
  // What the box looks like: the program of its own screen, moved to
  // where the door draws it, on a screen cleared as the door clears it.
  Cells box;
  {
    ScratchFolder folder;
    fs::copy_file(examples / "WELCOME.ANS", folder.Path() / "WELCOME.ANS");
    Velk(folder, {"--ansi", "WELCOME.ANS"});
    Compile(folder, "WELCOME.TP");
    const std::vector<Cells> program =
        ProgramScreens(folder, "WELCOME", ControlledEnvironment({"LANG=C.UTF-8"}), 1);
    ASSERT_EQ(program.size(), 1u);
    box = Placed(program[0], Drawn({" ", Pc(LightGrey, Black)}, {}), {1, 7, 18});
  }
  // The fields' cells, which the program's screen shows as placeholders.
  const std::vector<DrawnText> fields = {
      {9, 28, "Ada" + std::string(21, ' '), Pc(Yellow, Blue)},
      {10, 41, "42    ", Pc(LightCyan, Blue)},
  };
  for (const DrawnText& field : fields)
    for (std::size_t at = 0; at < field.Text.size(); ++at)
      box[static_cast<std::size_t>(field.Row - 1)]
         [static_cast<std::size_t>(field.Column - 1) + at] = {std::string(1, field.Text[at]),
                                                              field.Look};

  for (const char* mode : {"tp", "fpc", "objfpc", "delphi"}) {
    SCOPED_TRACE(mode);
    ScratchFolder folder;
    for (const char* file : {"WELCOME.ANS", "DOOR.PAS"})
      fs::copy_file(examples / file, folder.Path() / file);
    Velk(folder, {"--unit", "--ansi", "WELCOME.ANS"});
    Compile(folder, "DOOR.PAS", mode);
    EXPECT_EQ(Differences(ShownBy(folder, "DOOR", {"Ada", "42"}), box), "");
  }
}

}  // namespace
