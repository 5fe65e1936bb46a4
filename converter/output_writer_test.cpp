// OutputWriter with its thread and without: the bytes arrive whole and in
// order however the writes and the handing interleave, a failed write ends
// the run with its report and stores nothing after it, and the thread takes
// no signal away from the conversion's thread.
#include "converter/output_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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

// The file size limit lets the second write store only part of its buffer:
// the run ends with the short write's code, and the output holds the first
// buffer and that part, nothing from the writes after it.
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
// a write becomes the write's error. The thread is caught while it waits on
// a pipe that nobody reads yet.
TEST(OutputWriter, ThreadBlocksEverySignal) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  OutputWriter writer(ends[1], BufferSize, WriterMode::Thread);
  writer.Filling() += BufferBytes(0);
  writer.Hand();
  const std::string mask = OtherTaskSignalMask();
  ASSERT_FALSE(mask.empty()) << "no writer thread to be seen";
  const unsigned long long blocked = std::stoull(mask, nullptr, 16);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGPIPE, SIGXFSZ}) {
    EXPECT_TRUE(blocked & (1ull << (signal - 1))) << "signal " << signal << " is not blocked";
  }
  std::thread reader([&] {
    char piece[4096];
    while (read(ends[0], piece, sizeof piece) > 0) {
    }
  });
  writer.Finish();
  close(ends[1]);
  reader.join();
  close(ends[0]);
}

}  // namespace
