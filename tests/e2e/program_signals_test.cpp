// A generated program interrupted while it waits for Enter must hand the
// terminal back as its normal end does (cursor shown, default colours, the
// screen cleared) and end as the signal ends a program, so its caller sees
// the signal in the status (a shell shows 130 for Ctrl-C).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

  static std::string MenuPath() { return (Folder->Path() / "MENU").string(); }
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

// --- a standard input that cannot be read ---------------------------------

enum class Answer { Enter, HangUp, KeyThatCannotBeRead };

struct UnreadableInput {
  std::string Name;
  std::vector<std::string> Launcher;  // what starts the program, its path last
  std::string DrawnInto;              // a file of the folder, or empty for the terminal
  Answer Given;
  int Status;  // as TerminalScreen reports it
  friend void PrintTo(const UnreadableInput& row, std::ostream* out) { *out << row.Name; }
};

class ProgramInputs : public GeneratedMenu, public ::testing::WithParamInterface<UnreadableInput> {
 protected:
  // The folder's file, with the last cursor sequence in it: the cursor shown.
  static void ExpectAnEndInOrder(const std::string& drawing) {
    EXPECT_NE(drawing.find("Menu"), std::string::npos) << drawing;
    EXPECT_EQ(drawing.find("Runtime error"), std::string::npos) << drawing;
    const std::size_t lastCursor = drawing.rfind("\x1b[?25");
    ASSERT_NE(lastCursor, std::string::npos) << drawing;
    EXPECT_EQ(drawing.substr(lastCursor, 6), "\x1b[?25h") << "the cursor is left hidden";
  }
};

// Keys come from the terminal when standard input cannot give them (closed,
// open for writing only, as nohup leaves it), as velk's own dialogue takes
// them: the program pages as ever, and a terminal that goes away ends it as a
// hang-up. So does a read that fails while the terminal is still there, as
// it fails for a job in the background that may not read.
TEST_P(ProgramInputs, WaitForEnterOnTheTerminalAndEndInOrder) {
  const UnreadableInput& row = GetParam();
  ASSERT_TRUE(Generated->Built) << Generated->Failure;
  std::filesystem::remove(Folder->Path() / "nohup.out");
  std::vector<std::string> arguments = row.Launcher;
  arguments.push_back(MenuPath());
  TerminalScreen terminal;
  terminal.Start(arguments, ControlledEnvironment({"LANG=C.UTF-8"}), Folder->Path());
  if (row.DrawnInto.empty()) {
    ASSERT_TRUE(terminal.WaitForText(2, 8, "Menu")) << terminal.Dump();
    if (row.Given != Answer::KeyThatCannotBeRead) {
      ASSERT_TRUE(terminal.WaitForKeyRead()) << terminal.Dump();
    }
  } else {
    // Drawn into the file, and waiting for the terminal and Ctrl-Z at once.
    ASSERT_TRUE(terminal.WaitUntil([&] {
      std::ifstream call("/proc/" + std::to_string(terminal.Pid()) + "/syscall");
      std::string number;
      return Folder->Read(row.DrawnInto).find("Menu") != std::string::npos && (call >> number) &&
             number == "7";
    })) << terminal.Dump();
  }

  if (row.Given == Answer::HangUp) {
    terminal.HangUp();
  } else {
    terminal.Type("\r");
  }
  EXPECT_EQ(terminal.WaitForExit(), row.Status) << terminal.Dump();
  if (!row.DrawnInto.empty()) {
    ExpectAnEndInOrder(Folder->Read(row.DrawnInto));
  } else if (row.Given != Answer::HangUp) {
    EXPECT_TRUE(terminal.Cursor().Visible);
    EXPECT_EQ(terminal.Pen(), CellLook{});
    EXPECT_EQ(terminal.Row(2).find("Menu"), std::string::npos) << terminal.Dump();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ProgramInputs,
    ::testing::Values(
        UnreadableInput{"Closed", {"/bin/sh", "-c", "exec \"$0\" <&-"}, "", Answer::Enter, 0},
        UnreadableInput{
            "OpenForWritingOnly", {"/bin/sh", "-c", "exec \"$0\" 0>KEYS"}, "", Answer::Enter, 0},
        // nohup draws into nohup.out and ignores SIGHUP.
        UnreadableInput{"Nohup", {NOHUP_PATH}, "nohup.out", Answer::Enter, 0},
        UnreadableInput{
            "NohupAndTheTerminalCloses", {NOHUP_PATH}, "nohup.out", Answer::HangUp, 129},
        UnreadableInput{"ReadFailsInTheBackground",
                        {LAUNCHER_PATH, "background", "STATUS", LAUNCHER_PATH, "ignoring",
                         std::to_string(SIGTTIN)},
                        "",
                        Answer::KeyThatCannotBeRead,
                        129}),
    [](const auto& testInfo) { return testInfo.param.Name; });

const std::string NoEnterToWaitFor =
    "MENU: cannot wait for Enter: standard input cannot be read and there is no terminal";

// With no terminal either there is no Enter to wait for: the program says
// so in one line and ends before it draws or sends anything.
TEST_F(GeneratedMenu, WithoutInputOrTerminalEndsAtOnceAndSaysWhy) {
  ASSERT_TRUE(Generated->Built) << Generated->Failure;
  const FinishedProcess run = RunWithoutTerminal({MenuPath()}, ControlledEnvironment(),
                                                 Folder->Path(), [] { close(STDIN_FILENO); });
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.ErrorOutput, NoEnterToWaitFor + "\n");
  EXPECT_EQ(run.StandardOutput, "");
}

