// Runs of the built velk that write one output at the same time, as a batch
// started side by side or MENU.TXT and MENU.BAK converted together do: they
// take turns, so the output is always one whole program, and a run waiting
// for its turn obeys an ending signal at once and leaves the output alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "converter/text/screen_program.h"
#include "tests/e2e/terminal_screen.h"
#include "tests/faults/headless_velk.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each run's input differs in its text and its length, so that one program
// over the tail of another, or two in a row, cannot pass for one of them.
std::string RunInput(int run) {
  std::string input;
  for (int line = 0; line < 200 * run; ++line) {
    input += "Run " + std::to_string(run) + ", line " + std::to_string(line) + "\r\n";
  }
  return input;
}

// The runs wait on a pipe until every one of them is started, then all
// begin at once.
std::vector<int> RunTogether(const VelkCopy& velk, const fs::path& folder,
                             const std::vector<std::string>& names) {
  int gate[2];
  if (pipe(gate) != 0) return {};
  std::vector<pid_t> children;
  const std::vector<std::string> environment = HeadlessEnvironment();
  for (const std::string& name : names) {
    children.push_back(StartProcess({velk.Velk().string(), name}, environment, [&] {
      setsid();
      const int nothing = open("/dev/null", O_RDWR);
      for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nothing, stream);
      if (chdir(folder.c_str()) != 0) _exit(126);
      close(gate[1]);
      char byte;
      if (read(gate[0], &byte, 1) != 0) _exit(125);
      close(gate[0]);
    }));
  }
  close(gate[0]);
  close(gate[1]);
  std::vector<int> statuses;
  for (const pid_t child : children) {
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    statuses.push_back(StatusOf(waitStatus));
  }
  return statuses;
}

TEST(SharedOutput, FiftyRunsAtOnceLeaveOneWholeProgram) {
  constexpr int Runs = 50;
  constexpr int Rounds = 6;
  const VelkCopy velk;
  ScratchFolder folder;
  std::vector<std::string> names;
  std::vector<std::string> programs;
  for (int run = 1; run <= Runs; ++run) {
    names.push_back("S." + std::to_string(run));
    const std::string input = RunInput(run);
    folder.Write(names.back(), input);
    // Headless, the display is monochrome: attribute 7.
    programs.push_back(ConvertText(input, "S", "7"));
  }
  for (int round = 1; round <= Rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<int> statuses = RunTogether(velk, folder.Path(), names);
    ASSERT_EQ(statuses.size(), static_cast<std::size_t>(Runs));
    for (std::size_t run = 0; run < names.size(); ++run) EXPECT_EQ(statuses[run], 0) << names[run];
    const std::string output = folder.Read("S.TP");
    int whole = 0;
    for (const std::string& program : programs) whole += output == program ? 1 : 0;
    EXPECT_EQ(whole, 1) << "S.TP is no run's whole program: " << output.size() << " bytes, "
                        << std::count(output.begin(), output.end(), '\0') << " NUL bytes";
  }
}

// --- a run that waits for its turn ------------------------------------------

// Whether someone waits for a lock on the file: /proc/locks lists each
// waiter as "->" and the lock it waits for, with the file's device and
// inode as "08:01:1234".
bool SomeoneWaitsToLock(const fs::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return false;
  char place[64];
  std::snprintf(place, sizeof place, " %02x:%02x:%lu ", major(status.st_dev), minor(status.st_dev),
                static_cast<unsigned long>(status.st_ino));
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find(place) != std::string::npos) return true;
  }
  return false;
}

// Takes the lock velk takes on its output, without waiting: false, with
// errno set, when another open file holds it.
bool TryLockWhole(int descriptor) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // from the start, and a length of 0: to any end
  return fcntl(descriptor, F_OFD_SETLK, &whole) == 0;
}

// What a run that waits for its turn says, once, on standard error.
constexpr std::string_view WaitingLine = "velk: waiting for another run writing 'A.TP' to finish";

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

class WaitingForTheOutput : public ::testing::TestWithParam<EndingCase> {};

