// A generated program interrupted while it waits for Enter must hand the
// terminal back as its normal end does (cursor shown, default colours, the
// screen cleared) and end as the signal ends a program, so its caller sees
// the signal in the status (a shell shows 130 for Ctrl-C).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "tests/e2e/generated_program.h"
#include "tests/e2e/terminal_screen.h"

namespace {

enum class Program { Generated, OwnColours };

struct Interruption {
  std::string Name;
  Program Kind;
  std::string Keys;        // typed while the program waits
  int Signal = 0;          // then sent, unless 0
  int IgnoredAtStart = 0;  // a signal the program is started with ignored
  int Status;              // as TerminalScreen reports it
  friend void PrintTo(const Interruption& row, std::ostream* out) { *out << row.Name; }
};

// The generated program and one of one's own, built once for each suite.
class GeneratedMenu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Ctrl-\ ends with a core dump; none is wanted here.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    Folder = std::make_unique<ScratchFolder>();
    Folder->Write("MENU.TXT", "\r\n       Menu \xc9\xcd\xbb\r\n");
    Generated =
        std::make_unique<GeneratedProgram>(ConvertAndCompile(VELK_PATH, *Folder, "MENU", "31"));
    // A program of one's own that sets colours of its own and waits with
    // them on, as a signal halfway through a fastwrite would leave them.
    Folder->Write("OWN.TP",
                  "program OWN;\r\nuses\r\n  tpcrt;\r\nBEGIN\r\n  hiddencursor;\r\n"
                  "  fastwrite('Menu', 2, 8, 31);\r\n  write(#27'[1;5;7;31;42m');\r\n"
                  "  flush(output);\r\n  readln;\r\n  normalcursor\r\nEND.\r\n");
    OwnColours = CompilePascal(*Folder, "OWN.TP");
  }
  static void TearDownTestSuite() {
    Generated.reset();
    Folder.reset();
  }

  static std::unique_ptr<ScratchFolder> Folder;
  static std::unique_ptr<GeneratedProgram> Generated;
  static FinishedProcess OwnColours;
};

std::unique_ptr<ScratchFolder> GeneratedMenu::Folder;
std::unique_ptr<GeneratedProgram> GeneratedMenu::Generated;
FinishedProcess GeneratedMenu::OwnColours;

class ProgramSignals : public GeneratedMenu, public ::testing::WithParamInterface<Interruption> {};

TEST_P(ProgramSignals, LeaveTheCursorShownAndTheColoursReset) {
  const Interruption& interruption = GetParam();
  ASSERT_TRUE(Generated->Built) << Generated->Failure;
  ASSERT_EQ(OwnColours.Status, 0) << OwnColours.Output;
  const std::string program =
      (Folder->Path() / (interruption.Kind == Program::Generated ? "MENU" : "OWN")).string();

  TerminalScreen terminal;
  if (interruption.IgnoredAtStart != 0) signal(interruption.IgnoredAtStart, SIG_IGN);
  terminal.Start({program}, ControlledEnvironment({"LANG=C.UTF-8"}), Folder->Path());
  if (interruption.IgnoredAtStart != 0) signal(interruption.IgnoredAtStart, SIG_DFL);
  ASSERT_TRUE(terminal.WaitForText(2, 8, "Menu")) << terminal.Dump();
  ASSERT_FALSE(terminal.Cursor().Visible);

  terminal.Type(interruption.Keys);
  if (interruption.Signal != 0) terminal.Signal(interruption.Signal);
  if (interruption.Status == 0) terminal.Type("\r");  // the signal did not end it
  EXPECT_EQ(terminal.WaitForExit(), interruption.Status) << terminal.Dump();
  EXPECT_TRUE(terminal.Cursor().Visible);
  EXPECT_EQ(terminal.Pen(), CellLook{});
  // As the program's normal end leaves it: nothing of the drawing, or of
  // the ^C the terminal echoed, and the shell's prompt at the top.
  for (int row = 1; row <= TerminalRows; ++row) {
    for (int column = 1; column <= TerminalColumns; ++column) {
      const ScreenCell cell = terminal.Cell(row, column);
      ASSERT_EQ(cell.Character, " ") << "row " << row << ", column " << column << "\n"
                                     << terminal.Dump();
      ASSERT_EQ(cell.Look, CellLook{}) << "row " << row << ", column " << column;
    }
  }
  EXPECT_EQ(terminal.Cursor().Row, 1);
  EXPECT_EQ(terminal.Cursor().Column, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Interruptions, ProgramSignals,
    ::testing::Values(
        Interruption{"CtrlC", Program::Generated, "\x03", 0, 0, -SIGINT},
        Interruption{"CtrlBackslash", Program::Generated, "\x1c", 0, 0, -SIGQUIT},
        Interruption{"Terminate", Program::Generated, "", SIGTERM, 0, -SIGTERM},
        Interruption{"HangUp", Program::Generated, "", SIGHUP, 0, -SIGHUP},
        Interruption{"HangUpIgnoredAtStartStaysIgnored", Program::Generated, "", SIGHUP, SIGHUP, 0},
        Interruption{"CtrlCWithColoursOfItsOwn", Program::OwnColours, "\x03", 0, 0, -SIGINT}),
    [](const auto& testInfo) { return testInfo.param.Name; });

struct HangUp {
  std::string Name;
  bool IgnoredAtStart;  // as under nohup, which also leaves the terminal closed behind it
  std::string Keys;     // typed instead of closing the terminal, when not empty
  int Status;           // as TerminalScreen reports it
  friend void PrintTo(const HangUp& row, std::ostream* out) { *out << row.Name; }
};

class ProgramHangUps : public GeneratedMenu, public ::testing::WithParamInterface<HangUp> {};

// A closed terminal leaves readln nothing but the end of input: the
// program must end there, as SIGHUP ends it, instead of running through
// its screens to a write that fails. A shell shows 129 either way.
TEST_P(ProgramHangUps, EndTheProgramAtReadlnOnlyWhenTheTerminalIsGone) {
  ASSERT_TRUE(Generated->Built) << Generated->Failure;
  TerminalScreen terminal;
  if (GetParam().IgnoredAtStart) signal(SIGHUP, SIG_IGN);
  terminal.Start({(Folder->Path() / "MENU").string()}, ControlledEnvironment({"LANG=C.UTF-8"}),
                 Folder->Path());
  if (GetParam().IgnoredAtStart) signal(SIGHUP, SIG_DFL);
  ASSERT_TRUE(terminal.WaitForText(2, 8, "Menu")) << terminal.Dump();

  if (GetParam().Keys.empty()) {
    terminal.HangUp();
  } else {
    terminal.Type(GetParam().Keys);
  }
  EXPECT_EQ(terminal.WaitForExit(), GetParam().Status);
}

INSTANTIATE_TEST_SUITE_P(HangUps, ProgramHangUps,
                         ::testing::Values(HangUp{"Caught", false, "", -SIGHUP},
                                           HangUp{"IgnoredAtStart", true, "", 129},
                                           // The end of input from a terminal that is
                                           // still there ends readln, as Enter does.
                                           HangUp{"CtrlDIsNoHangUp", false, "\x04", 0}),
                         [](const auto& testInfo) { return testInfo.param.Name; });

}  // namespace