// setsid -w takes the controlling terminal away but leaves the output on
// it: the line stays on the screen, which the program leaves as it was.
TEST_F(GeneratedMenu, WithoutInputOrControllingTerminalLeavesItsLineOnTheScreen) {
  ASSERT_TRUE(Generated->Built) << Generated->Failure;
  TerminalScreen terminal;
  terminal.Draw("before\r\n");
  terminal.Start({"/bin/sh", "-c", "exec \"$0\" -w \"$1\" <&-", SETSID_PATH, MenuPath()},
                 ControlledEnvironment(), Folder->Path());
  EXPECT_EQ(terminal.WaitForExit(), 1) << terminal.Dump();
  EXPECT_TRUE(terminal.Row(1).starts_with("before")) << terminal.Dump();
  // 80 columns of the line on row 2, the rest on row 3.
  EXPECT_TRUE((terminal.Row(2) + terminal.Row(3)).starts_with(NoEnterToWaitFor)) << terminal.Dump();
}

struct ProgramEnd {
  std::string Name;
  std::string Statements;  // after the cursor is hidden and colours set
  int Status;
  friend void PrintTo(const ProgramEnd& row, std::ostream* out) { *out << row.Name; }
};

class EndsOfTheProgram : public ::testing::TestWithParam<ProgramEnd> {};

// An end that the program does not make itself, a run-time error or a
// halt, leaves the terminal as its normal end does; the run-time error's
// lines stand on the cleared screen.
TEST_P(EndsOfTheProgram, LeaveTheCursorShownAndTheColoursReset) {
  ScratchFolder folder;
  folder.Write("ENDS.TP",
               "program ENDS;\r\nuses\r\n  tpcrt;\r\nvar\r\n  zero: integer;\r\n"
               "BEGIN\r\n  hiddencursor;\r\n  fastwrite('Menu', 2, 8, 31);\r\n"
               "  write(#27'[1;5;7;31;42m');\r\n  zero := 0;\r\n" +
                   GetParam().Statements + ";\r\n  readln\r\nEND.\r\n");
  const FinishedProcess compiled = CompilePascal(folder, "ENDS.TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output;
  TerminalScreen terminal;
  terminal.Start({(folder.Path() / "ENDS").string()}, ControlledEnvironment({"LANG=C.UTF-8"}),
                 folder.Path());
  EXPECT_EQ(terminal.WaitForExit(), GetParam().Status) << terminal.Dump();
  EXPECT_TRUE(terminal.Cursor().Visible);
  EXPECT_EQ(terminal.Pen(), CellLook{});
  EXPECT_EQ(terminal.Row(2).find("Menu"), std::string::npos) << terminal.Dump();
}

INSTANTIATE_TEST_SUITE_P(Ends, EndsOfTheProgram,
                         ::testing::Values(ProgramEnd{"RunTimeError", "zero := 5 div zero", 200},
                                           ProgramEnd{"Halt", "halt(3)", 3}),
                         [](const auto& testInfo) { return testInfo.param.Name; });

}  // namespace