// Another program holds the output locked, as a run busy writing it does;
// velk waits for it in the terminal, and the end comes there.
TEST_P(WaitingForTheOutput, EndsAtOnceWithTheModesBackAndTheOutputUntouched) {
#ifdef VELK_THREAD_SANITIZED
  GTEST_SKIP() << "ThreadSanitizer holds the handler back until the lock's wait returns";
#endif
  const EndingCase& ending = GetParam();
  ScratchFolder folder;
  folder.Write("A.TXT", "Hello\r\n");
  const std::string older = "an older program, being written\r\n";
  folder.Write("A.TP", older);
  const int holder = open((folder.Path() / "A.TP").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_TRUE(TryLockWhole(holder));

  TerminalScreen screen;
  screen.Start({VELK_PATH, "A.TXT"}, ControlledEnvironment(), folder.Path());
  ASSERT_TRUE(screen.WaitUntil([&] { return SomeoneWaitsToLock(folder.Path() / "A.TP"); }))
      << screen.Dump();
  // A Ctrl-C is thrown away with what the terminal has not yet shown.
  ASSERT_TRUE(screen.WaitForText(4, DialogueText::SampleColumn, DialogueText::Sample))
      << screen.Dump();
  // Below the dialogue, the line that says why nothing happens.
  ASSERT_TRUE(screen.WaitForText(6, 1, WaitingLine)) << screen.Dump();
  ASSERT_TRUE(screen.WaitUntil([&] { return screen.Cursor().Row == 7; })) << screen.Dump();
  if (ending.Signal == 0) {
    screen.Type("\x03");
    // Two Ctrl-Cs that come while the first is still pending are one.
    ASSERT_TRUE(screen.WaitUntil([&] { return !SignalPending(screen.Pid(), SIGINT); }));
    EXPECT_TRUE(SomeoneWaitsToLock(folder.Path() / "A.TP")) << "one Ctrl-C ended the wait";
    screen.Type("\x03");
  } else {
    screen.Signal(ending.Signal);
  }
  const std::optional<int> status = screen.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "velk did not end:\n" << screen.Dump();
  EXPECT_EQ(*status, ending.Status);
  EXPECT_TRUE(SameModes(screen.ModesBefore(), screen.ModesNow()))
      << DescribeModes(screen.ModesNow());
  close(holder);
  EXPECT_EQ(folder.Read("A.TP"), older);
}

INSTANTIATE_TEST_SUITE_P(Endings, WaitingForTheOutput, ::testing::ValuesIn(EndingCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// Starts velk on A.TXT in the folder, in a session of its own with no
// terminal, what it says on standard error going to the file errors.
pid_t ConvertHeadless(const VelkCopy& velk, const ScratchFolder& folder, const fs::path& errors) {
  const std::string errorPath = errors.string();
  return StartProcess({velk.Velk().string(), "A.TXT"}, HeadlessEnvironment(), [&] {
    setsid();
    const int nothing = open("/dev/null", O_RDWR);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) dup2(nothing, stream);
    dup2(open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
    if (chdir(folder.Path().c_str()) != 0) _exit(126);
  });
}

// Once the holder lets go, the waiting run writes its whole program,
// having said once why it waited.
TEST(SharedOutput, WaitingRunWritesItsProgramOnceTheOutputIsLetGo) {
  const VelkCopy velk;
  ScratchFolder folder;
  folder.Write("A.TXT", "Hello\r\n");
  folder.Write("A.TP", std::string(100000, '#'));
  const int holder = open((folder.Path() / "A.TP").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_TRUE(TryLockWhole(holder));
  ScratchFolder errors;
  const pid_t run = ConvertHeadless(velk, folder, errors.Path() / "ERRORS");
  // Asked of the lock and of what the run said, not of the clock: the run
  // is in its wait.
  while (!SomeoneWaitsToLock(folder.Path() / "A.TP") ||
         errors.Read("ERRORS").find(WaitingLine) == std::string::npos) {
    int waitStatus = 0;
    ASSERT_EQ(waitpid(run, &waitStatus, WNOHANG), 0) << "velk ended without waiting";
    poll(nullptr, 0, 1);
  }
  EXPECT_EQ(folder.Read("A.TP"), std::string(100000, '#')) << "emptied before its turn";
  close(holder);
  int waitStatus = 0;
  ASSERT_EQ(waitpid(run, &waitStatus, 0), run);
  EXPECT_EQ(StatusOf(waitStatus), 0);
  EXPECT_EQ(folder.Read("A.TP"), ConvertText("Hello\r\n", "A", "7"));
  EXPECT_EQ(errors.Read("ERRORS"), std::string(WaitingLine) + "\n");
}

// A run whose turn comes within a moment says nothing of waiting: behind a
// run that is only finishing, the line would only be noise. The holder
// lets go 80 ms after the run has opened the output.
TEST(SharedOutput, ARunWhoseTurnComesWithinAMomentSaysNothing) {
  const VelkCopy velk;
  ScratchFolder folder;
  folder.Write("A.TXT", "Hello\r\n");
  folder.Write("A.TP", "an older program\r\n");
  const int holder = open((folder.Path() / "A.TP").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_TRUE(TryLockWhole(holder));
  ScratchFolder errors;
  const pid_t run = ConvertHeadless(velk, folder, errors.Path() / "ERRORS");
  const auto opensTheOutput = [&] {
    std::error_code error;
    for (const fs::directory_entry& descriptor :
         fs::directory_iterator("/proc/" + std::to_string(run) + "/fd", error)) {
      if (fs::read_symlink(descriptor.path(), error) == folder.Path() / "A.TP") return true;
    }
    return false;
  };
  while (!opensTheOutput()) {
    int waitStatus = 0;
    ASSERT_EQ(waitpid(run, &waitStatus, WNOHANG), 0) << "velk ended without the lock";
    poll(nullptr, 0, 1);
  }
  poll(nullptr, 0, 80);
  close(holder);
  int waitStatus = 0;
  ASSERT_EQ(waitpid(run, &waitStatus, 0), run);
  EXPECT_EQ(StatusOf(waitStatus), 0);
  EXPECT_EQ(folder.Read("A.TP"), ConvertText("Hello\r\n", "A", "7"));
  EXPECT_EQ(errors.Read("ERRORS"), "");
}

// While the run still reads its input, a FIFO that the test keeps open and
// silent, nobody else can take the lock, and the older program is still
// there, whole, until the new one takes its place.
TEST(SharedOutput, TheOutputStaysLockedWhileTheInputIsStillRead) {
  const VelkCopy velk;
  ScratchFolder folder;
  folder.Write("S.TP", "an older program\r\n");
  const fs::path fifo = folder.Path() / "S";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Read and write, so that neither side's open waits for the other.
  const int keeper = open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(keeper, 0);
  const pid_t run = StartProcess({velk.Velk().string(), "S"}, HeadlessEnvironment(), [&] {
    setsid();
    const int nothing = open("/dev/null", O_RDWR);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nothing, stream);
    if (chdir(folder.Path().c_str()) != 0) _exit(126);
  });
  // Waiting in a read of the FIFO, past the output's open and lock.
  const auto readsTheFifo = [&] {
    std::error_code error;
    for (const fs::directory_entry& task :
         fs::directory_iterator("/proc/" + std::to_string(run) + "/task", error)) {
      std::ifstream call(task.path() / "syscall");
      std::string number, descriptor;
      if (!(call >> number >> descriptor) || number != "0") continue;
      const fs::path opened = "/proc/" + std::to_string(run) + "/fd/" +
                              std::to_string(std::stoul(descriptor, nullptr, 16));
      if (fs::read_symlink(opened, error) == fifo) return true;
    }
    return false;
  };
  while (!readsTheFifo()) {
    int waitStatus = 0;
    ASSERT_EQ(waitpid(run, &waitStatus, WNOHANG), 0) << "velk ended without reading";
    poll(nullptr, 0, 1);
  }
  const int other = open((folder.Path() / "S.TP").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  const bool locked = TryLockWhole(other);
  const int reason = errno;
  EXPECT_FALSE(locked) << "the output was let go while being written";
  EXPECT_EQ(reason, EAGAIN);
  close(other);
  EXPECT_EQ(folder.Read("S.TP"), "an older program\r\n");
  close(keeper);
  int waitStatus = 0;
  ASSERT_EQ(waitpid(run, &waitStatus, 0), run);
  EXPECT_EQ(StatusOf(waitStatus), 0);
  EXPECT_EQ(folder.Read("S.TP"), ConvertText("", "S", "7"));
}

}  // namespace
