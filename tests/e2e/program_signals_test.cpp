// A generated program interrupted while it waits for Enter must hand the
// terminal back as it found it (cursor shown, default colours) and end as
// the signal ends a program, so its caller sees the signal in the status.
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
  std::string name;
  Program program;
  std::string keys;          // typed while the program waits
  int signal = 0;            // then sent, unless 0
  int ignored_at_start = 0;  // a signal the program is started with ignored
  int status;                // as TerminalScreen reports it
  friend void PrintTo(const Interruption& row, std::ostream* out) { *out << row.name; }
};

class ProgramSignals : public ::testing::TestWithParam<Interruption> {
 protected:
  static void SetUpTestSuite() {
    // Ctrl-\ ends with a core dump; none is wanted here.
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    folder_ = std::make_unique<ScratchFolder>();
    folder_->Write("MENU.TXT", "\r\n       Menu \xc9\xcd\xbb\r\n");
    generated_ =
        std::make_unique<GeneratedProgram>(ConvertAndCompile(VELK_PATH, *folder_, "MENU", "31"));
    // A program of one's own that sets colours of its own and waits with
    // them on, as a signal halfway through a fastwrite would leave them.
    folder_->Write("OWN.TP",
                   "program OWN;\r\nuses\r\n  tpcrt;\r\nBEGIN\r\n  hiddencursor;\r\n"
                   "  fastwrite('Menu', 2, 8, 31);\r\n  write(#27'[1;5;7;31;42m');\r\n"
                   "  flush(output);\r\n  readln;\r\n  normalcursor\r\nEND.\r\n");
    own_colours_ = CompilePascal(*folder_, "OWN.TP");
  }
  static void TearDownTestSuite() {
    generated_.reset();
    folder_.reset();
  }

  static std::unique_ptr<ScratchFolder> folder_;
  static std::unique_ptr<GeneratedProgram> generated_;
  static FinishedProcess own_colours_;
};

std::unique_ptr<ScratchFolder> ProgramSignals::folder_;
std::unique_ptr<GeneratedProgram> ProgramSignals::generated_;
FinishedProcess ProgramSignals::own_colours_;

TEST_P(ProgramSignals, LeaveTheCursorShownAndTheColoursReset) {
  const Interruption& interruption = GetParam();
  ASSERT_TRUE(generated_->built) << generated_->failure;
  ASSERT_EQ(own_colours_.status, 0) << own_colours_.output;
  const std::string program =
      (folder_->Path() / (interruption.program == Program::Generated ? "MENU" : "OWN")).string();

  TerminalScreen terminal;
  if (interruption.ignored_at_start != 0) signal(interruption.ignored_at_start, SIG_IGN);
  terminal.Start({program}, ControlledEnvironment({"LANG=C.UTF-8"}), folder_->Path());
  if (interruption.ignored_at_start != 0) signal(interruption.ignored_at_start, SIG_DFL);
  ASSERT_TRUE(terminal.WaitForText(2, 8, "Menu")) << terminal.Dump();
  ASSERT_FALSE(terminal.Cursor().visible);

  terminal.Type(interruption.keys);
  if (interruption.signal != 0) terminal.Signal(interruption.signal);
  if (interruption.status == 0) terminal.Type("\r");  // the signal did not end it
  EXPECT_EQ(terminal.WaitForExit(), interruption.status) << terminal.Dump();
  EXPECT_TRUE(terminal.Cursor().visible);
  EXPECT_EQ(terminal.Pen(), CellLook{});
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
    [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
