// A generated program on terminals that are not a PC's screen: windows of
// other sizes, resized while the program waits, a stop with Ctrl-Z and fg,
// and the colours a VGA showed. What a 25x80 terminal shows of the program
// is the screen as video memory held it; every other terminal must show
// the top left corner of that, and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "tests/e2e/generated_program.h"
#include "tests/e2e/terminal_screen.h"
#include "tests/e2e/vga_colours.h"

namespace {

// Two screens: the first fills row 1 to row 25, with a frame, text past
// column 40 and a last row; Enter shows the second.
std::string TwoScreens() {
  std::string file;
  file += "First screen, row one\r\n";
  file += "\r\n";
  file +=
      "                    \xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd"
      "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb\r\n";
  file += "                    \xba   1.  Enter the orders  \xba\xb1\r\n";
  file +=
      "                    \xc8\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd"
      "\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbc\xb1\r\n";
  for (int row = 6; row <= 23; ++row)
    file += "Row " + std::to_string(row) + " goes on to column eighty, far past forty: " +
            std::string(static_cast<std::size_t>(row), '.') + "\r\n";
  file += "       Row 24, the last of a window of 24 rows\r\n";
  file += "Row 25: Press Enter for the next screen, at the bottom of a PC's screen, wide\r\n";
  file += "The second screen\r\n";
  return file;
}

class ProgramOnTerminals : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Folder = std::make_unique<ScratchFolder>();
    Folder->Write("SCREENS.TXT", TwoScreens());
    Program =
        std::make_unique<GeneratedProgram>(ConvertAndCompile(VELK_PATH, *Folder, "SCREENS", "31"));
  }
  static void TearDownTestSuite() {
    Program.reset();
    Folder.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(Program->Built) << Program->Failure;
    // The first screen as a 25x80 terminal shows it: the copy itself.
    Start(reference_);
    ASSERT_TRUE(reference_.WaitForText(25, 1, "Row 25: Press Enter")) << reference_.Dump();
  }

  static void Start(TerminalScreen& terminal, bool asAJob = false) {
    const auto environment = ControlledEnvironment({"LANG=C.UTF-8"});
    if (asAJob) {
      terminal.StartAsAJob({Program->Path.string()}, environment, Folder->Path());
    } else {
      terminal.Start({Program->Path.string()}, environment, Folder->Path());
    }
  }

  // Empty when the rows and columns given show what the reference shows
  // there, character and look; else the first cell that differs.
  std::string Difference(const TerminalScreen& seen, int rows, int columns) const {
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        const ScreenCell expected = reference_.Cell(row, column);
        const ScreenCell cell = seen.Cell(row, column);
        if (cell.Character == expected.Character && cell.Look == expected.Look) continue;
        std::ostringstream difference;
        difference << "row " << row << ", column " << column << ": expected '" << expected.Character
                   << "' " << expected.Look << ", saw '" << cell.Character << "' " << cell.Look
                   << "\n"
                   << seen.Dump();
        return difference.str();
      }
    }
    return {};
  }

  // Waits until the rows and columns given show the reference's.
  void ExpectCorner(TerminalScreen& seen, int rows, int columns) const {
    seen.WaitUntil([&] { return Difference(seen, rows, columns).empty(); });
    EXPECT_EQ(Difference(seen, rows, columns), "");
  }

  // Enter shows the second screen and a second Enter ends the program: no
  // screen was skipped.
  static void ExpectTheSecondScreenThenTheEnd(TerminalScreen& terminal) {
    terminal.Type("\r");
    EXPECT_TRUE(terminal.WaitForText(1, 1, "The second screen")) << terminal.Dump();
    terminal.Type("\r");
    EXPECT_EQ(terminal.WaitForExit(), 0) << terminal.Dump();
  }

  static std::unique_ptr<ScratchFolder> Folder;
  static std::unique_ptr<GeneratedProgram> Program;
  TerminalScreen reference_;
};

