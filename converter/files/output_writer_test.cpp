// OutputWriter with its thread and without: the bytes arrive whole and in
// order however the writes and the handing interleave, a write cut short
// goes on, a failed write ends the run with the first failure's report and
// stores nothing after it, and the thread takes no signal away from the
// conversion's thread.
#include "converter/files/output_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t BufferSize = 100 * 1000;

// Buffer number `index` of a run: its own bytes, so a buffer written twice,
// lost, or out of its place shows.
std::string BufferBytes(int index) {
  std::string bytes;
  while (bytes.size() < BufferSize) bytes += "buffer " + std::to_string(index) + ";";
  return bytes;
}

// Fills and hands `buffers` buffers, then finishes with a short last one.
std::string WriteBuffers(OutputWriter& writer, int buffers) {
  std::string expected;
  for (int index = 0; index < buffers; ++index) {
    writer.Filling() += BufferBytes(index);
    expected += BufferBytes(index);
    writer.Hand();
  }
  writer.Filling() += "the end";
  writer.Finish();
  return expected + "the end";
}

std::string ReadWhole(const char* name) {
  std::ifstream file(name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string ReportAt0310(int code) {
  return "Runtime error " + std::to_string(code) + " at 0000:0310.\r\n";
}

// As a full disk would, the kernel then stores only part of a write.
void LimitFileSize(rlim_t limit) {
  const rlimit fileSize{limit, limit};
  signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &fileSize);
}

// A write call that follows a script, a step a call, in place of the
// writer's ::write: each step stores some of what it is asked, through the
// real write so that the file shows what arrived, or fails; and it may wait
// first until the test lets it go. Calls past the script store everything.
constexpr ssize_t Everything = -1;
struct WriteStep {
  ssize_t Stores = Everything;
  int Fails = 0;       // the call's errno, or 0 for none
  bool Waits = false;  // held until LetGo
};
std::vector<WriteStep> Script;  // set before the writer's thread starts
std::atomic<std::size_t> CallsMade{0};
std::atomic<bool> Waiting{false};
std::atomic<bool> LetGo{false};

void Follow(std::vector<WriteStep> script) {
  Script = std::move(script);
  CallsMade = 0;
  Waiting = false;
  LetGo = false;
}

ssize_t ScriptedWrite(int descriptor, const void* bytes, std::size_t count) {
  const std::size_t call = CallsMade++;
  const WriteStep step = call < Script.size() ? Script[call] : WriteStep{};
  if (step.Waits) {
    Waiting = true;
    while (!LetGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (step.Fails != 0) {
    errno = step.Fails;
    return -1;
  }
  const std::size_t stores =
      step.Stores == Everything ? count : std::min(count, static_cast<std::size_t>(step.Stores));
  if (stores == 0) {
    errno = EIO;  // what an earlier call may have left: a success sets none
    return 0;
  }
  return ::write(descriptor, bytes, stores);
}

class OutputWriterTest : public ::testing::TestWithParam<WriterMode> {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "fast");
    char pattern[] = "/tmp/velk-writer-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    ASSERT_EQ(chdir(directory_.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(std::system(("rm -rf " + directory_).c_str()), 0);
  }
  std::string directory_;
};

// Through a pipe, which holds less than one buffer, the writer waits on its
// reader, so the conversion's side finds every buffer busy and must wait too.
TEST_P(OutputWriterTest, EveryByteArrivesOnceAndInOrderThroughASlowPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::string arrived;
  std::thread reader([&] {
    char piece[4096];
    ssize_t count;
    while ((count = read(ends[0], piece, sizeof piece)) > 0) {
      arrived.append(piece, static_cast<std::size_t>(count));
    }
  });
  std::string expected;
  {
    OutputWriter writer(ends[1], BufferSize, GetParam());
    expected = WriteBuffers(writer, 12);
  }
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_TRUE(arrived == expected) << arrived.size() << " bytes of " << expected.size();
}

TEST_P(OutputWriterTest, FullDeviceEndsTheRunWithCodeOneHundredOne) {
  const WriterMode mode = GetParam();
  EXPECT_EXIT(
      {
        OutputWriter writer(open("/dev/full", O_WRONLY), BufferSize, mode);
        WriteBuffers(writer, 5);
      },
      ::testing::ExitedWithCode(101), "");
}

// The file size limit lets the second buffer's write store only part of it,
// and the write of the rest fails with EFBIG: the run ends with a full
// medium's code, and the output holds the first buffer and that part,
// nothing from the writes after it.
TEST_P(OutputWriterTest, ShortWriteEndsTheRunAndNothingIsWrittenAfterIt) {
  const WriterMode mode = GetParam();
  const rlim_t limit = BufferSize + BufferSize / 2;
  EXPECT_EXIT(
      {
        dup2(open("REPORT", O_WRONLY | O_CREAT, 0666), STDOUT_FILENO);
        LimitFileSize(limit);
        OutputWriter writer(open("OUT", O_WRONLY | O_CREAT, 0666), BufferSize, mode);
        WriteBuffers(writer, 8);
      },
      ::testing::ExitedWithCode(101), "");
  EXPECT_EQ(ReadWhole("REPORT"), ReportAt0310(101));
  EXPECT_EQ(ReadWhole("OUT"), (BufferBytes(0) + BufferBytes(1)).substr(0, limit));
}

// A later step's failure asks for the handed buffers first; a write among
// them that failed is the failure reported, and one that did not lets the
// later step report its own.
TEST_P(OutputWriterTest, WriteHandedReportsAnEarlierFailedWrite) {
  const WriterMode mode = GetParam();
  EXPECT_EXIT(
      {
        OutputWriter writer(open("/dev/full", O_WRONLY), BufferSize, mode);
        writer.Filling() += BufferBytes(0);
        writer.Hand();
        writer.WriteHanded();
        std::exit(0);  // not reached: the failed write ends the run first
      },
      ::testing::ExitedWithCode(101), "");
}

TEST_P(OutputWriterTest, WriteHandedStoresWhatWasHandedAndNotTheFillingBuffer) {
  const int output = open("OUT", O_WRONLY | O_CREAT, 0666);
  OutputWriter writer(output, BufferSize, GetParam());
  std::string handed;
  for (int index = 0; index < 4; ++index) {
    writer.Filling() += BufferBytes(index);
    handed += BufferBytes(index);
    writer.Hand();
  }
  writer.Filling() += "not yet";
  writer.WriteHanded();
  EXPECT_TRUE(ReadWhole("OUT") == handed);
  close(output);
}

// Each write of a buffer may store only part of it; the writer goes on
// from there, and how the writes end decides the code: nothing stored is a
// full medium, whatever errno held before, and an I/O error after part of
// a buffer is a write fault, not a full disk.
struct ScriptCase {
  const char* Name;
  std::vector<WriteStep> Steps;
  int Code;             // 0: the run completes
  std::size_t Arrives;  // how much of the good output the file holds
};

TEST_P(OutputWriterTest, WritesCutShortGoOnAndTheirEndGivesTheCode) {
  const WriterMode mode = GetParam();
  const std::string whole = BufferBytes(0) + BufferBytes(1) + "the end";
  const ScriptCase cases[] = {
      {"ShortWritesGoOnFromWhereTheyStopped", {{1000}, {1}, {BufferSize / 2}}, 0, whole.size()},
      {"InterruptedWriteIsMadeAgain", {{1000}, {Everything, EINTR}}, 0, whole.size()},
      {"WriteThatStoresNothingIsAFullMedium", {{1000}, {0}}, 101, 1000},
      {"FullMediumAfterPartOfABuffer", {{1000}, {Everything, ENOSPC}}, 101, 1000},
      {"IoErrorAfterPartOfABufferIsAWriteFault", {{1000}, {Everything, EIO}}, 160, 1000},
  };
  for (const ScriptCase& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EXIT(
        {
          dup2(open("REPORT", O_WRONLY | O_CREAT | O_TRUNC, 0666), STDOUT_FILENO);
          Follow(row.Steps);
          OutputWriter writer(open("OUT", O_WRONLY | O_CREAT | O_TRUNC, 0666), BufferSize, mode,
                              &ScriptedWrite);
          WriteBuffers(writer, 2);
          std::exit(0);
        },
        ::testing::ExitedWithCode(row.Code), "");
    EXPECT_TRUE(ReadWhole("OUT") == whole.substr(0, row.Arrives))
        << ReadWhole("OUT").size() << " bytes arrived";
    EXPECT_EQ(ReadWhole("REPORT"), row.Code == 0 ? "" : ReportAt0310(row.Code));
  }
}

// The second buffer's write fails once, and only when the third buffer is
// already handed over to the thread: that buffer is dropped, so the file
// holds the first buffer alone, and the failure's code stays the one
// reported however the writes after it went.
TEST_P(OutputWriterTest, FirstFailureIsReportedAndNothingReachesTheFileAfterIt) {
  const WriterMode mode = GetParam();
  EXPECT_EXIT(
      {
        dup2(open("REPORT", O_WRONLY | O_CREAT, 0666), STDOUT_FILENO);
        // Written in turn, the test's own thread makes the write: it must
        // not wait for itself.
        Follow({{}, {Everything, EIO, mode == WriterMode::Thread}});
        OutputWriter writer(open("OUT", O_WRONLY | O_CREAT, 0666), BufferSize, mode,
                            &ScriptedWrite);
        for (int index = 0; index < 3; ++index) {
          writer.Filling() += BufferBytes(index);
          writer.Hand();
        }
        LetGo = true;
        writer.WriteHanded();
        std::exit(0);
      },
      ::testing::ExitedWithCode(160), "");
  EXPECT_EQ(ReadWhole("REPORT"), ReportAt0310(160));
  EXPECT_TRUE(ReadWhole("OUT") == BufferBytes(0)) << ReadWhole("OUT").size() << " bytes";
}

// The conversion learns of a failed write at its next hand, and ends there
// rather than converting on into buffers that are only dropped.
TEST_P(OutputWriterTest, HandReportsAFailedWrite) {
  const WriterMode mode = GetParam();
  EXPECT_EXIT(
      {
        Follow({{Everything, EIO}});
        OutputWriter writer(open("OUT", O_WRONLY | O_CREAT, 0666), BufferSize, mode,
                            &ScriptedWrite);
        writer.Filling() += BufferBytes(0);
        writer.Hand();
        for (int wait = 0; wait < 2000 && CallsMade == 0; ++wait) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        writer.Filling() += BufferBytes(1);
        writer.Hand();
        std::exit(0);
      },
      ::testing::ExitedWithCode(160), "");
}

// A later step's failure asks for the handed writes, which stops the
// thread; handing more after that starts a new one, as often as it
// happens, and every byte still arrives. A thread that found the old stop
// would end after its first buffer and leave the wait for the others
// endless: the alarm ends that.
TEST_P(OutputWriterTest, HandingAfterWriteHandedStartsTheThreadAgain) {
  const WriterMode mode = GetParam();
  std::string expected;
  for (int index = 0; index < 12; ++index) expected += BufferBytes(index);
  EXPECT_EXIT(
      {
        alarm(10);
        OutputWriter writer(open("OUT", O_WRONLY | O_CREAT, 0666), BufferSize, mode);
        for (int index = 0; index < 12; ++index) {
          writer.Filling() += BufferBytes(index);
          writer.Hand();
          if (index % 4 == 0) writer.WriteHanded();
        }
        writer.Filling() += "the end";
        writer.Finish();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(ReadWhole("OUT") == expected + "the end") << ReadWhole("OUT").size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Modes, OutputWriterTest,
                         ::testing::Values(WriterMode::Thread, WriterMode::InTurn),
                         [](const auto& testInfo) {
                           return testInfo.param == WriterMode::Thread ? "Thread" : "InTurn";
                         });

// The blocked-signal mask of the process's one task besides the caller's.
std::string OtherTaskSignalMask() {
  const std::string self = std::to_string(gettid());
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return "";
  std::string mask;
  while (const dirent* task = readdir(tasks)) {
    const std::string name = task->d_name;
    if (name == "." || name == ".." || name == self) continue;
    std::ifstream status("/proc/self/task/" + name + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.starts_with("SigBlk:")) mask = line.substr(7);
    }
  }
  closedir(tasks);
  return mask;
}

// Every signal is blocked in the writer thread, so a signal sent to the
// process reaches the handlers on the conversion's thread, and one raised by
// a write becomes the write's error. The mask is read while the thread is
// inside its write, so it is the mask the thread writes with.
TEST(OutputWriter, ThreadBlocksEverySignal) {
  Follow({{Everything, 0, true}});
  const int output = open("/dev/null", O_WRONLY);
  OutputWriter writer(output, BufferSize, WriterMode::Thread, &ScriptedWrite);
  writer.Filling() += BufferBytes(0);
  writer.Hand();
  for (int wait = 0; wait < 10000 && !Waiting; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const bool inside = Waiting;
  const std::string mask = OtherTaskSignalMask();
  LetGo = true;
  writer.Finish();
  close(output);
  ASSERT_TRUE(inside) << "the writer thread never wrote";
  ASSERT_FALSE(mask.empty()) << "no writer thread to be seen";
  const unsigned long long blocked = std::stoull(mask, nullptr, 16);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGPIPE, SIGXFSZ}) {
    EXPECT_TRUE(blocked & (1ull << (signal - 1))) << "signal " << signal << " is not blocked";
  }
  // A fault of the thread's own must reach the handler that gives the
  // terminal back; blocked, it would end the process without it.
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    EXPECT_FALSE(blocked & (1ull << (signal - 1))) << "fault " << signal << " is blocked";
  }
}

