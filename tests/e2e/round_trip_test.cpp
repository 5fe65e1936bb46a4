// What you convert is what you see: screens of text go through velk, the
// program it writes is compiled with Free Pascal against our tpcrt unit and
// run on a real terminal emulator, and every screen it draws must equal its
// input cell for cell.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/terminal_screen.h"
#include "tests/e2e/workbench.h"

namespace {

// One input screen, as the rows of its text file; rows past the last one
// given are blank.
using InputScreen = std::vector<std::string>;

const std::string FullWidth =
    "+------------------------------------------------------------------------------+";
const std::string EndsAtColumn80 = std::string(58, ' ') + "right edge, column 80";

const std::vector<InputScreen> Screens = {
    {
        FullWidth,
        "  It's a 'quoted' word, and \"double\" ones",
        "",
        "     trailing blanks follow   ",
        "     ",  // blanks alone: nothing of them is drawn
        "",
        "Column 1",
        "",
        "",
        EndsAtColumn80,
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "Row 25, the last one" + std::string(60, ' '),
    },
    {
        "                             Second screen",
        "''",
        "",
        "   several   blanks   inside",
        "Another full line follows, then a gap, then the last line of this screen",
        FullWidth,
        "",
        "",
        "",
        "",
        "",
        "  The end of screen two  ",
    },
    {
        "Third and last",
    },
};

// Each screen's rows with line ends; the blank rows after the last text of
// a screen carry the next screen's first line past row 25.
std::string InputFile() {
  std::string file;
  for (std::size_t screen = 0; screen < Screens.size(); ++screen) {
    const std::size_t rows = screen + 1 < Screens.size() ? TerminalRows : Screens[screen].size();
    for (std::size_t row = 0; row < rows; ++row)
      file += (row < Screens[screen].size() ? Screens[screen][row] : "") + "\r\n";
  }
  return file;
}

// Differences between what the terminal shows and the input screen, where
// a row's text from its first non-blank character on is drawn in the look
// of the attribute and every other cell is a blank in the default colours.
std::vector<std::string> Differences(const TerminalScreen& terminal, const InputScreen& input,
                                     const CellLook& drawn) {
  std::vector<std::string> found;
  for (int row = 1; row <= TerminalRows; ++row) {
    const std::string text = static_cast<std::size_t>(row) <= input.size()
                                 ? input[static_cast<std::size_t>(row - 1)]
                                 : "";
    const std::size_t first = text.find_first_not_of(' ');
    for (int column = 1; column <= TerminalColumns; ++column) {
      const std::size_t index = static_cast<std::size_t>(column - 1);
      const bool written = first != std::string::npos && index >= first && index < text.size();
      const std::string character = written ? std::string(1, text[index]) : " ";
      const CellLook look = written ? drawn : CellLook{};
      const ScreenCell cell = terminal.Cell(row, column);
      if (cell.Character != character || cell.Look != look) {
        std::ostringstream difference;
        difference << "row " << row << ", column " << column << ": expected '" << character << "' "
                   << look << ", saw '" << cell.Character << "' " << cell.Look;
        found.push_back(difference.str());
      }
    }
  }
  return found;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t most = 12) {
  std::string text;
  for (std::size_t index = 0; index < lines.size() && index < most; ++index)
    text += lines[index] + "\n";
  if (lines.size() > most) text += "... and " + std::to_string(lines.size() - most) + " more\n";
  return text;
}

struct AttributeCase {
  std::string Name;
  std::string Attribute;  // as typed on velk's command line
  CellLook Look;          // how a terminal shows it
  friend void PrintTo(const AttributeCase& row, std::ostream* out) { *out << row.Name; }
};

class RoundTrip : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(RoundTrip, EveryScreenShowsAsItsInputCellForCell) {
  const AttributeCase& attribute = GetParam();
  ScratchFolder folder;
  folder.Write("SCREENS.TXT", InputFile());
  {
    TerminalScreen conversion;
    conversion.Start({VELK_PATH, "SCREENS.TXT", attribute.Attribute}, ControlledEnvironment(),
                     folder.Path());
    ASSERT_EQ(conversion.WaitForExit(), 0) << conversion.Dump();
  }
  FinishedProcess compiled = CompilePascal(folder, "SCREENS.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output << "\n" << folder.Read("SCREENS.TP");

  TerminalScreen terminal;
  terminal.Start({(folder.Path() / "SCREENS").string()}, ControlledEnvironment(), folder.Path());
  for (std::size_t screen = 0; screen < Screens.size(); ++screen) {
    SCOPED_TRACE("screen " + std::to_string(screen + 1));
    terminal.WaitUntil(
        [&] { return Differences(terminal, Screens[screen], attribute.Look).empty(); });
    const std::vector<std::string> differences =
        Differences(terminal, Screens[screen], attribute.Look);
    ASSERT_TRUE(differences.empty()) << Joined(differences) << terminal.Dump();
    EXPECT_FALSE(terminal.Cursor().Visible);
    terminal.Type("\r");
  }

  ASSERT_EQ(terminal.WaitForExit(), 0) << terminal.Dump();
  EXPECT_TRUE(Differences(terminal, {}, attribute.Look).empty()) << terminal.Dump();
  EXPECT_TRUE(terminal.Cursor().Visible);
  EXPECT_EQ(terminal.Cursor().Row, 1);
  EXPECT_EQ(terminal.Cursor().Column, 1);
}

// Free Pascal compiles no block of more than some 15,600 call lines, so a
// program just past that draws its screens from procedures, and compiles.
TEST(RoundTrip, ProgramJustPastOneBlockCompiles) {
  std::string input;
  for (int line = 0; line < 15600; ++line) input += "Line " + std::to_string(line) + "\r\n";
  ScratchFolder folder;
  folder.Write("LONG.TXT", input);
  {
    TerminalScreen conversion;
    conversion.Start({VELK_PATH, "LONG.TXT"}, ControlledEnvironment(), folder.Path());
    ASSERT_EQ(conversion.WaitForExit(), 0) << conversion.Dump();
  }
  const std::string program = folder.Read("LONG.TP");
  EXPECT_NE(program.find("\r\nprocedure drawscreens2;\r\n"), std::string::npos);
  const FinishedProcess compiled = CompilePascal(folder, "LONG.TP");
  EXPECT_EQ(compiled.Status, 0) << compiled.Output;
}

// Palette indices: PC blue shows as ANSI 4, PC red as 1, PC brown as 3;
// a bright PC colour is its ANSI colour plus 8.
INSTANTIATE_TEST_SUITE_P(
    Attributes, RoundTrip,
    ::testing::Values(
        AttributeCase{"BrightWhiteOnBlue", "31", {.Foreground = 15, .Background = 4}},
        AttributeCase{"BlackOnLightGrey", "$70", {.Foreground = 0, .Background = 7}},
        AttributeCase{
            "BlinkingYellowOnRed", "206", {.Foreground = 11, .Background = 1, .Blink = true}},
        AttributeCase{"BrightGreenOnBlack", "10", {.Foreground = 10, .Background = 0}},
        AttributeCase{"CyanOnMagenta", "$53", {.Foreground = 6, .Background = 5}}),
    [](const auto& testInfo) { return testInfo.param.Name; });

}  // namespace