std::unique_ptr<ScratchFolder> ProgramOnTerminals::Folder;
std::unique_ptr<GeneratedProgram> ProgramOnTerminals::Program;

// A row past the window's last drawn over its last row, or a cell past its
// last column wrapped onto the next, shows as a cell unlike the reference's;
// a scroll moves every row.
TEST_F(ProgramOnTerminals, ASmallerWindowShowsWhatFitsAndNothingElse) {
  struct Size {
    int Rows;
    int Columns;
  };
  for (const Size size : {Size{24, 80}, Size{10, 40}}) {
    SCOPED_TRACE(std::to_string(size.Rows) + "x" + std::to_string(size.Columns));
    TerminalScreen window(size.Rows, size.Columns);
    Start(window);
    ASSERT_TRUE(window.WaitForText(1, 1, "First screen, row one")) << window.Dump();
    ExpectCorner(window, size.Rows, size.Columns);
    ExpectTheSecondScreenThenTheEnd(window);
  }
}

TEST_F(ProgramOnTerminals, AResizedWindowIsDrawnAgainFromTheScreen) {
  TerminalScreen window;
  Start(window);
  ExpectCorner(window, 25, 80);

  window.Resize(20, 60);
  ExpectCorner(window, 20, 60);
  // What the smaller window lost comes back from the program's copy.
  window.Resize(25, 80);
  ExpectCorner(window, 25, 80);
  EXPECT_FALSE(window.Cursor().Visible);

  ExpectTheSecondScreenThenTheEnd(window);
}

