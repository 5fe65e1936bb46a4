// The unit as a program of the user's is written against it: its names,
// the field's typed constant, a screen's constant with the field drawn
// blank, and the procedure that draws the screens with their colours.
#include "converter/unit/screen_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/unit/text_screens.h"
#include "tests/support/colour_program_text.h"

namespace {

std::string UnitOf(std::string_view input, std::string_view baseName) {
  TextScreens screens(31);
  screens.Read(input);
  screens.Finish();
  ProgramText output;
  const auto screenAt = [&](std::size_t index) { return screens.Screens()[index]; };
  // Handed on at every screen, which changes nothing of what is written.
  WriteScreenUnit(baseName, screens.Screens().size(), screenAt, {}, 1, output);
  return output.Finish();
}

// The colours of cells drawn in attribute 31.
std::string Colours(int cells) {
  std::string colours;
  for (int cell = 0; cell < cells; ++cell) colours += "1F";
  return colours;
}

// The rows of a screen that draw nothing, the last one ending the screen.
void AddEmptyRows(int count, std::vector<std::string>& lines) {
  for (int row = 0; row < count; ++row)
    lines.push_back(row + 1 == count ? "    (text: ''; colours: ''));"
                                     : "    (text: ''; colours: ''),");
}

TEST(ScreenUnit, ATextScreensUnitNamesItsScreensAndFields) {
  std::vector<std::string> lines = {
      "unit Menu;",
      "",
      "{ Screens to draw in a program of your own: draw<unit>(screen, row, column)",
      "  draws screen 1 to <unit>screens with its top left cell at row and column",
      "  of the terminal, and writefield(<unit>_<field>, row, column, text) writes",
      "  text into that field of the screen drawn there. }",
      "",
      "interface",
      "",
      "uses",
      "  tpcrt;",
      "",
      "const",
      "  menuscreens = 2;",
      "",
      "procedure drawmenu(screen, row, column: integer);",
      "",
      "const",
      "  menu_user: fieldplace = (screen: 1; row: 1; column: 4; width: 7; attribute: 31);",
      "  menu_user_2: fieldplace = (screen: 2; row: 1; column: 1; width: 6; attribute: 31);",
      "",
      "implementation",
      "",
      "(* Each screen: 25 rows, each row its characters and a colour for each of",
      "   them, the attribute in two hexadecimal digits, or .. where nothing is",
      "   drawn. *)",
      "const",
      "  screencells1: colourscreen = (",
      // The placeholder's eight cells are blank, in the field's attribute.
      "    (text: 'Hi" + std::string(9, ' ') + "it''s'; colours: '" + Colours(15) + "'),",
      "    (text: '  x'; colours: '....1F'),",
  };
  AddEmptyRows(23, lines);
  lines.insert(lines.end(), {"", "  screencells2: colourscreen = (",
                             "    (text: '      '; colours: '" + Colours(6) + "'),"});
  AddEmptyRows(24, lines);
  lines.insert(
      lines.end(),
      {"", "procedure drawmenu(screen, row, column: integer);", "begin", "  case screen of",
       "    1: drawcolourscreenat(screencells1, row, column);",
       "    2: drawcolourscreenat(screencells2, row, column);", "  end;", "end;", "", "end."});
  std::string expected;
  for (const std::string& line : lines) expected += line + "\r\n";

  std::string input = "Hi @USER:7@it's\r\n  x\r\n";
  for (int row = 3; row <= 25; ++row) input += "\r\n";
  input += "@User@\r\n";
  EXPECT_EQ(UnitOf(input, "Menu"), expected);
}

// A colour screen's own colours and iCE colours are set where a screen is
// drawn, as its program sets them before it draws; a unit of no screen
// draws nothing.
TEST(ScreenUnit, TheProcedureSetsTheScreensColoursAndDrawsOnlyScreensThatAreThere) {
  Palette palette{};
  palette[1] = {1, 2, 3};
  ProgramText output;
  const auto noScreen = [](std::size_t) { return DrawnScreen{}; };
  WriteScreenUnit("ART", 0, noScreen, {true, palette}, 1 << 20, output);
  const std::string unit = output.Finish();
  const std::string body =
      "procedure drawart(screen, row, column: integer);\r\n"
      "begin\r\n"
      "  setpalette(0, 0, 0, 0);\r\n"
      "  setpalette(1, 1, 2, 3);\r\n";
  EXPECT_NE(unit.find(body), std::string::npos) << unit;
  EXPECT_NE(unit.find("  setpalette(15, 0, 0, 0);\r\n  brightbackground;\r\nend;\r\n\r\nend.\r\n"),
            std::string::npos)
      << unit;
  EXPECT_NE(unit.find("  artscreens = 0;\r\n"), std::string::npos);
  EXPECT_EQ(unit.find("case"), std::string::npos);
  EXPECT_EQ(unit.find("screencells"), std::string::npos);
}

}  // namespace
