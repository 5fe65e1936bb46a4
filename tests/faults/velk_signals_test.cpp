// The built velk in a pseudo-terminal, read back through a real terminal
// emulator, as signals come and the terminal changes under it: every end
// leaves the user's terminal modes as they were, a stop gives them back
// while velk is stopped, and no terminal size or absence of one hangs it.
//
// Every wait is for a state: a text on the screen, the terminal's modes,
// the process asleep, stopped or gone in /proc, a signal no longer pending.
// One table holds the signals, each row naming where it is tried; one
// helper puts velk in each place where it can be stuck.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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
#include <vector>

#include "converter/text/screen_program.h"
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

bool Ended(pid_t pid) {
  const std::string states = ThreadStates(pid);
  return states.empty() || states.find('Z') != std::string::npos;
}

bool Stopped(pid_t pid) {
  const std::string states = ThreadStates(pid);
  return !states.empty() && states.find_first_not_of('T') == std::string::npos;
}

// What the process has read so far, from files and terminals alike.
std::uint64_t BytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string line; std::getline(io, line);) {
    if (line.starts_with("rchar:")) return std::stoull(line.substr(6));
  }
  return 0;
}

// The one child of a launcher: velk, once it has been forked.
pid_t ChildOf(pid_t parent) {
  std::ifstream children("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                         "/children");
  pid_t child = -1;
  children >> child;
  return child;
}

// velk's own terminal, opened anew as another program on it would, to set
// its modes or fill its output from outside.
int OpenTerminalOf(pid_t velk) {
  return open(("/proc/" + std::to_string(velk) + "/fd/0").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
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
  static bool WaitForRawMode(TerminalScreen& screen) {
    return screen.WaitUntil([&] { return (screen.ModesNow().c_lflag & ICANON) == 0; });
  }
  // velk started by the launcher as a shell's foreground job, whose Ctrl-Z
  // the launcher answers by writing the status file and reading a line.
  pid_t StartAsJob(TerminalScreen& screen, const std::vector<std::string>& words) {
    std::vector<std::string> arguments = {LAUNCHER_PATH, "job", StatusFile().string(), VELK_PATH};
    arguments.insert(arguments.end(), words.begin(), words.end());
    Start(screen, arguments);
    pid_t velk = -1;
    screen.WaitUntil([&] { return (velk = ChildOf(screen.Pid())) > 0; });
    return velk;
  }
  fs::path StatusFile() const { return folder_.Path() / "STATUS"; }
  bool WaitForStop(TerminalScreen& screen) {
    return screen.WaitUntil([&] { return fs::exists(StatusFile()); });
  }
  // fg, typed at the launcher's prompt.
  static void TypeFg(TerminalScreen& screen) {
    TypeText(screen, "fg");
    screen.Type(Enter);
  }

  ScratchFolder folder_;
};

// --- the signals ----------------------------------------------------------

// Where a row of the table is tried.
enum Place : unsigned {
  InTheField = 1,  // velk waits for a key in the entry field
  AtTheStart = 2,  // the signal is pending before velk's first instruction
  WhileStuck = 4,  // velk waits outside the console, every place of Stuck
  AtRandom = 8,    // at a different moment of a run each time
};

struct SignalCase {
  std::string Name;
  std::string_view Typed;  // typed into the terminal, Presses times, or
  int Sent;                // sent from outside, as kill sends it
  int Presses;
  int Status;  // the exit status, minus the signal that ended it
  unsigned Places;
  bool Breaks() const { return Status == 255; }  // "^C" shown
  friend void PrintTo(const SignalCase& row, std::ostream* out) { *out << row.Name; }
};

SignalCase Sent(std::string name, int signal, unsigned places) {
  return {std::move(name), "", signal, 1, -signal, places};
}

// Every signal whose default ends the process: the usual ones, the
// real-time ones, the crash signals as kill sends them; and Ctrl-C, which
// alone ends velk with a status of its own.
const std::vector<SignalCase> Signals = {
    {"CtrlCTyped", CtrlC, 0, 1, 255, InTheField},
    // Esc waits a moment for the rest of a sequence: a wait of its own.
    {"CtrlCTypedRightAfterEsc", "\x1b\x03", 0, 1, 255, InTheField},
    // Outside the console only a second Ctrl-C, while the first is noted,
    // ends velk from the handler.
    {"CtrlCTwice", CtrlC, 0, 2, 255, WhileStuck | AtRandom},
    {"SigintSent", "", SIGINT, 1, 255, InTheField | AtTheStart},
    Sent("SigtermSent", SIGTERM, InTheField | AtTheStart | WhileStuck | AtRandom),
    Sent("SighupSent", SIGHUP, InTheField | AtTheStart | WhileStuck),
    {"CtrlBackslashTyped", "\x1c", 0, 1, -SIGQUIT, InTheField},
    Sent("SigquitSent", SIGQUIT, WhileStuck),
    Sent("Sigusr1Sent", SIGUSR1, InTheField | AtRandom),
    Sent("Sigusr2Sent", SIGUSR2, InTheField),
    Sent("SigalrmSent", SIGALRM, InTheField),
    Sent("SigvtalrmSent", SIGVTALRM, InTheField),
    Sent("SigprofSent", SIGPROF, InTheField),
    Sent("SigxcpuSent", SIGXCPU, InTheField),
    Sent("SigpollSent", SIGPOLL, InTheField),
    Sent("SigpwrSent", SIGPWR, InTheField),
    Sent("SigstkfltSent", SIGSTKFLT, InTheField),
    Sent("SigrtminSent", SIGRTMIN, InTheField | WhileStuck),
    Sent("SigrtminPlus5Sent", SIGRTMIN + 5, InTheField),
    Sent("SigrtmaxSent", SIGRTMAX, InTheField),
    Sent("SigsegvSent", SIGSEGV, InTheField),
    Sent("SigbusSent", SIGBUS, InTheField),
    Sent("SigfpeSent", SIGFPE, InTheField),
    Sent("SigillSent", SIGILL, InTheField),
    Sent("SigabrtSent", SIGABRT, InTheField),
    Sent("SigtrapSent", SIGTRAP, InTheField),
    Sent("SigsysSent", SIGSYS, InTheField),
};

std::vector<SignalCase> SignalsTried(Place place) {
  std::vector<SignalCase> rows;
  for (const SignalCase& row : Signals) {
    if ((row.Places & place) != 0) rows.push_back(row);
  }
  return rows;
}

std::string RowName(const ::testing::TestParamInfo<SignalCase>& info) {
  return info.param.Name;
}

// The row's signal, typed or sent once; its presses after the first are the
// caller's, who knows when the first has been acted on.
void GiveSignal(TerminalScreen& screen, const SignalCase& row) {
  if (row.Sent != 0) {
    screen.Signal(row.Sent);
  } else {
    screen.Type(row.Typed);
  }
}

// --- signals while velk waits for a key -------------------------------------

class SignalInTheField : public VelkUnderSignals,
                         public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalInTheField, EndsAtOnceTheConventionalWayWithTheModesRestored) {
  const SignalCase& row = GetParam();
  TerminalScreen screen;
  StartVelk(screen, {});
  WaitForField(screen);
  TypeText(screen, "ab");
  ASSERT_TRUE(screen.WaitForText(7, 19, "AB")) << screen.Dump();
  GiveSignal(screen, row);
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
  EXPECT_EQ(*status, row.Status);
  EXPECT_TRUE(UsersModes(screen)) << DescribeModes(screen.ModesNow());
  const std::string fieldRow = screen.Row(7);
  EXPECT_EQ(fieldRow.substr(0, 22),
            "  " + std::string(EnterFilename) + (row.Breaks() ? "AB^C" : "AB  "));
  EXPECT_TRUE(folder_.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalInTheField, ::testing::ValuesIn(SignalsTried(InTheField)),
                         RowName);

// --- a signal that is there before velk has shown anything ------------------

class SignalAtTheStart : public VelkUnderSignals,
                         public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalAtTheStart, IsActedOnAtTheFirstOutputAndTheModesComeBack) {
  const SignalCase& row = GetParam();
  TerminalScreen screen;
  Start(screen, {LAUNCHER_PATH, "pending", std::to_string(row.Sent), VELK_PATH});
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
  EXPECT_EQ(*status, row.Status);
  EXPECT_TRUE(UsersModes(screen)) << DescribeModes(screen.ModesNow());
  // Nothing of the dialogue was shown: the signal came first.
  EXPECT_EQ(screen.Row(2).find("New file"), std::string::npos) << screen.Dump();
  if (row.Breaks()) {
    EXPECT_EQ(screen.Row(1).substr(0, 2), "^C") << screen.Dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtTheStart, ::testing::ValuesIn(SignalsTried(AtTheStart)),
                         RowName);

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

// --- velk stuck outside the console -----------------------------------------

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

// ThreadSanitizer holds a handler back until an open returns.
bool ReachableThere(Stuck where) {
  return !HandlersHeldBack || (where != Stuck::OpeningTheInput && where != Stuck::OpeningTheOutput);
}

// velk converting A.TXT (or ZERO), put in one place where it cannot go on
// by itself, and let go on again where it can.
class StuckVelk {
 public:
  StuckVelk(Stuck where, const fs::path& folder) : where_(where), folder_(folder) {
    switch (where_) {
      case Stuck::ReadingForEver:
        fs::create_symlink("/dev/zero", folder_ / "ZERO");
        name_ = "ZERO";
        break;
      case Stuck::OpeningTheInput:
        EXPECT_EQ(mkfifo((folder_ / "A.TXT").c_str(), 0644), 0);
        break;
      case Stuck::OpeningTheOutput:
        WriteInput(Input);
        EXPECT_EQ(mkfifo((folder_ / "A.TP").c_str(), 0644), 0);
        break;
      case Stuck::WritingTheOutput: {
        // Far more output than a pipe holds.
        std::string input;
        for (int line = 0; input.size() < 2'000'000; ++line) {
          input += "Line " + std::to_string(line) + "      of a long file\r\n";
        }
        WriteInput(input);
        EXPECT_EQ(mkfifo((folder_ / "A.TP").c_str(), 0644), 0);
        reader_ = open((folder_ / "A.TP").c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_GE(reader_, 0);
        break;
      }
    }
  }
  ~StuckVelk() {
    if (reader_ >= 0) close(reader_);
  }
  StuckVelk(const StuckVelk&) = delete;
  StuckVelk& operator=(const StuckVelk&) = delete;

  const std::string& Name() const { return name_; }
  // Where the cursor stands once velk is stuck.
  int CursorRow() const { return where_ == Stuck::OpeningTheOutput ? 7 : 6; }

  // Until velk is stuck, with everything it showed on the screen.
  void WaitUntilStuck(TerminalScreen& screen, pid_t velk) const {
    ASSERT_TRUE(screen.WaitForText(4, DialogueText::SampleColumn, DialogueText::Sample))
        << screen.Dump();
    // A Ctrl-C before the conversion is acted on by the dialogue's last
    // console operation. velk is past it once it has created the output, or
    // once it sleeps in an open or a write.
    if (where_ == Stuck::ReadingForEver) {
      ASSERT_TRUE(screen.WaitUntil([&] { return fs::exists(folder_ / "ZERO.TP"); }))
          << screen.Dump();
    } else {
      ASSERT_TRUE(screen.WaitUntil([&] { return AllAsleep(velk); })) << ThreadStates(velk);
    }
    // A FIFO nobody reads says so below the dialogue, after a moment.
    if (where_ == Stuck::OpeningTheOutput) {
      ASSERT_TRUE(screen.WaitForText(6, 1, "velk: waiting for a program to read the FIFO 'A.TP'"))
          << screen.Dump();
    }
    // And the screen has all it wrote: a Ctrl-C throws away what the
    // terminal has not yet shown.
    ASSERT_TRUE(screen.WaitUntil([&] { return screen.Cursor().Row == CursorRow(); }))
        << screen.Dump();
    if (reader_ >= 0) {
      int waiting = 0;
      ASSERT_EQ(ioctl(reader_, FIONREAD, &waiting), 0);
      EXPECT_GT(waiting, 0) << "velk sleeps, but not in a write";
    }
  }

  // What reached a FIFO output after velk ended is the program's beginning,
  // cut nowhere else.
  void ExpectOutputCutOnlyAtItsEnd() {
    if (reader_ < 0) return;
    const std::string written = ReadOutput();
    EXPECT_FALSE(written.empty());
    EXPECT_TRUE(GoodOutput("A", input_).starts_with(written)) << written.size() << " bytes";
  }

  // Lets velk go on: the FIFO opened and fed, or read. False where nothing
  // can: /dev/zero never ends.
  bool LetGoOn() {
    switch (where_) {
      case Stuck::ReadingForEver:
        return false;
      case Stuck::OpeningTheInput: {
        input_ = Input;
        const int writer = open((folder_ / "A.TXT").c_str(), O_WRONLY);
        if (writer < 0) return false;
        const bool written =
            write(writer, Input.data(), Input.size()) == static_cast<ssize_t>(Input.size());
        close(writer);
        return written;
      }
      case Stuck::OpeningTheOutput:
        reader_ = open((folder_ / "A.TP").c_str(), O_RDONLY | O_NONBLOCK);
        return reader_ >= 0;
      case Stuck::WritingTheOutput:
        return true;
    }
    return false;
  }

  // Once velk has gone on: the whole program, read from a FIFO output while
  // velk writes it, or from the file once velk has ended.
  std::string WholeOutput(TerminalScreen& screen, pid_t velk) {
    if (reader_ < 0) {
      EXPECT_TRUE(screen.WaitUntil([&] { return Ended(velk); })) << "velk did not end";
      return ReadFile(folder_ / "A.TP");
    }
    std::string written;
    for (;;) {
      const bool ended = Ended(velk);
      const std::string more = ReadOutput();
      written += more;
      if (ended && more.empty()) return written;
      pollfd readable{reader_, POLLIN, 0};
      poll(&readable, 1, 10);
    }
  }
  std::string ExpectedOutput() const { return GoodOutput("A", input_); }

 private:
  void WriteInput(const std::string& input) {
    input_ = input;
    std::ofstream(folder_ / "A.TXT", std::ios::binary) << input;
  }
  std::string ReadOutput() {
    std::string written;
    char chunk[65536];
    for (ssize_t count; (count = read(reader_, chunk, sizeof chunk)) > 0;) {
      written.append(chunk, static_cast<std::size_t>(count));
    }
    return written;
  }
  static std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }

  Stuck where_;
  fs::path folder_;
  std::string name_ = "A.TXT";
  std::string input_;
  int reader_ = -1;
};

// --- a kill while velk is stuck ---------------------------------------------

class KillWhileStuck : public VelkUnderSignals,
                       public ::testing::WithParamInterface<std::tuple<StuckCase, SignalCase>> {};

TEST_P(KillWhileStuck, EndsAtOnceWithItsStatusAndTheModesBack) {
  const auto& [stuck, ending] = GetParam();
  if (!ReachableThere(stuck.Where)) GTEST_SKIP() << "ThreadSanitizer holds the handler back";
  StuckVelk place(stuck.Where, folder_.Path());
  TerminalScreen screen;
  StartVelk(screen, {place.Name()});
  const pid_t velk = screen.Pid();
  place.WaitUntilStuck(screen, velk);
  if (HasFatalFailure()) return;

  if (ending.Presses == 2) {
    GiveSignal(screen, ending);
    // Ctrl-Break waits for the next console operation, which never comes.
    EXPECT_FALSE(screen.WaitUntil([&] { return Ended(velk); }, 200ms)) << screen.Dump();
  }
  const Clock::time_point sent = Clock::now();
  GiveSignal(screen, ending);
  ExpectEndedAtOnce(screen, velk, sent, ending.Status);
  if (HasFatalFailure()) return;
  if (ending.Breaks()) {
    EXPECT_EQ(screen.Row(place.CursorRow()).substr(0, 3), "^C ") << screen.Dump();
  }
  place.ExpectOutputCutOnlyAtItsEnd();
}

INSTANTIATE_TEST_SUITE_P(Signals, KillWhileStuck,
                         ::testing::Combine(::testing::ValuesIn(StuckCases),
                                            ::testing::ValuesIn(SignalsTried(WhileStuck))),
                         [](const auto& testInfo) {
                           return std::string(std::get<0>(testInfo.param).Name) + "_" +
                                  std::get<1>(testInfo.param).Name;
                         });

// A second Ctrl-C ends velk from its handler, which may wait a moment for a
// terminal that takes no more output. No other signal may cut that wait
// short: the run ends with Ctrl-Break's status, not by the signal.
TEST_F(VelkUnderSignals, CtrlCTwiceIsNotCutShortByASignalWhileTheTerminalIsFull) {
  StuckVelk place(Stuck::ReadingForEver, folder_.Path());
  TerminalScreen screen;
  StartVelk(screen, {place.Name()});
  const pid_t velk = screen.Pid();
  place.WaitUntilStuck(screen, velk);
  if (HasFatalFailure()) return;
  screen.Signal(SIGINT);
  ASSERT_TRUE(screen.WaitUntil([&] { return !SignalPending(velk, SIGINT); }));
  // Nothing reads the terminal's output while it is filled.
  const int terminal = OpenTerminalOf(velk);
  ASSERT_GE(terminal, 0);
  const std::string filler(4096, 'x');
  while (write(terminal, filler.data(), filler.size()) > 0) {
  }
  close(terminal);
  screen.Signal(SIGINT);
  ASSERT_TRUE(screen.WaitUntil([&] { return !SignalPending(velk, SIGINT); }));
  screen.Signal(SIGTERM);
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end";
  EXPECT_EQ(*status, 255);
  EXPECT_TRUE(UsersModes(screen)) << DescribeModes(screen.ModesNow());
}

// --- a signal at any moment ---------------------------------------------------

// From the moment the handlers are there (the terminal is raw) to well into
// the conversion, at a different moment each time: velk always ends by the
// signal, at once, and never leaves the terminal raw, whether it was drawing,
// reading or asleep when the signal came. Each moment is a state of the run,
// the signal sent as soon as the test sees it: the terminal raw, a line of
// the dialogue shown, so many bytes of the input read.
TEST_F(VelkUnderSignals, SignalsAtRandomMomentsAreNeverLost) {
  fs::create_symlink("/dev/zero", folder_.Path() / "ZERO");
  std::mt19937 random(16);
  std::uniform_int_distribution<int> moment(0, 9);
  for (const SignalCase& ending : SignalsTried(AtRandom)) {
    // ThreadSanitizer keeps a held-back signal as pending, not counted, so
    // two Ctrl-Cs that come while the first is held back are one.
    if (HandlersHeldBack && ending.Presses == 2) continue;
    for (int run = 0; run < 15; ++run) {
      const int when = moment(random);
      SCOPED_TRACE(ending.Name + " at moment " + std::to_string(when));
      TerminalScreen screen;
      StartVelk(screen, {"ZERO"});
      const pid_t velk = screen.Pid();
      ASSERT_TRUE(WaitForRawMode(screen));
      if (when >= 1 && when <= 3) {
        // Row 2 of the dialogue shown, row 4, the cursor below them.
        ASSERT_TRUE(screen.WaitUntil([&] {
          if (when == 3) return screen.Cursor().Row == 6;
          return screen.Row(when == 1 ? 2 : 4).find_first_not_of(' ') != std::string::npos;
        }));
      } else if (when >= 4) {
        // The output created, then ever more of /dev/zero read.
        const std::uint64_t bytes = static_cast<std::uint64_t>(when - 4) * 20'000'000;
        ASSERT_TRUE(screen.WaitUntil(
            [&] { return fs::exists(folder_.Path() / "ZERO.TP") && BytesRead(velk) >= bytes; }));
      }
      if (ending.Presses == 2) {
        // The first Ctrl-C as kill sends it, known to be delivered once it
        // is no longer pending: two that come before that are one signal.
        screen.Signal(SIGINT);
        ASSERT_TRUE(screen.WaitUntil([&] { return !SignalPending(velk, SIGINT); }));
      }
      const Clock::time_point sent = Clock::now();
      GiveSignal(screen, ending);
      ExpectEndedAtOnce(screen, velk, sent, ending.Status);
      if (HasFatalFailure()) return;
    }
  }
}

// --- a background velk ------------------------------------------------------

// A velk started in the background stops as it takes the terminal; killed
// then, as a shell's kill does it (SIGTERM, then SIGCONT), it leaves alone
// the modes of the job in front, which has turned echo off meanwhile.
TEST_F(VelkUnderSignals, KilledInTheBackgroundLeavesTheForegroundModesAlone) {
  // The handler would wait for the mode change, which stops velk again.
  if (HandlersHeldBack) GTEST_SKIP() << "ThreadSanitizer holds the handler back";
  fs::create_symlink("/dev/zero", folder_.Path() / "ZERO");
  TerminalScreen screen;
  Start(screen, {LAUNCHER_PATH, "background", StatusFile().string(), VELK_PATH, "ZERO"});
  pid_t velk = -1;
  ASSERT_TRUE(screen.WaitUntil([&] {
    std::ifstream(StatusFile()) >> velk;
    return velk > 0;
  })) << "velk did not stop in the background";
  const termios foreground = screen.ModesNow();
  ASSERT_EQ(foreground.c_lflag & ECHO, 0u);
  kill(velk, SIGTERM);
  kill(velk, SIGCONT);
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end";
  EXPECT_EQ(*status, 128 + SIGTERM);
  EXPECT_TRUE(SameModes(foreground, screen.ModesNow())) << DescribeModes(screen.ModesNow());
}

// --- stops and continues ----------------------------------------------------

TEST_F(VelkUnderSignals, CtrlZGivesTheModesBackWhileStoppedAndTheFieldGoesOnAfterFg) {
  folder_.Write("ABC.TXT", Input);
  TerminalScreen screen;
  StartAsJob(screen, {});
  WaitForField(screen);
  TypeText(screen, "ab");
  ASSERT_TRUE(screen.WaitForText(7, 19, "AB")) << screen.Dump();
  screen.Type(CtrlZ);
  ASSERT_TRUE(WaitForStop(screen)) << "velk did not stop";

  const termios stopped = screen.ModesNow();
  EXPECT_NE(stopped.c_lflag & ICANON, 0u) << "canonical mode is not back while stopped";
  EXPECT_NE(stopped.c_lflag & ECHO, 0u) << "echo is not back while stopped";
  EXPECT_TRUE(SameModes(screen.ModesBefore(), stopped)) << DescribeModes(stopped);

  // The shell reads its command, echoed where its cursor is; fg then
  // continues velk in the foreground, which puts the cursor back in the
  // field, after "Enter Filename: AB".
  TypeFg(screen);
  ASSERT_TRUE(WaitForRawMode(screen)) << "velk did not take the terminal back";
  ASSERT_TRUE(screen.WaitUntil([&] {
    const ScreenCursor cursor = screen.Cursor();
    return cursor.Row == 7 && cursor.Column == 21;
  })) << "the cursor is at "
      << screen.Cursor().Row << "," << screen.Cursor().Column;
  TypeText(screen, "c.txt");
  ASSERT_TRUE(screen.WaitForText(7, 19, "ABC.TXT")) << screen.Dump();
  screen.Type(Enter);
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
  EXPECT_EQ(*status, 0) << screen.Dump();
  EXPECT_TRUE(UsersModes(screen));
  EXPECT_EQ(folder_.Read("ABC.TP"), GoodOutput("ABC"));
}

// velk leads its session, as tmux new-session velk starts it: no shell can
// continue it, so the kernel drops the stop. The field takes the terminal
// back at once, and the next keys reach it.
TEST_F(VelkUnderSignals, CtrlZThatNothingCouldContinueLeavesTheFieldGoing) {
  TerminalScreen screen;
  StartVelk(screen, {});
  const pid_t velk = screen.Pid();
  WaitForField(screen);
  screen.Type(CtrlZ);
  ASSERT_TRUE(screen.WaitUntil([&] { return !SignalPending(velk, SIGTSTP); }));
  ASSERT_TRUE(WaitForRawMode(screen)) << DescribeModes(screen.ModesNow());
  EXPECT_EQ(screen.ModesNow().c_lflag & ECHO, 0u) << "echo is back in the field";
  TypeText(screen, "ab");
  EXPECT_TRUE(screen.WaitForText(7, 19, "AB  ")) << screen.Dump();
  EXPECT_FALSE(Stopped(velk));
}

// A Ctrl-C that comes while velk is stopped is acted on as soon as it is
// continued: no key is needed.
TEST_F(VelkUnderSignals, CtrlCWhileStoppedEndsTheRunRightAfterFg) {
  TerminalScreen screen;
  const pid_t velk = StartAsJob(screen, {});
  WaitForField(screen);
  TypeText(screen, "ab");
  ASSERT_TRUE(screen.WaitForText(7, 19, "AB")) << screen.Dump();
  screen.Type(CtrlZ);
  ASSERT_TRUE(WaitForStop(screen)) << "velk did not stop";
  kill(velk, SIGINT);
  TypeFg(screen);
  const std::optional<int> status = screen.WaitForExit(5s);
  ASSERT_TRUE(status.has_value()) << "velk waits:\n" << screen.Dump();
  EXPECT_EQ(*status, 255);
  EXPECT_TRUE(UsersModes(screen));
  EXPECT_EQ(screen.Row(7).substr(0, 22), "  " + std::string(EnterFilename) + "AB^C");
}

// Stopped and continued from outside, with the modes set back to the user's
// by someone else in between: velk takes the terminal back before it reads.
TEST_F(VelkUnderSignals, OutsideStopAndContinueTakeTheTerminalBack) {
  TerminalScreen screen;
  StartVelk(screen, {});
  const pid_t velk = screen.Pid();
  WaitForField(screen);
  TypeText(screen, "ab");
  ASSERT_TRUE(screen.WaitForText(7, 19, "AB")) << screen.Dump();
  screen.Signal(SIGSTOP);
  ASSERT_TRUE(screen.WaitUntil([&] { return Stopped(velk); }));
  const int terminal = OpenTerminalOf(velk);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(tcsetattr(terminal, TCSANOW, &screen.ModesBefore()), 0);
  close(terminal);
  screen.Signal(SIGCONT);
  ASSERT_TRUE(WaitForRawMode(screen)) << DescribeModes(screen.ModesNow());
  TypeText(screen, "cd");
  EXPECT_TRUE(screen.WaitForText(7, 19, "ABCD  ")) << screen.Dump();
}

// A continue sent right after a stop, while velk acts on it, is never lost:
// velk goes on, and the next key reaches the field.
TEST_F(VelkUnderSignals, StopAndContinueSentTogetherLeaveVelkRunning) {
  TerminalScreen screen;
  screen.StartAsAJob({VELK_PATH}, ControlledEnvironment(), folder_.Path());
  WaitForField(screen);
  pid_t velk = -1;
  ASSERT_TRUE(screen.WaitUntil([&] { return (velk = ChildOf(screen.Pid())) > 0; }));
  for (int run = 0; run < 30; ++run) {
    SCOPED_TRACE("try " + std::to_string(run));
    // The continue comes as soon as the stop is delivered: while velk acts on
    // it, not before, when the kernel would drop the stop itself.
    kill(velk, SIGTSTP);
    while (SignalPending(velk, SIGTSTP)) {
    }
    kill(velk, SIGCONT);
    screen.Type("x");
    ASSERT_TRUE(screen.WaitForText(7, 19, "X"))
        << (Stopped(velk) ? "velk stays stopped" : "velk runs") << "\n"
        <<
        [&] {
          std::ifstream f("/proc/" + std::to_string(velk) + "/status");
          std::string all, l;
          while (std::getline(f, l)) all += l + "\n";
          std::ifstream g("/proc/" + std::to_string(velk) + "/syscall");
          std::getline(g, l);
          all += "syscall " + l + "\n";
          std::ifstream w("/proc/" + std::to_string(velk) + "/wchan");
          std::getline(w, l);
          all += "wchan " + l;
          return all;
        }()
        << "\n"
        << screen.Dump();
    screen.Type("\b");
    ASSERT_TRUE(screen.WaitForText(7, 19, " ")) << screen.Dump();
  }
}

// Ctrl-Z stops velk wherever it is stuck, with the modes back for the shell;
// after fg it goes on where it was, and its next line is where it belongs.
class StopWhileStuck : public VelkUnderSignals, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StopWhileStuck, StopsAtOnceAndGoesOnAfterFg) {
  const StuckCase& stuck = GetParam();
  StuckVelk place(stuck.Where, folder_.Path());
  TerminalScreen screen;
  const pid_t velk = StartAsJob(screen, {place.Name()});
  ASSERT_GT(velk, 0);
  place.WaitUntilStuck(screen, velk);
  if (HasFatalFailure()) return;
  screen.Type(CtrlZ);
  ASSERT_TRUE(WaitForStop(screen)) << "velk did not stop";
  EXPECT_TRUE(UsersModes(screen)) << DescribeModes(screen.ModesNow());
  TypeFg(screen);
  ASSERT_TRUE(screen.WaitUntil([&] { return !Stopped(velk); }));
  if (!place.LetGoOn()) {
    kill(velk, SIGTERM);
    const std::optional<int> status = screen.WaitForExit();
    ASSERT_TRUE(status.has_value()) << "velk did not end";
    EXPECT_EQ(*status, 128 + SIGTERM);
    EXPECT_TRUE(UsersModes(screen)) << DescribeModes(screen.ModesNow());
    return;
  }
  const std::string output = place.WholeOutput(screen, velk);
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
  EXPECT_EQ(*status, 0) << screen.Dump();
  EXPECT_TRUE(UsersModes(screen)) << DescribeModes(screen.ModesNow());
  EXPECT_EQ(output, place.ExpectedOutput());
  // Below the report, over what the shell echoed meanwhile. The console
  // puts its cursor back where it left it, which knows nothing of the
  // line on standard error that said why velk waited for the FIFO, so
  // there the report stands on that line's row.
  EXPECT_EQ(screen.Row(6).substr(0, DialogueText::ConversionComplete.size()),
            std::string(DialogueText::ConversionComplete))
      << screen.Dump();
}

INSTANTIATE_TEST_SUITE_P(Signals, StopWhileStuck, ::testing::ValuesIn(StuckCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// --- the terminal goes away -------------------------------------------------

// A hang-up in the middle of a name is no Enter: the half typed name must not
// replace the output of the file it happens to name. Under nohup velk cannot
// end by the signal, but it ends all the same, with the status it would give.
struct HangUpCase {
  const char* Name;
  std::vector<std::string> Launcher;  // what starts velk, if not velk itself
  int Status;
  bool ReadFails = false;  // the first key's read fails, with the terminal still there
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
  if (row.ReadFails) {
    screen.Type("a");
  } else {
    TypeText(screen, "ab");
    ASSERT_TRUE(screen.WaitForText(7, 19, "AB")) << screen.Dump();
    screen.HangUp();
  }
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
        HangUpCase{"ParentPassesNoSighupOn", {LAUNCHER_PATH, "sheltering", "-"}, 128 + SIGHUP},
        // A job in the background that may neither read nor stop for it
        // reads EIO: no key will ever come, as from a terminal that is gone.
        HangUpCase{"ReadFailsInTheBackground",
                   {LAUNCHER_PATH, "background", "STATUS", LAUNCHER_PATH, "ignoring",
                    std::to_string(SIGTTIN), LAUNCHER_PATH, "ignoring", std::to_string(SIGTTOU)},
                   128 + SIGHUP,
                   true}),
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