// Twice, since the first stop must leave Ctrl-Z working as it found it;
// once in readln on the terminal, and once in a read of input from a pipe,
// where the unit's handler, not readln's wait, takes the stop.
TEST_F(ProgramOnTerminals, CtrlZGivesTheTerminalBackAndFgDrawsTheScreenAgain) {
  for (const bool inputFromAPipe : {false, true}) {
    SCOPED_TRACE(inputFromAPipe ? "input from a pipe" : "input from the terminal");
    ScratchFolder pipeFolder;
    const std::string pipePath = (pipeFolder.Path() / "keys").string();
    ASSERT_EQ(mkfifo(pipePath.c_str(), 0600), 0);
    // Read and write, so that neither side's open waits for the other.
    const int keys = open(pipePath.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(keys, 0);

    TerminalScreen window;
    if (inputFromAPipe) {
      window.StartAsAJob({"/bin/sh", "-c", "exec \"$0\" <\"$1\"", Program->Path.string(), pipePath},
                         ControlledEnvironment({"LANG=C.UTF-8"}), Folder->Path());
    } else {
      Start(window, true);
    }
    ExpectCorner(window, 25, 80);
    ASSERT_FALSE(window.Cursor().Visible);

    for (int stop = 1; stop <= 2; ++stop) {
      SCOPED_TRACE("Ctrl-Z number " + std::to_string(stop));
      window.Type("\x1a");
      window.WaitUntil([&] {
        return window.JobStopped() && window.Cursor().Visible && window.Pen() == CellLook{};
      });
      ASSERT_TRUE(window.JobStopped()) << window.Dump();
      EXPECT_TRUE(window.Cursor().Visible);
      EXPECT_EQ(window.Pen(), CellLook{});
      // The shell has the terminal meanwhile, and clears it.
      window.Draw("\x1b[H\x1b[2J$ ");

      window.ContinueJob();
      ExpectCorner(window, 25, 80);
      EXPECT_TRUE(window.WaitUntil([&] { return !window.Cursor().Visible; }));
      EXPECT_FALSE(window.JobStopped());
    }

    if (inputFromAPipe) {
      ASSERT_EQ(write(keys, "\n\n", 2), 2);
      EXPECT_EQ(window.WaitForExit(), 0) << window.Dump();
    } else {
      ExpectTheSecondScreenThenTheEnd(window);
    }
    close(keys);
  }
}

// A continue that comes while the stop is still being made must win: one
// that is lost leaves the program stopped for good. The gap between the two
// grows with each try, so that the continue lands before the stop's
// handler, inside it, and after the stop.
TEST_F(ProgramOnTerminals, AStopAndAContinueAtOnceLeaveItRunning) {
  TerminalScreen window;
  Start(window, true);
  ExpectCorner(window, 25, 80);

  for (int attempt = 0; attempt < 60; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    window.Draw("\x1b[H\x1b[2J$ ");
    const auto gap = std::chrono::microseconds(attempt * 2);
    window.SignalJob(SIGTSTP);
    // Busy, not asleep: a sleep would add the scheduler's own delay.
    for (const auto start = std::chrono::steady_clock::now();
         std::chrono::steady_clock::now() - start < gap;) {
    }
    window.SignalJob(SIGCONT);
    // Running again, and the screen drawn as it was.
    ExpectCorner(window, 25, 80);
    ASSERT_FALSE(window.JobStopped()) << window.Dump();
    ASSERT_TRUE(window.WaitUntil([&] { return !window.Cursor().Visible; })) << window.Dump();
  }

  ExpectTheSecondScreenThenTheEnd(window);
}

// On a window larger than a PC's screen the screen sits in its top left
// corner, and nothing is drawn past it: not text that goes on past the
// last cell, nor, when the window is resized, anything from past the 25
// rows the program keeps.
TEST(ProgramOnALargerWindow, ShowsThePcScreenInItsCornerAndNothingPastIt) {
  ScratchFolder folder;
  folder.Write("LAST.TP", "program LAST;\r\nuses\r\n  tpcrt;\r\nBEGIN\r\n  fastwrite('" +
                              std::string(90, 'z') +
                              "', 25, 1, 112);\r\n  fastwrite('Top left', 1, 1, 31);\r\n"
                              "  readln\r\nEND.\r\n");
  const FinishedProcess compiled = CompilePascal(folder, "LAST.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output;

  const auto expectThePcScreenAlone = [](const TerminalScreen& window, int rows, int columns) {
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        const ScreenCell cell = window.Cell(row, column);
        std::string expected = " ";
        if (row == 1 && column <= 8) expected = std::string(1, "Top left"[column - 1]);
        if (row == 25 && column <= 80) expected = "z";
        ASSERT_EQ(cell.Character, expected) << "row " << row << ", column " << column << "\n"
                                            << window.Dump();
        if (row > 25 || column > 80) {
          ASSERT_EQ(cell.Look, CellLook{}) << "row " << row << ", column " << column;
        }
      }
    }
  };

  TerminalScreen window(40, 100);
  window.Start({(folder.Path() / "LAST").string()}, ControlledEnvironment({"LANG=C.UTF-8"}),
               folder.Path());
  ASSERT_TRUE(window.WaitForText(1, 1, "Top left")) << window.Dump();
  expectThePcScreenAlone(window, 40, 100);

  // Cleared here, so that what shows next is the program's drawing again.
  for (const auto& [rows, columns] : {std::pair{30, 90}, std::pair{40, 100}}) {
    SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(columns));
    window.Draw("\x1b[H\x1b[2J");
    window.Resize(rows, columns);
    ASSERT_TRUE(window.WaitForText(1, 1, "Top left")) << window.Dump();
    ASSERT_TRUE(window.WaitForText(25, 1, std::string(80, 'z'))) << window.Dump();
    expectThePcScreenAlone(window, rows, columns);
  }
  window.Type("\r");
  EXPECT_EQ(window.WaitForExit(), 0) << window.Dump();
  expectThePcScreenAlone(window, 40, 100);
}

