// The real console in a pseudo-terminal: what reaches the screen, which keys
// come back, and that the user's terminal modes survive every end of a run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/terminal_modes.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Appends what fd has to offer within the time left; false once nothing
// more will come.
bool ReadSome(int fd, std::string& into, Clock::duration timeLeft) {
  pollfd ready{fd, POLLIN, 0};
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(timeLeft);
  if (poll(&ready, 1, static_cast<int>(std::max<long>(0, milliseconds.count()))) <= 0) return false;
  char chunk[512];
  const ssize_t count = read(fd, chunk, sizeof chunk);
  if (count <= 0) return false;
  into.append(chunk, static_cast<std::size_t>(count));
  return true;
}

bool ReadUntil(int fd, std::string& into, std::string_view marker) {
  const auto deadline = Clock::now() + 5s;
  while (into.find(marker) == std::string::npos) {
    if (Clock::now() >= deadline) return false;
    ReadSome(fd, into, deadline - Clock::now());
  }
  return true;
}

// A program, one scenario of terminal_scenarios by default, in a session
// of its own: with the pseudo-terminal as its controlling terminal (and
// /dev/null as standard input, so keys can only come from the terminal), or
// with no terminal at all and the given bytes as standard input.
class ScenarioRun {
 public:
  ScenarioRun(std::vector<std::string> arguments, bool withTerminal,
              std::vector<std::string> environment = {"TERM=xterm-256color"},
              std::string_view standardInput = {},
              std::vector<std::string> program = {TERMINAL_SCENARIOS_PATH}) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) std::abort();
    const std::string terminalName = ptsname(master_);
    userSide_ = open(terminalName.c_str(), O_RDWR | O_NOCTTY);
    tcgetattr(userSide_, &userModes_);

    int output[2];
    int input[2];
    if (pipe(output) != 0 || pipe(input) != 0) std::abort();
    if (write(input[1], standardInput.data(), standardInput.size()) < 0) std::abort();
    close(input[1]);

    arguments.insert(arguments.begin(), program.begin(), program.end());
    const int nowhere = open("/dev/null", O_RDONLY);

    child_ = StartProcess(arguments, environment, [&] {
      setsid();
      if (withTerminal) {
        const int terminal = open(terminalName.c_str(), O_RDWR);
        if (terminal < 0) _exit(120);
        close(terminal);  // the session keeps it as its controlling terminal
      }
      dup2(withTerminal ? nowhere : input[0], STDIN_FILENO);
      dup2(output[1], STDOUT_FILENO);
      for (const int fd : {master_, userSide_, output[0], output[1], input[0], nowhere}) close(fd);
      const rlimit noCoreFile{0, 0};
      setrlimit(RLIMIT_CORE, &noCoreFile);
    });
    close(nowhere);
    close(input[0]);
    close(output[1]);
    output_ = output[0];
  }

  ~ScenarioRun() {
    if (child_ > 0 && !ended_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    close(master_);
    close(userSide_);
    close(output_);
  }

  void Signal(int signal) const { kill(child_, signal); }
  pid_t Pid() const { return child_; }

  void Type(std::string_view keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) std::abort();
  }

  bool ScreenShows(std::string_view marker) { return ReadUntil(master_, Screen, marker); }

  // The wait status at the end, after taking in all the run left behind.
  int WaitForEnd() {
    int status = 0;
    const auto deadline = Clock::now() + 5s;
    while (waitpid(child_, &status, WNOHANG) == 0) {
      if (Clock::now() >= deadline) {
        ADD_FAILURE() << "the scenario did not end";
        kill(child_, SIGKILL);
        waitpid(child_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(5ms);
    }
    ended_ = true;
    while (ReadSome(master_, Screen, 50ms)) {
    }
    while (ReadSome(output_, StandardOutput, 1s)) {
    }
    return status;
  }

  termios Modes() const {
    termios modes;
    tcgetattr(userSide_, &modes);
    return modes;
  }

  bool ModesAreTheUsers() const { return SameModes(Modes(), userModes_); }

  bool WaitForRawMode() const {
    const auto deadline = Clock::now() + 5s;
    while ((Modes().c_lflag & ICANON) != 0) {
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(5ms);
    }
    return true;
  }

  std::string Screen;
  std::string StandardOutput;

 private:
  int master_ = -1;
  int userSide_ = -1;
  int output_ = -1;
  pid_t child_ = -1;
  bool ended_ = false;
  termios userModes_{};
};

TEST(Terminal, TakesKeysRawFromTheTerminalAndGivesTheModesBack) {
  ScenarioRun run({"keys"}, true);
  ASSERT_TRUE(run.ScreenShows("ready"));
  const termios raw = run.Modes();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(raw.c_lflag & ISIG, 0u) << "Ctrl-C must stay a signal";
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_iflag & ICRNL, 0u);

  run.Type("a\x1b[D\x7f\r");
  EXPECT_TRUE(run.ScreenShows("ready 97 0 75 8 13"));
  run.Type("\x1b");  // Esc by itself becomes a key after a moment's silence
  EXPECT_TRUE(run.ScreenShows(" 13 27"));
  // Ctrl-Right has a code of its own; Ctrl-J is a line feed, not Enter.
  run.Type("\xc3\xa9\x1b[1;5C\nq");
  EXPECT_TRUE(run.ScreenShows(" 27 195 0 116 10 113"));

  const int status = run.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(run.ModesAreTheUsers());
  EXPECT_EQ(run.StandardOutput, "") << "console text never goes to standard output";
}

