// Runs of the built velk that end before their program is whole, on a real
// file system and under real limits: a tmpfs that fills up, a memory limit,
// a signal while the program is being written. Each leaves the output as
// the run found it, an older program whole or no output at all, and no file
// of the run's behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/faults/headless_velk.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string Older = "an older program\r\n";

// Screen text whose program is about three times as long.
std::string ScreenText(std::size_t bytes) {
  std::string text;
  for (int line = 0; text.size() < bytes; ++line) {
    text += "  Line " + std::to_string(line) + " of the screen\r\n";
  }
  return text;
}

// What a run leaves: the output's bytes, or nothing when there is none, and
// every other name in the folder.
struct Left {
  std::optional<std::string> Output;
  std::vector<std::string> Others;
};

Left WhatIsLeft(const ScratchFolder& folder) {
  Left left;
  for (const std::string& name : folder.Names()) {
    if (name == "DEMO.TP") {
      left.Output = folder.Read(name);
    } else {
      left.Others.push_back(name);
    }
  }
  return left;
}

// --- a full disk --------------------------------------------------------------

// A tmpfs of 1 MiB mounted on a folder, in a mount namespace of the test's
// own, so that it goes with the test's process whatever happens.
class FullTmpfs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RunningAsRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("velk-test", folder_.Path().c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0) {
      GTEST_SKIP() << "no tmpfs to be had here: " << std::strerror(errno);
    }
    mounted_ = true;
    // The input stays outside, so all of the tmpfs is the output's.
    std::ofstream(input_.Path() / "DEMO.TXT", std::ios::binary) << ScreenText(1 << 20);
    fs::create_symlink(input_.Path() / "DEMO.TXT", folder_.Path() / "DEMO.TXT");
  }
  void TearDown() override {
    if (mounted_) umount2(folder_.Path().c_str(), MNT_DETACH);
  }

  VelkCopy velk_;
  ScratchFolder input_;
  ScratchFolder folder_;
  bool mounted_ = false;
};

TEST_F(FullTmpfs, FullDiskLeavesTheOutputAsItWas) {
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "over an older program" : "a new output");
    fs::remove(folder_.Path() / "DEMO.TP");
    if (older) folder_.Write("DEMO.TP", Older);
    const FinishedProcess run =
        RunHeadless(velk_, folder_.Path(), {"DEMO.TXT"}, HeadlessEnvironment());
    ASSERT_FALSE(run.Hung);
    EXPECT_EQ(run.Status, 101);
    EXPECT_EQ(run.StandardOutput, "Runtime error 101 at 0000:0310.\r\n");
    const Left left = WhatIsLeft(folder_);
    EXPECT_EQ(left.Output, older ? std::optional<std::string>(Older) : std::nullopt);
    EXPECT_EQ(left.Others, std::vector<std::string>{"DEMO.TXT"});
  }
}

// --- no memory ----------------------------------------------------------------

// A dump of 100,000 rows needs 16 MB of canvas, which an address space of
// 24 MiB cannot give.
TEST(OutOfMemory, IsRuntimeError203WithTheOutputKept) {
#ifdef VELK_SANITIZED
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit any address-space limit";
#endif
  const VelkCopy velk;
  ScratchFolder folder;
  constexpr std::size_t DumpBytes = 16'000'000;
  std::string dump;
  dump.reserve(DumpBytes);
  for (std::size_t at = 0; at < DumpBytes; ++at) dump += static_cast<char>(at * 7919 % 251);
  folder.Write("DEMO.BIN", dump);
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "over an older program" : "a new output");
    fs::remove(folder.Path() / "DEMO.TP");
    if (older) folder.Write("DEMO.TP", Older);
    const FinishedProcess run =
        RunHeadless(velk, folder.Path(), {"--bin", "DEMO.BIN"}, HeadlessEnvironment(), [] {
          const rlimit limit{24 << 20, 24 << 20};
          if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(124);
        });
    ASSERT_FALSE(run.Hung);
    ASSERT_NE(run.Status, 124) << "the limit could not be set";
    EXPECT_EQ(run.Status, 203);
    EXPECT_EQ(run.StandardOutput, "Runtime error 203 at 0000:0510.\r\n");
    EXPECT_EQ(run.ErrorOutput, "velk: cannot convert 'DEMO.BIN': Cannot allocate memory\n");
    const Left left = WhatIsLeft(folder);
    EXPECT_EQ(left.Output, older ? std::optional<std::string>(Older) : std::nullopt);
    EXPECT_EQ(left.Others, std::vector<std::string>{"DEMO.BIN"});
  }
}