// A blank screen in an attribute leaves the cursor home, as clrscr does:
// what the user types at the wait is echoed on row 1, not in the last cell,
// where it would make the screen scroll.
TEST(ProgramBlankScreen, LeavesTheCursorHomeForWhatIsTypedAtTheWait) {
  ScratchFolder folder;
  folder.Write("BLANK.TP",
               "program BLANK;\r\nuses\r\n  tpcrt;\r\nBEGIN\r\n  blankscreen(31);\r\n"
               "  readln\r\nEND.\r\n");
  const FinishedProcess compiled = CompilePascal(folder, "BLANK.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output;
  TerminalScreen terminal;
  terminal.Start({(folder.Path() / "BLANK").string()}, ControlledEnvironment({"LANG=C.UTF-8"}),
                 folder.Path());
  ASSERT_TRUE(terminal.WaitForKeyRead()) << terminal.Dump();
  terminal.Type("ab");
  EXPECT_TRUE(terminal.WaitForText(1, 1, "ab")) << terminal.Dump();
  EXPECT_EQ(terminal.Cell(25, 1).Look, (CellLook{.Foreground = 15, .Background = 4}))
      << "the screen scrolled:\n"
      << terminal.Dump();
  terminal.Type("\r");
  EXPECT_EQ(terminal.WaitForExit(), 0) << terminal.Dump();
}

struct ColourCase {
  std::string Name;
  std::vector<std::string> Changes;
  bool Direct;
  // The unit compiled: the tree's, with its copy of the tables, or the one
  // that is installed, with the tables the build wrote from velk's own.
  std::string UnitFolder = TPCRT_SOURCE_DIR;
  friend void PrintTo(const ColourCase& row, std::ostream* out) { *out << row.Name; }
};

class ProgramColours : public ::testing::TestWithParam<ColourCase> {};

// The 128 attributes without blink, one cell each, 16 to a row: every
// foreground on every background.
TEST_P(ProgramColours, EveryColourAsForegroundAndAsBackground) {
  ScratchFolder folder;
  folder.Write("COLOURS.TP",
               "program COLOURS;\r\nuses\r\n  tpcrt;\r\nvar\r\n  attribute: integer;\r\nBEGIN\r\n"
               "  hiddencursor;\r\n  clrscr;\r\n  for attribute := 0 to 127 do\r\n"
               "    fastwrite('X', attribute div 16 + 1, attribute mod 16 + 1, attribute);\r\n"
               "  fastwrite('drawn', 10, 1, 7);\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\n"
               "END.\r\n");
  const FinishedProcess compiled = CompilePascal(folder, "COLOURS.TP", GetParam().UnitFolder);
  ASSERT_EQ(compiled.Status, 0) << compiled.Output;

  TerminalScreen terminal;
  terminal.Start({(folder.Path() / "COLOURS").string()}, ControlledEnvironment(GetParam().Changes),
                 folder.Path());
  ASSERT_TRUE(terminal.WaitForText(10, 1, "drawn")) << terminal.Dump();
  for (int attribute = 0; attribute < 128; ++attribute) {
    const int foreground = attribute & 15;
    const int background = attribute >> 4;
    const CellLook expected =
        GetParam().Direct ? CellLook{.Foreground = Vga(foreground), .Background = Vga(background)}
                          : CellLook{.Foreground = PaletteIndices[foreground],
                                     .Background = PaletteIndices[background]};
    EXPECT_EQ(terminal.Cell(attribute / 16 + 1, attribute % 16 + 1).Look, expected)
        << "attribute " << attribute;
  }
  terminal.Type("\r");
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, ProgramColours,
                         ::testing::Values(ColourCase{"TrueColor", {"COLORTERM=truecolor"}, true},
                                           ColourCase{"TwentyFourBit", {"COLORTERM=24bit"}, true},
                                           ColourCase{"TrueColorAsInstalled",
                                                      {"COLORTERM=truecolor"},
                                                      true,
                                                      TPCRT_INSTALLED_DIR},
                                           ColourCase{"TheTerminalsPalette", {"COLORTERM"}, false}),
                         [](const auto& testInfo) { return testInfo.param.Name; });

}  // namespace