TEST(Terminal, SendsEachScreenOperationAsItsSequence) {
  struct ScreenCase {
    const char* Name;
    std::vector<std::string> Environment;
    std::string Expected;
  };
  const ScreenCase cases[] = {
      {"colour",
       {"TERM=xterm-256color"},
       "\x1b[0m\x1b[H\x1b[2J"
       "\0337\x1b[4;40H\x1b[0;30;47mSample#\x1b[0m\0338"
       "\x1b[19;1Ha\rb\r\n\x1b[0mcolour"},
      {"monochrome",
       {"TERM=xterm-256color", "NO_COLOR=1"},
       "\x1b[0m\x1b[H\x1b[2J"
       "\0337\x1b[4;40H\x1b[0;7mSample#\x1b[0m\0338"
       "\x1b[19;1Ha\rb\r\n\x1b[0mmonochrome"},
      {"UTF-8 locale",
       {"TERM=xterm-256color", "LC_ALL=", "LANG=C.UTF-8"},
       "\x1b[0m\x1b[H\x1b[2J"
       "\0337\x1b[4;40H\x1b[0;30;47mSample█\x1b[0m\0338"
       "\x1b[19;1Ha\rb\r\n\x1b[0mcolour"},
  };
  for (const ScreenCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScenarioRun run({"screen"}, true, row.Environment);
    const int status = run.WaitForEnd();
    EXPECT_EQ(run.Screen, row.Expected);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_TRUE(run.ModesAreTheUsers());
  }
}

TEST(Terminal, CtrlCWhileWaitingForAKeyEndsWithCaretC) {
  ScenarioRun run({"keys"}, true);
  ASSERT_TRUE(run.ScreenShows("ready"));
  run.Type("ab");
  ASSERT_TRUE(run.ScreenShows(" 98"));
  run.Type("\x03");
  const int status = run.WaitForEnd();
  EXPECT_TRUE(run.Screen.ends_with(" 98^C\r\n")) << testing::PrintToString(run.Screen);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
  EXPECT_TRUE(run.ModesAreTheUsers());
}

TEST(Terminal, CtrlBreakIsNoticedAtTheNextOutput) {
  ScenarioRun run({"break-before-output"}, true);
  const int status = run.WaitForEnd();
  EXPECT_EQ(run.Screen, "before^C\r\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
  EXPECT_TRUE(run.ModesAreTheUsers());
}

TEST(Terminal, EndingSignalsRestoreTheModesAndEndTheConventionalWay) {
  struct SignalCase {
    const char* Name;
    int Signal;
    std::string_view TypedKey;  // empty: the signal is sent from outside
  };
  const SignalCase cases[] = {
      {"SIGTERM", SIGTERM, ""},
      {"SIGHUP", SIGHUP, ""},
      {"Ctrl-\\", SIGQUIT, "\x1c"},
  };
  for (const SignalCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScenarioRun run({"keys"}, true);
    ASSERT_TRUE(run.ScreenShows("ready"));
    if (row.TypedKey.empty()) {
      run.Signal(row.Signal);
    } else {
      run.Type(row.TypedKey);
    }
    const int status = run.WaitForEnd();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), row.Signal);
    EXPECT_TRUE(run.ModesAreTheUsers());
    // A signal that comes after the text's write has returned but before
    // the console has noted it done ends that text as if it were cut
    // short: a cancel and the console attribute, which change nothing.
    EXPECT_TRUE(run.Screen == "ready" || run.Screen == "ready\030\033[0m") << run.Screen;
  }
}

