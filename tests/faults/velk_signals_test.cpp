// The built velk in a pseudo-terminal, read back through a real terminal
// emulator, as signals come and the terminal changes under it: every end
// leaves the user's terminal modes as they were, a stop gives them back
// while velk is stopped, and no terminal size or absence of one hangs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "converter/screen_program.h"
#include "tests/e2e/terminal_screen.h"
#include "tests/faults/headless_velk.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/scratch_folder.h"

namespace {

using DialogueText::EnterFilename;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr std::string_view CtrlC = "\x03";
constexpr std::string_view CtrlZ = "\x1a";
constexpr std::string_view Enter = "\r";

const std::string Input = "Hello\r\n   It's me\r\n\r\n          Menu\r\n";

std::string GoodOutput(std::string_view baseName, const std::string& input = Input) {
  return ConvertText(input, baseName, "31");
}

bool UsersModes(const TerminalScreen& screen) {
  return SameModes(screen.ModesBefore(), screen.ModesNow());
}

// The state letter of each of the process's threads ('S' asleep, 'R'
// running, 'Z' ended but not yet waited for); empty once it is gone.
std::string ThreadStates(pid_t pid) {
  std::string states;
  std::error_code error;
  const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
  for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd != std::string::npos && nameEnd + 2 < line.size()) states += line[nameEnd + 2];
  }
  return states;
}

bool AllAsleep(pid_t pid) {
  const std::string states = ThreadStates(pid);
  return !states.empty() && states.find_first_not_of('S') == std::string::npos;
}

// Whether the signal waits to be delivered to the process or a thread of it.
bool Pending(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const unsigned long long bit = 1ull << (signal - 1);
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) {
      if (std::stoull(line.substr(7), nullptr, 16) & bit) return true;
    }
  }
  return false;
}

bool Ended(pid_t pid) {
  const std::string states = ThreadStates(pid);
  return states.empty() || states.find('Z') != std::string::npos;
}

class VelkUnderSignals : public ::testing::Test {
 protected:
  // Crash signals and SIGQUIT would leave core files in the scratch folder.
  static void SetUpTestSuite() {
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    core.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &core);
  }
  void Start(TerminalScreen& screen, const std::vector<std::string>& arguments) {
    screen.Start(arguments, ControlledEnvironment(), folder_.Path());
  }
  void StartVelk(TerminalScreen& screen, const std::vector<std::string>& words) {
    std::vector<std::string> arguments = {VELK_PATH};
    arguments.insert(arguments.end(), words.begin(), words.end());
    Start(screen, arguments);
  }
  static void WaitForField(TerminalScreen& screen) {
    ASSERT_TRUE(screen.WaitForText(7, 3, EnterFilename)) << screen.Dump();
  }
  static void TypeText(TerminalScreen& screen, std::string_view text) {
    for (char character : text) screen.Type(std::string(1, character));
  }

  ScratchFolder folder_;
};

// --- signals while velk waits for a key -------------------------------------

struct WaitingSignalCase {
  const char* Name;
  std::string_view Typed;  // typed into the terminal, or
  int Sent;                // sent from outside
  int Status;              // the exit status, minus the signal that ended it
  bool CaretC;             // "^C" at the cursor
  friend void PrintTo(const WaitingSignalCase& row, std::ostream* out) { *out << row.Name; }
};

const WaitingSignalCase WaitingSignalCases[] = {
    {"CtrlCTyped", CtrlC, 0, 255, true},
    // Esc waits a moment for the rest of a sequence: a wait of its own.
    {"CtrlCTypedRightAfterEsc", "\x1b\x03", 0, 255, true},
    {"SigintSent", "", SIGINT, 255, true},
    {"SigtermSent", "", SIGTERM, -SIGTERM, false},
    {"SighupSent", "", SIGHUP, -SIGHUP, false},
    {"CtrlBackslashTyped", "\x1c", 0, -SIGQUIT, false},
    // Every other signal whose default ends the process, and the crash
    // signals, sent as kill sends them.
    {"Sigusr1Sent", "", SIGUSR1, -SIGUSR1, false},
    {"Sigusr2Sent", "", SIGUSR2, -SIGUSR2, false},
    {"SigalrmSent", "", SIGALRM, -SIGALRM, false},
    {"SigvtalrmSent", "", SIGVTALRM, -SIGVTALRM, false},
    {"SigprofSent", "", SIGPROF, -SIGPROF, false},
    {"SigxcpuSent", "", SIGXCPU, -SIGXCPU, false},
    {"SigpollSent", "", SIGPOLL, -SIGPOLL, false},
    {"SigpwrSent", "", SIGPWR, -SIGPWR, false},
    {"SigstkfltSent", "", SIGSTKFLT, -SIGSTKFLT, false},
    {"SigsegvSent", "", SIGSEGV, -SIGSEGV, false},
    {"SigbusSent", "", SIGBUS, -SIGBUS, false},
    {"SigfpeSent", "", SIGFPE, -SIGFPE, false},
    {"SigillSent", "", SIGILL, -SIGILL, false},
    {"SigabrtSent", "", SIGABRT, -SIGABRT, false},
    {"SigtrapSent", "", SIGTRAP, -SIGTRAP, false},
    {"SigsysSent", "", SIGSYS, -SIGSYS, false},
};

