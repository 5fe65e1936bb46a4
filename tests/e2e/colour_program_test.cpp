// A colour screen as a user meets it: ANSI art with iCE colours goes
// through velk --ansi, Free Pascal compiles the program without a remark,
// and on a real terminal emulator every cell of each screen shows its
// character in the colours a PC gave it, the undrawn ones light grey on
// black whatever the terminal's own colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "converter/colour/canvas.h"
#include "tests/e2e/generated_program.h"
#include "tests/e2e/terminal_screen.h"
#include "tests/e2e/vga_colours.h"
#include "tests/e2e/workbench.h"
#include "tests/support/colour_program_text.h"
#include "tests/support/process.h"
#include "tests/support/sauce_record_bytes.h"

namespace {

// PC colour numbers.
constexpr int Black = 0, Blue = 1, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
              DarkGrey = 8, LightCyan = 11, LightRed = 12, Yellow = 14, White = 15;

CellLook Pc(int foreground, int background, bool blink = false) {
  return {.Foreground = PaletteIndices[foreground],
          .Background = PaletteIndices[background],
          .Blink = blink};
}

// A text drawn from a cell on, every character in one look.
struct DrawnText {
  int Row;
  int Column;
  std::string Text;  // as the terminal shows it, in UTF-8
  CellLook Look;
};

std::string Art() {
  std::string art =
      "\x1b[0;1;33;44mYellow on blue\x1b[0m\r\n"
      // Blink under iCE is a bright background: white, not blinking grey.
      "\x1b[5;31;47mRed on white\x1b[0m and \x1b[5;1;36;40mcyan on dark grey\x1b[0m\r\n"
      "\x1b[7mreverse\x1b[0m\r\n"
      "\x1b[1;36m\xc9\xcd\xbb\x1b[0m\r\n"
      "\r\n"
      "\x1b[6C\x1b[1;30;45mX\x1b[0m\r\n";
  // Row 26 is the first of the second screen.
  for (int row = 7; row <= 25; ++row) art += "\r\n";
  art += "\x1b[35mScreen two\x1b[0m\r\n";
  // A SAUCE record of ANSI art 80 columns wide that asks for iCE colours.
  return art + SauceAfterArt({.DataType = 1,
                              .FileType = 1,
                              .Width = 80,
                              .Flags = 1,
                              .FileSize = static_cast<std::uint32_t>(art.size())});
}

const std::vector<std::vector<DrawnText>> Screens = {
    {
        {1, 1, "Yellow on blue", Pc(Yellow, Blue)},
        {2, 1, "Red on white", Pc(Red, White)},
        {2, 13, " and ", Pc(LightGrey, Black)},
        {2, 18, "cyan on dark grey", Pc(LightCyan, DarkGrey)},
        {3, 1, "reverse", Pc(Black, LightGrey)},
        {4, 1, "╔═╗", Pc(LightCyan, Black)},
        {6, 7, "X", Pc(DarkGrey, Magenta)},
    },
    {
        {1, 1, "Screen two", Pc(Magenta, Black)},
    },
};

// Every cell that differs from the screen: the texts given, and a blank in
// light grey on black everywhere else.
std::vector<std::string> Differences(const TerminalScreen& terminal,
                                     const std::vector<DrawnText>& texts,
                                     CellLook blank = Pc(LightGrey, Black)) {
  std::vector<std::vector<ScreenCell>> expected(
      TerminalRows, std::vector<ScreenCell>(TerminalColumns, {" ", blank}));
  for (const DrawnText& text : texts) {
    int column = text.Column;
    // One character of the text for each cell: a UTF-8 lead byte and what
    // follows it.
    for (std::size_t at = 0; at < text.Text.size(); ++column) {
      std::size_t length = 1;
      while (at + length < text.Text.size() && (text.Text[at + length] & 0xC0) == 0x80) ++length;
      expected[static_cast<std::size_t>(text.Row - 1)][static_cast<std::size_t>(column - 1)] = {
          text.Text.substr(at, length), text.Look};
      at += length;
    }
  }
  std::vector<std::string> found;
  for (int row = 1; row <= TerminalRows; ++row) {
    for (int column = 1; column <= TerminalColumns; ++column) {
      const ScreenCell& want =
          expected[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
      const ScreenCell seen = terminal.Cell(row, column);
      if (seen.Character == want.Character && seen.Look == want.Look) continue;
      std::ostringstream difference;
      difference << "row " << row << ", column " << column << ": expected '" << want.Character
                 << "' " << want.Look << ", saw '" << seen.Character << "' " << seen.Look;
      found.push_back(difference.str());
    }
  }
  return found;
}

std::string FirstOf(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t index = 0; index < lines.size() && index < 12; ++index)
    text += lines[index] + "\n";
  return text;
}

TEST(ColourProgram, ShowsEachScreenInTheColoursOfTheArtWithIceBrightBackgrounds) {
  ScratchFolder folder;
  folder.Write("ART.ANS", Art());
  {
    TerminalScreen conversion;
    conversion.Start({VELK_PATH, "--ansi", "ART.ANS"}, ControlledEnvironment(), folder.Path());
    ASSERT_EQ(conversion.WaitForExit(), 0) << conversion.Dump();
  }
  const FinishedProcess compiled = CompilePascal(folder, "ART.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output << "\n" << folder.Read("ART.TP");
  EXPECT_EQ(CompilerRemarks(compiled.Output), "");

  TerminalScreen terminal;
  terminal.Start({(folder.Path() / "ART").string()}, ControlledEnvironment({"LANG=C.UTF-8"}),
                 folder.Path());
  for (std::size_t screen = 0; screen < Screens.size(); ++screen) {
    SCOPED_TRACE("screen " + std::to_string(screen + 1));
    terminal.WaitUntil([&] { return Differences(terminal, Screens[screen]).empty(); });
    const std::vector<std::string> differences = Differences(terminal, Screens[screen]);
    ASSERT_TRUE(differences.empty()) << FirstOf(differences) << terminal.Dump();
    terminal.Type("\r");
  }
  ASSERT_EQ(terminal.WaitForExit(), 0) << terminal.Dump();
  // The terminal's own colours are back for whatever comes next.
  EXPECT_EQ(terminal.Pen(), CellLook{});
}

// Art in colours beyond the sixteen, in each form: on a terminal with
// 24-bit colour each cell shows its colours as they are, and after the
// window is resized too, where only the unit's copy of the screen holds
// them; on one of sixteen colours, the nearest of those, with iCE colours
// switched on from where the art asks for them.
TEST(ColourProgram, ShowsColoursBeyondTheSixteenAsTheyAreWithTwentyFourBits) {
  std::string art =
      "\x1b[38;2;255;128;0mOrange\x1b[0m\r\n"
      "\x1b[48;5;21m\x1b[38;5;226mYellow on blue\x1b[0m\r\n"
      "\x1b[38:2::10:200:90mgreen\x1b[0m\r\n"
      "\x1b[?33h\x1b[5;41mbright red\x1b[0m\r\n"
      "\x1b[48;2;16;32;48m\x1b[K\x1b[0m\r\n";
  for (int row = 6; row < 22; ++row) art += "\r\n";
  art += "\x1b[1;200;100;50tbelow the fold\x1b[0m\r\n";
  ScratchFolder folder;
  folder.Write("OWN.ANS", art);
  const FinishedProcess conversion =
      RunToEnd({VELK_PATH, "--ansi", "OWN.ANS"}, ControlledEnvironment(), folder.Path());
  ASSERT_EQ(conversion.Status, 0) << conversion.Output;
  const FinishedProcess compiled = CompilePascal(folder, "OWN.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output << "\n" << folder.Read("OWN.TP");
  EXPECT_EQ(CompilerRemarks(compiled.Output), "");

  const auto own = [](int red, int green, int blue) { return DirectColor(red, green, blue); };
  const std::vector<DrawnText> exact = {
      {1, 1, "Orange", {.Foreground = own(255, 128, 0), .Background = Vga(Black)}},
      {2, 1, "Yellow on blue", {.Foreground = own(255, 255, 0), .Background = own(0, 0, 255)}},
      {3, 1, "green", {.Foreground = own(10, 200, 90), .Background = Vga(Black)}},
      {4, 1, "bright red", {.Foreground = Vga(LightGrey), .Background = Vga(LightRed)}},
      {5, 1, std::string(80, ' '), {.Foreground = Vga(LightGrey), .Background = own(16, 32, 48)}},
      {22, 1, "below the fold", {.Foreground = own(200, 100, 50), .Background = Vga(Black)}},
  };
  const std::vector<DrawnText> nearest = {
      {1, 1, "Orange", Pc(Brown, Black)},
      {2, 1, "Yellow on blue", Pc(Yellow, Blue)},
      {3, 1, "green", Pc(Cyan, Black)},
      {4, 1, "bright red", Pc(LightGrey, LightRed)},
      {22, 1, "below the fold", Pc(Brown, Black)},
  };
  struct Run {
    std::string Colorterm;
    const std::vector<DrawnText>& Texts;
    CellLook Blank;
  };
  for (const Run& run : {Run{"COLORTERM=truecolor", exact, {Vga(LightGrey), Vga(Black)}},
                         Run{"COLORTERM", nearest, Pc(LightGrey, Black)}}) {
    SCOPED_TRACE(run.Colorterm);
    TerminalScreen terminal;
    terminal.Start({(folder.Path() / "OWN").string()},
                   ControlledEnvironment({"LANG=C.UTF-8", run.Colorterm}), folder.Path());
    terminal.WaitUntil([&] { return Differences(terminal, run.Texts, run.Blank).empty(); });
    ASSERT_EQ(FirstOf(Differences(terminal, run.Texts, run.Blank)), "") << terminal.Dump();
    // Rows 21 to 25 leave the window and come back from the copy alone.
    terminal.Resize(20, 80);
    terminal.Resize(25, 80);
    terminal.WaitUntil([&] { return Differences(terminal, run.Texts, run.Blank).empty(); });
    ASSERT_EQ(FirstOf(Differences(terminal, run.Texts, run.Blank)), "") << terminal.Dump();
    terminal.Type("\r");
    ASSERT_EQ(terminal.WaitForExit(), 0) << terminal.Dump();
  }
}

// The most a canvas holds, at its worst for the compiler: a screen dump of
// 100000 rows, every cell in an attribute of its own, most of them control
// codes that the program writes as #nn. It compiles, without a remark.
TEST(ColourProgram, TheTallestCanvasAtItsWorstCompiles) {
  std::string dump;
  for (std::size_t cell = 0; cell < 100000 * 80; ++cell) {
    dump += cell % 4 == 3 ? static_cast<char>('A' + cell % 26) : static_cast<char>(1 + cell % 31);
    dump += static_cast<char>(1 + cell % 255);
  }
  ScratchFolder folder;
  folder.Write("TALL.BIN", dump);
  // In a session of its own, without a terminal: the point is the program,
  // and 16 MB of cells take a sanitizer's build far longer than a terminal
  // test's patience.
  const FinishedProcess conversion =
      RunToEnd({VELK_PATH, "--bin", "TALL.BIN"}, ControlledEnvironment(), folder.Path(),
               {.InChild = [] { ::setsid(); }, .Patience = std::chrono::minutes(5)});
  ASSERT_FALSE(conversion.Hung);
  ASSERT_EQ(conversion.Status, 0) << conversion.Output;
  const std::string program = folder.Read("TALL.TP");
  EXPECT_NE(program.find("  drawcolourscreen(screencells4000);"), std::string::npos);
  const FinishedProcess compiled = CompilePascal(folder, "TALL.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output;
  EXPECT_EQ(CompilerRemarks(compiled.Output), "");
}

// The same canvas with every cell in a foreground and a background of its
// own, none the VGA's, each unlike its neighbours': both constants of
// every screen at their longest. Drawn here rather than read from art, as
// 100000 rows of it are some 300 MB of escape sequences.
TEST(ColourProgram, TheTallestCanvasInColoursOfItsOwnCompiles) {
  Canvas canvas;
  for (std::size_t cell = 0; cell < 100000 * Canvas::Columns; ++cell) {
    const auto primary = [&](std::size_t step) {
      return static_cast<std::uint8_t>(1 + cell * step % 253);
    };
    canvas.Put(cell / Canvas::Columns, cell % Canvas::Columns,
               Cell{static_cast<std::uint8_t>(cell % 4 == 3 ? 'A' + cell % 26 : 1 + cell % 31),
                    static_cast<std::uint8_t>(1 + cell % 255)},
               CellColours{Rgb{primary(7), primary(11), primary(13)},
                           Rgb{primary(17), primary(19), primary(23)}});
  }
  ScratchFolder folder;
  folder.Write("TALL.TP", ColourProgramText(canvas, "TALL"));
  const std::string program = folder.Read("TALL.TP");
  EXPECT_NE(program.find("  drawdirectcolourscreen(screencells4000, screencolours4000);"),
            std::string::npos);
  const FinishedProcess compiled = CompilePascal(folder, "TALL.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output;
  EXPECT_EQ(CompilerRemarks(compiled.Output), "");
}

}  // namespace