// However little memory there is, from the least in which the program is
// loaded at all on: a heap too small for velk's own start, or for what it
// holds back for its report, is Runtime error 203 too, never the runtime's
// abort.
TEST(OutOfMemory, EveryLimitIsCompletionOrRuntimeError203) {
#ifdef VELK_SANITIZED
  GTEST_SKIP() << "a sanitizer's shadow memory does not fit any address-space limit";
#endif
  const VelkCopy velk;
  ScratchFolder folder;
  folder.Write("DEMO.TXT", "Hello\r\n");
  for (rlim_t limit = 2 << 20; limit <= 8 << 20; limit += 16 << 10) {
    SCOPED_TRACE(testing::Message() << limit << " bytes");
    folder.Write("DEMO.TP", Older);
    const FinishedProcess run =
        RunHeadless(velk, folder.Path(), {"DEMO.TXT"}, HeadlessEnvironment(), [limit] {
          const rlimit bounds{limit, limit};
          if (setrlimit(RLIMIT_AS, &bounds) != 0) _exit(124);
        });
    ASSERT_FALSE(run.Hung);
    ASSERT_NE(run.Status, 124) << "the limit could not be set";
    if (run.Status == 127) continue;  // too little for the loader to map velk at all
    EXPECT_EQ(run.ErrorOutput.find("terminate called"), std::string::npos) << run.ErrorOutput;
    if (run.Status == 0) continue;
    EXPECT_EQ(run.Status, 203);
    const std::size_t report = run.StandardOutput.find("Runtime error");
    ASSERT_NE(report, std::string::npos) << run.StandardOutput;
    EXPECT_EQ(run.StandardOutput.substr(report), "Runtime error 203 at 0000:0510.\r\n");
    EXPECT_EQ(folder.Read("DEMO.TP"), Older);
  }
}

// --- a signal mid-write -------------------------------------------------------

struct SignalCase {
  const char* Name;
  int Signal;
  int Presses;  // a second Ctrl-C ends the run; one waits for the console
  int Status;
  friend void PrintTo(const SignalCase& row, std::ostream* out) { *out << row.Name; }
};

const SignalCase SignalCases[] = {
    {"Sigterm", SIGTERM, 1, -SIGTERM},
    {"Sighup", SIGHUP, 1, -SIGHUP},
    {"Sigquit", SIGQUIT, 1, -SIGQUIT},
    {"CtrlCTwice", SIGINT, 2, 255},
};

class SignalMidWrite : public ::testing::TestWithParam<SignalCase> {};

// The input is a FIFO the test feeds and then holds open: velk has written
// the first megabytes of its program, beside the older one or into its new
// output, and waits for more input when the signal comes.
TEST_P(SignalMidWrite, LeavesTheOutputAsItWas) {
  const SignalCase& ending = GetParam();
  signal(SIGPIPE, SIG_IGN);  // a line fed as the run ends meets no reader
  const VelkCopy velk;
  const std::string text = ScreenText(2 << 20);
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "over an older program" : "a new output");
    ScratchFolder folder;
    if (older) folder.Write("DEMO.TP", Older);
    const fs::path input = folder.Path() / "DEMO.TXT";
    ASSERT_EQ(mkfifo(input.c_str(), 0644), 0);
    const pid_t run = StartProcess({velk.Velk().string(), "DEMO.TXT"}, HeadlessEnvironment(), [&] {
      setsid();
      const int nothing = open("/dev/null", O_RDWR);
      for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nothing, stream);
      if (chdir(folder.Path().c_str()) != 0) _exit(126);
    });
    const int feeder = open(input.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(feeder, 0);
    ASSERT_EQ(write(feeder, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // Written: some file of the run's holds a megabyte or more.
    const auto writtenSoFar = [&] {
      std::uintmax_t most = 0;
      for (const auto& entry : fs::directory_iterator(folder.Path())) {
        std::error_code error;
        if (entry.path().filename() != "DEMO.TXT") most = std::max(most, entry.file_size(error));
      }
      return most;
    };
    while (writtenSoFar() < (1u << 20)) {
      int waitStatus = 0;
      ASSERT_EQ(waitpid(run, &waitStatus, WNOHANG), 0) << "velk ended before the signal";
      poll(nullptr, 0, 1);
    }
    for (int press = 0; press < ending.Presses; ++press) {
      kill(run, ending.Signal);
      if (press + 1 < ending.Presses) {
        // Two that come before the first is taken are one.
        while (SignalPending(run, ending.Signal)) poll(nullptr, 0, 1);
      }
    }
    // A sanitizer's runtime holds a signal back while the program is blocked
    // in a read, until the read returns, and may fold a second one into the
    // first: while the run goes on, a line more of input wakes it, and a
    // further press repeats the last.
    int waitStatus = 0;
    bool ended = false;
    for (int again = 0; again < 40 && !ended; ++again) {
      poll(nullptr, 0, 250);
      ended = waitpid(run, &waitStatus, WNOHANG) == run;
      if (ended) break;
      (void)!write(feeder, "\r\n", 2);
      if (ending.Presses > 1) kill(run, ending.Signal);
    }
    if (!ended) {
      ASSERT_EQ(waitpid(run, &waitStatus, 0), run);
    }
    close(feeder);
    EXPECT_EQ(StatusOf(waitStatus), ending.Status);
    const Left left = WhatIsLeft(folder);
    EXPECT_EQ(left.Output, older ? std::optional<std::string>(Older) : std::nullopt);
    EXPECT_EQ(left.Others, std::vector<std::string>{"DEMO.TXT"});
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, SignalMidWrite, ::testing::ValuesIn(SignalCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