class SignalInTheField : public VelkUnderSignals,
                         public ::testing::WithParamInterface<WaitingSignalCase> {};

TEST_P(SignalInTheField, EndsAtOnceTheConventionalWayWithTheModesRestored) {
  const WaitingSignalCase& row = GetParam();
  TerminalScreen screen;
  StartVelk(screen, {});
  WaitForField(screen);
  TypeText(screen, "ab");
  ASSERT_TRUE(screen.WaitForText(7, 19, "AB")) << screen.Dump();
  if (row.Sent != 0) {
    screen.Signal(row.Sent);
  } else {
    screen.Type(row.Typed);
  }
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
  EXPECT_EQ(*status, row.Status);
  EXPECT_TRUE(UsersModes(screen)) << DescribeModes(screen.ModesNow());
  const std::string fieldRow = screen.Row(7);
  EXPECT_EQ(fieldRow.substr(0, 22),
            "  " + std::string(EnterFilename) + (row.CaretC ? "AB^C" : "AB  "));
  EXPECT_TRUE(folder_.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalInTheField, ::testing::ValuesIn(WaitingSignalCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// --- a signal that is there before velk has shown anything ------------------

struct EarlySignalCase {
  const char* Name;
  int Signal;
  int Status;
  friend void PrintTo(const EarlySignalCase& row, std::ostream* out) { *out << row.Name; }
};

class SignalAtTheStart : public VelkUnderSignals,
                         public ::testing::WithParamInterface<EarlySignalCase> {};

TEST_P(SignalAtTheStart, IsActedOnAtTheFirstOutputAndTheModesComeBack) {
  const EarlySignalCase& row = GetParam();
  TerminalScreen screen;
  Start(screen, {LAUNCHER_PATH, "pending", std::to_string(row.Signal), VELK_PATH});
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
  EXPECT_EQ(*status, row.Status);
  EXPECT_TRUE(UsersModes(screen)) << DescribeModes(screen.ModesNow());
  // Nothing of the dialogue was shown: the signal came first.
  EXPECT_EQ(screen.Row(2).find("New file"), std::string::npos) << screen.Dump();
  if (row.Status == 255) {
    EXPECT_EQ(screen.Row(1).substr(0, 2), "^C") << screen.Dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtTheStart,
                         ::testing::Values(EarlySignalCase{"Sigint", SIGINT, 255},
                                           EarlySignalCase{"Sigterm", SIGTERM, -SIGTERM},
                                           EarlySignalCase{"Sighup", SIGHUP, -SIGHUP}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// --- Ctrl-C while the converter waits for its input -------------------------

// The converter reads a pipe that the test fills in two halves. Ctrl-C
// between them (sent as kill sends it, so it is there before the second
// half) is noticed at the next console output, after the conversion: the
// output is complete, and "^C" stands where the completion message would.
TEST_F(VelkUnderSignals, CtrlCWhileTheInputIsBeingReadEndsAfterTheConversion) {
  ASSERT_EQ(mkfifo((folder_.Path() / "PIPE.TXT").c_str(), 0644), 0);
  TerminalScreen screen;
  StartVelk(screen, {"PIPE.TXT"});
  const int writer = open((folder_.Path() / "PIPE.TXT").c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  const std::string firstHalf = "First line\r\n";
  const std::string secondHalf = "Second line\r\n";
  ASSERT_EQ(write(writer, firstHalf.data(), firstHalf.size()),
            static_cast<ssize_t>(firstHalf.size()));
  ASSERT_TRUE(screen.WaitForText(4, DialogueText::SampleColumn, DialogueText::Sample))
      << screen.Dump();
  screen.Signal(SIGINT);
  ASSERT_EQ(write(writer, secondHalf.data(), secondHalf.size()),
            static_cast<ssize_t>(secondHalf.size()));
  close(writer);
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
  EXPECT_EQ(*status, 255);
  EXPECT_TRUE(UsersModes(screen));
  EXPECT_EQ(screen.Row(6).substr(0, 3), "^C ") << screen.Dump();
  EXPECT_EQ(folder_.Read("PIPE.TP"), GoodOutput("PIPE", firstHalf + secondHalf));
}

// --- a kill while velk waits outside the console ----------------------------

// How long an ending signal may take once velk is known to be stuck: the
// signal must be obeyed, not merely noticed at the next screen operation.
constexpr auto KillBound = 100ms;

// ThreadSanitizer runs a handler only once the call the signal came in has
// returned, or after a while in a few blocking ones: a velk built with it
// cannot be ended in an open, nor at once.
#ifdef VELK_THREAD_SANITIZED
constexpr bool HandlersHeldBack = true;
#else
constexpr bool HandlersHeldBack = false;
#endif

// velk, sent its end at sent, ended within the bound, with the status
// expected, and gave the terminal's modes back.
void ExpectEndedAtOnce(TerminalScreen& screen, pid_t velk, Clock::time_point sent,
                       int expectedStatus) {
  ASSERT_TRUE(screen.WaitUntil([&] { return Ended(velk); }, 5s)) << "velk did not end";
  if (!HandlersHeldBack) {
    EXPECT_LT(Clock::now() - sent, KillBound);
  }
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, expectedStatus);
  EXPECT_TRUE(UsersModes(screen)) << DescribeModes(screen.ModesNow());
}

enum class Stuck {
  ReadingForEver,    // the input is /dev/zero
  OpeningTheInput,   // the input is a FIFO nobody opens
  OpeningTheOutput,  // the output's name is a FIFO nobody opens
  WritingTheOutput,  // the output is a FIFO whose reader never reads
};

struct StuckCase {
  const char* Name;
  Stuck Where;
  friend void PrintTo(const StuckCase& row, std::ostream* out) { *out << row.Name; }
};

const StuckCase StuckCases[] = {
    {"ReadingDevZero", Stuck::ReadingForEver},
    {"OpeningInputFifo", Stuck::OpeningTheInput},
    {"OpeningOutputFifo", Stuck::OpeningTheOutput},
    {"WritingFullOutputFifo", Stuck::WritingTheOutput},
};

struct EndingCase {
  const char* Name;
  int Signal;  // 0: Ctrl-C typed twice
  int Status;
  friend void PrintTo(const EndingCase& row, std::ostream* out) { *out << row.Name; }
};

const EndingCase EndingCases[] = {
    {"Sigterm", SIGTERM, -SIGTERM},
    {"Sighup", SIGHUP, -SIGHUP},
    {"Sigquit", SIGQUIT, -SIGQUIT},
    {"CtrlCTwice", 0, 255},
};

class KillWhileStuck : public VelkUnderSignals,
                       public ::testing::WithParamInterface<std::tuple<StuckCase, EndingCase>> {};

TEST_P(KillWhileStuck, EndsAtOnceWithItsStatusAndTheModesBack) {
  const auto& [stuck, ending] = GetParam();
  if (HandlersHeldBack &&
      (stuck.Where == Stuck::OpeningTheInput || stuck.Where == Stuck::OpeningTheOutput)) {
    GTEST_SKIP() << "ThreadSanitizer holds the handler back until the open returns";
  }
  std::string input;
  int reader = -1;
  std::string name = "A.TXT";
  switch (stuck.Where) {
    case Stuck::ReadingForEver:
      fs::create_symlink("/dev/zero", folder_.Path() / "ZERO");
      name = "ZERO";
      break;
    case Stuck::OpeningTheInput:
      ASSERT_EQ(mkfifo((folder_.Path() / "A.TXT").c_str(), 0644), 0);
      break;
    case Stuck::OpeningTheOutput:
      folder_.Write("A.TXT", Input);
      ASSERT_EQ(mkfifo((folder_.Path() / "A.TP").c_str(), 0644), 0);
      break;
    case Stuck::WritingTheOutput:
      // Far more output than a pipe holds.
      for (int line = 0; input.size() < 2'000'000; ++line) {
        input += "Line " + std::to_string(line) + "      of a long file\r\n";
      }
      folder_.Write("A.TXT", input);
      ASSERT_EQ(mkfifo((folder_.Path() / "A.TP").c_str(), 0644), 0);
      reader = open((folder_.Path() / "A.TP").c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(reader, 0);
      break;
  }
  TerminalScreen screen;
  StartVelk(screen, {name});
  const pid_t velk = screen.Pid();
  ASSERT_TRUE(screen.WaitForText(4, DialogueText::SampleColumn, DialogueText::Sample))
      << screen.Dump();
  // A Ctrl-C before the conversion is acted on by the dialogue's last
  // console operation. velk is past it once it has created the output, or
  // once it sleeps in an open or a write.
  if (stuck.Where == Stuck::ReadingForEver) {
    ASSERT_TRUE(screen.WaitUntil([&] { return fs::exists(folder_.Path() / "ZERO.TP"); }))
        << screen.Dump();
  } else {
    ASSERT_TRUE(screen.WaitUntil([&] { return AllAsleep(velk); })) << ThreadStates(velk);
  }
  // And the screen has all it wrote: a Ctrl-C throws away what the terminal
  // has not yet shown.
  ASSERT_TRUE(screen.WaitUntil([&] { return screen.Cursor().Row == 6; })) << screen.Dump();
  if (reader >= 0) {
    int waiting = 0;
    ASSERT_EQ(ioctl(reader, FIONREAD, &waiting), 0);
    EXPECT_GT(waiting, 0) << "velk sleeps, but not in a write";
  }

  Clock::time_point sent;
  if (ending.Signal == 0) {
    screen.Type(CtrlC);
    // Ctrl-Break waits for the next console operation, which never comes.
    EXPECT_FALSE(screen.WaitUntil([&] { return Ended(velk); }, 200ms)) << screen.Dump();
    sent = Clock::now();
    screen.Type(CtrlC);
  } else {
    sent = Clock::now();
    screen.Signal(ending.Signal);
  }
  ExpectEndedAtOnce(screen, velk, sent, ending.Status);
  if (HasFatalFailure()) return;
  if (ending.Signal == 0) {
    EXPECT_EQ(screen.Row(6).substr(0, 3), "^C ") << screen.Dump();
  }
  if (reader >= 0) {
    // What reached the output is the program's beginning, cut nowhere else.
    std::string written;
    char chunk[65536];
    for (ssize_t count; (count = read(reader, chunk, sizeof chunk)) > 0;) {
      written.append(chunk, static_cast<std::size_t>(count));
    }
    close(reader);
    EXPECT_FALSE(written.empty());
    EXPECT_TRUE(GoodOutput("A", input).starts_with(written)) << written.size() << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, KillWhileStuck,
                         ::testing::Combine(::testing::ValuesIn(StuckCases),
                                            ::testing::ValuesIn(EndingCases)),
                         [](const auto& testInfo) {
                           return std::string(std::get<0>(testInfo.param).Name) + "_" +
                                  std::get<1>(testInfo.param).Name;
                         });

// --- a signal at any moment ---------------------------------------------------

// From the moment the handlers are there (the terminal is raw) to well into
// the conversion, at a different moment each time: velk always ends by the
// signal, at once, and never leaves the terminal raw, whether it was drawing,
// reading or asleep when the signal came.
TEST_F(VelkUnderSignals, SignalsAtRandomMomentsAreNeverLost) {
  const EndingCase endings[] = {
      {"Sigterm", SIGTERM, -SIGTERM},
      {"Sigusr1", SIGUSR1, -SIGUSR1},
      {"CtrlCTwice", 0, 255},
  };
  fs::create_symlink("/dev/zero", folder_.Path() / "ZERO");
  std::mt19937 random(16);
  std::uniform_int_distribution<int> moment(0, 150);
  for (const EndingCase& ending : endings) {
    // ThreadSanitizer keeps a held-back signal as pending, not counted, so
    // two Ctrl-Cs that come while the first is held back are one.
    if (HandlersHeldBack && ending.Signal == 0) continue;
    for (int run = 0; run < 15; ++run) {
      const auto delay = std::chrono::milliseconds(moment(random));
      SCOPED_TRACE(std::string(ending.Name) + " after " + std::to_string(delay.count()) + " ms");
      TerminalScreen screen;
      StartVelk(screen, {"ZERO"});
      const pid_t velk = screen.Pid();
      ASSERT_TRUE(screen.WaitUntil([&] { return (screen.ModesNow().c_lflag & ICANON) == 0; }));
      std::this_thread::sleep_for(delay);
      if (ending.Signal == 0) {
        screen.Type(CtrlC);
        // Two Ctrl-Cs that come before the first is delivered are one signal,
        // as the kernel keeps them; a person's second press comes later.
        std::this_thread::sleep_for(std::chrono::milliseconds(30 + moment(random) / 5));
        ASSERT_TRUE(screen.WaitUntil([&] { return !Pending(velk, SIGINT); }));
      }
      const Clock::time_point sent = Clock::now();
      if (ending.Signal == 0) {
        screen.Type(CtrlC);
      } else {
        screen.Signal(ending.Signal);
      }
      ExpectEndedAtOnce(screen, velk, sent, ending.Status);
      if (HasFatalFailure()) return;
    }
  }
}

// --- Ctrl-Z and fg ----------------------------------------------------------

TEST_F(VelkUnderSignals, CtrlZGivesTheModesBackWhileStoppedAndTheFieldGoesOnAfterFg) {
  folder_.Write("ABC.TXT", Input);
  const fs::path statusFile = folder_.Path() / "STATUS";
  TerminalScreen screen;
  Start(screen, {LAUNCHER_PATH, "job", statusFile.string(), VELK_PATH});
  WaitForField(screen);
  TypeText(screen, "ab");
  ASSERT_TRUE(screen.WaitForText(7, 19, "AB")) << screen.Dump();
  screen.Type(CtrlZ);
  ASSERT_TRUE(screen.WaitUntil([&] { return fs::exists(statusFile); })) << "velk did not stop";

  const termios stopped = screen.ModesNow();
  EXPECT_NE(stopped.c_lflag & ICANON, 0u) << "canonical mode is not back while stopped";
  EXPECT_NE(stopped.c_lflag & ECHO, 0u) << "echo is not back while stopped";
  EXPECT_TRUE(SameModes(screen.ModesBefore(), stopped)) << DescribeModes(stopped);

  // The shell reads its command; fg then continues velk in the foreground.
  TypeText(screen, "fg");
  screen.Type(Enter);
  ASSERT_TRUE(screen.WaitUntil([&] { return (screen.ModesNow().c_lflag & ICANON) == 0; }))
      << "velk did not take the terminal back";
  TypeText(screen, "c.txt");
  screen.Type(Enter);
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
  EXPECT_EQ(*status, 0) << screen.Dump();
  EXPECT_TRUE(UsersModes(screen));
  EXPECT_EQ(folder_.Read("ABC.TP"), GoodOutput("ABC"));
}

// --- the terminal goes away -------------------------------------------------

// A hang-up in the middle of a name is no Enter: the half typed name must not
// replace the output of the file it happens to name. Under nohup velk cannot
// end by the signal, but it ends all the same, with the status it would give.
struct HangUpCase {
  const char* Name;
  std::vector<std::string> Launcher;  // what starts velk, if not velk itself
  int Status;
  friend void PrintTo(const HangUpCase& row, std::ostream* out) { *out << row.Name; }
};

class HangUp : public VelkUnderSignals, public ::testing::WithParamInterface<HangUpCase> {};

TEST_P(HangUp, InTheFieldEndsVelkAndTouchesNoFile) {
  const HangUpCase& row = GetParam();
  folder_.Write("AB", Input);
  const std::string older = "program older;\nbegin\nend.\n";
  folder_.Write("AB.TP", older);
  const fs::file_time_type olderTime = fs::file_time_type::clock::now() - 1h;
  fs::last_write_time(folder_.Path() / "AB.TP", olderTime);
  TerminalScreen screen;
  std::vector<std::string> arguments = row.Launcher;
  arguments.push_back(VELK_PATH);
  Start(screen, arguments);
  WaitForField(screen);
  TypeText(screen, "ab");
  ASSERT_TRUE(screen.WaitForText(7, 19, "AB")) << screen.Dump();
  screen.HangUp();
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end";
  EXPECT_EQ(*status, row.Status);
  EXPECT_EQ(folder_.Read("AB.TP"), older);
  EXPECT_EQ(fs::last_write_time(folder_.Path() / "AB.TP"), olderTime);
  EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"AB", "AB.TP"}));
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, HangUp,
    ::testing::Values(
        // velk leads the session: the kernel sends it SIGHUP.
        HangUpCase{"SighupSent", {}, -SIGHUP},
        HangUpCase{"SighupIgnoredAsByNohup",
                   {LAUNCHER_PATH, "ignoring", std::to_string(SIGHUP)},
                   128 + SIGHUP},
        // The launcher ends as velk did.
        HangUpCase{"ParentPassesNoSighupOn", {LAUNCHER_PATH, "sheltering", "-"}, 128 + SIGHUP}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// --- terminals of other sizes, and none -------------------------------------

struct SizeCase {
  const char* Name;
  int Rows;
  int Columns;
  friend void PrintTo(const SizeCase& row, std::ostream* out) { *out << row.Name; }
};

class TerminalSize : public VelkUnderSignals, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(TerminalSize, ConvertsFromTheCommandLineAndFromTheField) {
  folder_.Write("DEMO.TXT", Input);
  {
    TerminalScreen screen(GetParam().Rows, GetParam().Columns);
    StartVelk(screen, {"DEMO.TXT", "112"});
    const std::optional<int> status = screen.WaitForExit();
    ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(UsersModes(screen));
    EXPECT_EQ(folder_.Read("DEMO.TP"), ConvertText(Input, "DEMO", "112"));
  }
  fs::remove(folder_.Path() / "DEMO.TP");
  {
    TerminalScreen screen(GetParam().Rows, GetParam().Columns);
    StartVelk(screen, {});
    // The field's row may be off this screen; once the terminal is raw,
    // the keys reach it all the same.
    ASSERT_TRUE(screen.WaitUntil([&] { return (screen.ModesNow().c_lflag & ICANON) == 0; }));
    TypeText(screen, "demo.txt");
    screen.Type(Enter);
    const std::optional<int> status = screen.WaitForExit();
    ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
    EXPECT_EQ(*status, 0);
    EXPECT_TRUE(UsersModes(screen));
    EXPECT_EQ(folder_.Read("DEMO.TP"), GoodOutput("DEMO"));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TerminalSize,
                         ::testing::Values(SizeCase{"Small40x10", 10, 40},
                                           SizeCase{"Large132x50", 50, 132},
                                           SizeCase{"Tiny1x1", 1, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Without a terminal the keys come from standard input; when they run out,
// every further key is Enter.
struct NoTerminalCase {
  const char* Name;
  std::string Keys;
  std::string ConvertedBase;  // empty: nothing is converted
  friend void PrintTo(const NoTerminalCase& row, std::ostream* out) { *out << row.Name; }
};

class NoTerminal : public VelkUnderSignals, public ::testing::WithParamInterface<NoTerminalCase> {};

TEST_P(NoTerminal, TakesTheKeysFromStandardInputAndEnds) {
  const NoTerminalCase& row = GetParam();
  folder_.Write("DEMO.TXT", Input);
  ScratchFolder keys;
  keys.Write("KEYS", row.Keys);
  const std::string keysPath = (keys.Path() / "KEYS").string();
  const VelkCopy velk;
  const FinishedProcess run = RunHeadless(velk, folder_.Path(), {}, HeadlessEnvironment(), [&] {
    dup2(open(keysPath.c_str(), O_RDONLY), STDIN_FILENO);
  });
  ASSERT_FALSE(run.Hung);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output, "") << "nothing goes to standard output";
  if (row.ConvertedBase.empty()) {
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"DEMO.TXT"});
  } else {
    // No TERM, so monochrome: the default attribute is 7.
    EXPECT_EQ(folder_.Read(row.ConvertedBase + ".TP"), ConvertText(Input, row.ConvertedBase, "7"));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, NoTerminal,
                         ::testing::Values(NoTerminalCase{"NoKeysAtAll", "", ""},
                                           NoTerminalCase{"NameAndEnter", "demo.txt\r", "DEMO"},
                                           NoTerminalCase{"NameAndLineFeed", "demo.txt\n", "DEMO"},
                                           NoTerminalCase{"NameWithoutEnter", "demo.txt", "DEMO"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