// The handler runs on a stack of its own, so even a stack overflow gives the
// modes back, and the default action ends the run as the fault would have.
TEST(Terminal, StackOverflowGivesTheModesBackAndEndsBySigsegv) {
  ScenarioRun run({"overflow-stack"}, true);
  const int status = run.WaitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(run.ModesAreTheUsers());
  EXPECT_EQ(run.Screen, "ready");
}

// SIGTERM while a fastwrite waits for a terminal that has stopped reading:
// whatever was cut short is ended, so the sequence cannot swallow what the
// shell writes next, and the cursor goes back to where the fastwrite found
// it, in the console's look.
TEST(Terminal, SignalCuttingAFastwriteShortEndsItsSequence) {
  ScenarioRun run({"draw-for-ever"}, true);
  ASSERT_TRUE(run.WaitForRawMode());
  // Nothing is read from the terminal until the scenario is stuck in a write.
  const std::string stat = "/proc/" + std::to_string(run.Pid()) + "/stat";
  const auto deadline = Clock::now() + 5s;
  for (std::string line;; std::this_thread::sleep_for(5ms)) {
    std::ifstream(stat) >> line >> line >> line;
    if (line == "S") break;
    ASSERT_LT(Clock::now(), deadline) << "the scenario never waited";
  }
  run.Signal(SIGTERM);
  run.ScreenShows("\x18");  // what the handler writes, while it waits
  const int status = run.WaitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(run.ModesAreTheUsers());
  // Cut after the ESC 7 that goes out on its own: CAN, ESC 8, the console
  // look. Cut in that ESC 7 (rare), after a whole fastwrite or its ESC: CAN
  // and the console look, no ESC 8, which would move the cursor.
  // (Octal 033 is ESC.)
  const bool cutInText = run.Screen.ends_with("\x18\0338\x1b[0m");
  const bool cutInSave =
      run.Screen.ends_with("\0338\x18\x1b[0m") || run.Screen.ends_with("\x1b\x18\x1b[0m");
  EXPECT_TRUE(cutInText || cutInSave)
      << testing::PrintToString(run.Screen.substr(run.Screen.size() - 20));
}

// The launcher plays the shell: it runs the scenario as a foreground job,
// so Ctrl-Z can stop it (an orphaned process group would not stop), says
// so in a file, reads a command line and continues the job, as fg does.
TEST(Terminal, CtrlZStopsInTheUsersModesAndGoesOnWaitingAfterwards) {
  const ScratchFolder folder;
  const std::filesystem::path stopped = folder.Path() / "STOPPED";
  ScenarioRun run({"keys"}, true, {"TERM=xterm-256color"}, {},
                  {LAUNCHER_PATH, "job", stopped.string(), TERMINAL_SCENARIOS_PATH});
  ASSERT_TRUE(run.ScreenShows("ready"));
  run.Type("a");
  ASSERT_TRUE(run.ScreenShows(" 97"));
  run.Type("\x1a");
  const auto deadline = Clock::now() + 5s;
  while (!std::filesystem::exists(stopped) && Clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(std::filesystem::exists(stopped)) << "the scenario did not stop";
  EXPECT_TRUE(run.ModesAreTheUsers()) << "stopped in other modes";
  run.Type("fg\r");
  // Back in raw mode it takes keys where it left off.
  ASSERT_TRUE(run.WaitForRawMode());
  run.Type("xq");
  EXPECT_TRUE(run.ScreenShows(" 120 113"));
  const int status = run.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(run.ModesAreTheUsers());
}

TEST(Terminal, WithoutATerminalKeysComeFromStandardInputAndItsEndIsEnter) {
  ScenarioRun run({"standard-input"}, false, {"TERM=dumb"}, "a\x1b[Db\n\x1b");
  const int status = run.WaitForEnd();
  // A line feed is Enter here, as text from a pipe ends its lines. Nothing
  // was written anywhere but the keys, and without a terminal the display
  // still follows the environment: TERM=dumb is monochrome.
  EXPECT_EQ(run.StandardOutput, "97 0 75 98 13 27 13 monochrome");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