// A write that overflows the writer thread's stack still reaches a crash
// handler installed for the alternate stack, as velk's is: the thread has a
// signal stack of its own. Without one the kernel cannot run the handler and
// ends the process at once, with the terminal left raw.
int Deeper(int depth) {
  volatile char room[4096];
  room[0] = static_cast<char>(depth);
  return depth < 1'000'000'000 ? Deeper(depth + 1) + room[0] : 0;
}

ssize_t OverflowingWrite(int /*descriptor*/, const void* /*bytes*/, std::size_t count) {
  return Deeper(0) == 0 ? 0 : static_cast<ssize_t>(count);
}

constexpr int HandledOnItsOwnStack = 42;

void OnOverflow(int /*signal*/) {
  _exit(HandledOnItsOwnStack);
}

TEST(OutputWriter, StackOverflowInTheThreadReachesTheCrashHandler) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizers catch the overflow themselves";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct sigaction action {};
        action.sa_handler = OnOverflow;
        action.sa_flags = SA_ONSTACK;
        sigaction(SIGSEGV, &action, nullptr);
        const int output = open("/dev/null", O_WRONLY);
        OutputWriter writer(output, BufferSize, WriterMode::Thread, &OverflowingWrite);
        writer.Filling() += BufferBytes(0);
        writer.Hand();
        writer.Finish();
      },
      ::testing::ExitedWithCode(HandledOnItsOwnStack), "");
}

}  // namespace
