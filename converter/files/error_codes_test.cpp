// The code each real failure is reported with. Every failure here is made
// with the system, not named by its errno, so the test holds the table to
// what it is for: a missing file reads "file not found" (2), a full disk
// "disk full" (101), whatever errno the system gives for it. Failures that
// no test can bring about in place (a quota, a full system file table, a
// read-only medium) are met by the built velk with an injected fault in
// tests/faults/failure_codes_test.cpp.
#include "converter/files/error_codes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The codes of the report, by what they say.
constexpr std::uint16_t FileNotFound = 2;
constexpr std::uint16_t PathNotFound = 3;
constexpr std::uint16_t TooManyOpenFiles = 4;
constexpr std::uint16_t AccessDenied = 5;
constexpr std::uint16_t DiskFull = 101;
constexpr std::uint16_t DriveNotReady = 152;
constexpr std::uint16_t WriteFault = 160;
constexpr std::uint16_t ReadFault = 161;
constexpr std::uint16_t GeneralFailure = 162;

// The errno a failed call left, or 0 when it did not fail.
int ErrnoOf(bool failed) {
  return failed ? errno : 0;
}

int OpenFails(const fs::path& path, int flags) {
  const int descriptor = open(path.c_str(), flags, 0644);
  if (descriptor >= 0) close(descriptor);
  return ErrnoOf(descriptor < 0);
}

int WriteFails(int descriptor) {
  return ErrnoOf(write(descriptor, "x", 1) < 0);
}

// With a limit lowered for the call alone.
template <typename Call>
int UnderLimit(int resource, rlim_t limit, Call call) {
  rlimit saved{};
  getrlimit(resource, &saved);
  const rlimit lowered{limit, saved.rlim_max};
  if (setrlimit(resource, &lowered) != 0) return -1;
  const int error = call();
  setrlimit(resource, &saved);
  return error;
}

int FileSizeLimitExceeded(const fs::path& file) {
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Beyond the limit the write fails rather than ending the process.
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  const int error = UnderLimit(RLIMIT_FSIZE, 0, [&] { return WriteFails(descriptor); });
  signal(SIGXFSZ, previous);
  close(descriptor);
  return error;
}

int OpenASocket(const fs::path& path) {
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.string().copy(address.sun_path, sizeof address.sun_path - 1);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  const int error = OpenFails(path, O_RDONLY);
  close(listener);
  return error;
}

// A pseudo-terminal with one of its two sides gone: the side left fails
// its transfers as a failing device does.
template <typename Call>
int OnAHungUpTerminal(bool keepTheTerminalSide, Call call) {
  int controller = -1;
  int terminal = -1;
  if (openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0) return -1;
  const int kept = keepTheTerminalSide ? terminal : controller;
  close(keepTheTerminalSide ? controller : terminal);
  const int error = call(kept);
  close(kept);
  return error;
}

int MapAPipe() {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  void* mapped = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE, ends[0], 0);
  const int error = ErrnoOf(mapped == MAP_FAILED);
  if (mapped != MAP_FAILED) munmap(mapped, 4096);
  close(ends[0]);
  close(ends[1]);
  return error;
}

struct FailureCase {
  const char* Name;
  int (*Fail)(const ScratchFolder& folder);  // the errno it gives
  Transfer Direction;
  std::uint16_t Code;
};

const FailureCase FailureCases[] = {
    {"a missing file",
     [](const ScratchFolder& folder) { return OpenFails(folder.Path() / "NO", O_RDONLY); },
     Transfer::Reading, FileNotFound},
    {"a file used as a folder",
     [](const ScratchFolder& folder) {
       folder.Write("FILE", "");
       return OpenFails(folder.Path() / "FILE" / "X", O_RDONLY);
     },
     Transfer::Reading, PathNotFound},
    {"no descriptor left",
     [](const ScratchFolder& folder) {
       return UnderLimit(RLIMIT_NOFILE, 0, [&] { return OpenFails(folder.Path(), O_RDONLY); });
     },
     Transfer::Reading, TooManyOpenFiles},
    {"a folder opened for writing",
     [](const ScratchFolder& folder) { return OpenFails(folder.Path(), O_WRONLY); },
     Transfer::Writing, AccessDenied},
    // No execute bit denies running it even to the superuser.
    {"a file that may not be run",
     [](const ScratchFolder& folder) {
       folder.Write("TEXT", "");
       return ErrnoOf(access((folder.Path() / "TEXT").c_str(), X_OK) != 0);
     },
     Transfer::Reading, AccessDenied},
    {"a running program",
     [](const ScratchFolder&) { return OpenFails("/proc/self/exe", O_WRONLY); }, Transfer::Writing,
     AccessDenied},
    {"a folder given a second name",
     [](const ScratchFolder& folder) {
       return ErrnoOf(link(folder.Path().c_str(), (folder.Path() / "LINK").c_str()) != 0);
     },
     Transfer::Writing, AccessDenied},
    {"a full device",
     [](const ScratchFolder&) {
       const int full = open("/dev/full", O_WRONLY);
       const int error = WriteFails(full);
       close(full);
       return error;
     },
     Transfer::Writing, DiskFull},
    {"the file size limit",
     [](const ScratchFolder& folder) { return FileSizeLimitExceeded(folder.Path() / "BIG"); },
     Transfer::Writing, DiskFull},
    {"a socket opened as a file",
     [](const ScratchFolder& folder) { return OpenASocket(folder.Path() / "SOCKET"); },
     Transfer::Reading, DriveNotReady},
    {"a pipe nobody reads, opened without waiting",
     [](const ScratchFolder& folder) {
       const fs::path fifo = folder.Path() / "FIFO";
       if (mkfifo(fifo.c_str(), 0644) != 0) return -1;
       return OpenFails(fifo, O_WRONLY | O_NONBLOCK);
     },
     Transfer::Writing, DriveNotReady},
    {"a pipe mapped as a file", [](const ScratchFolder&) { return MapAPipe(); }, Transfer::Reading,
     DriveNotReady},
    {"a read from a terminal whose program has gone",
     [](const ScratchFolder&) {
       return OnAHungUpTerminal(false, [](int controller) {
         char byte;
         return ErrnoOf(read(controller, &byte, 1) < 0);
       });
     },
     Transfer::Reading, ReadFault},
    {"a write to a terminal that was closed",
     [](const ScratchFolder&) { return OnAHungUpTerminal(true, WriteFails); }, Transfer::Writing,
     WriteFault},
    {"a loop of symbolic links",
     [](const ScratchFolder& folder) {
       const fs::path loop = folder.Path() / "LOOP";
       fs::create_symlink(loop, loop);
       return OpenFails(loop, O_RDONLY);
     },
     Transfer::Reading, GeneralFailure},
    {"a seek before the start",
     [](const ScratchFolder& folder) {
       folder.Write("FILE", "text");
       const int descriptor = open((folder.Path() / "FILE").c_str(), O_RDONLY);
       const int error = ErrnoOf(lseek(descriptor, -1, SEEK_SET) < 0);
       close(descriptor);
       return error;
     },
     Transfer::Writing, GeneralFailure},
};

TEST(ErrorCodes, EachRealFailureIsReportedWithTheCodeThatSaysWhatHappened) {
  for (const FailureCase& row : FailureCases) {
    SCOPED_TRACE(row.Name);
    const ScratchFolder folder;
    const int error = row.Fail(folder);
    ASSERT_GT(error, 0) << "the failure could not be brought about";
    EXPECT_EQ(ErrorCodeFor(error, row.Direction), row.Code) << "errno " << error;
  }
}

// A reason the table does not know, or none at all, is a general failure.
TEST(ErrorCodes, AnUnknownReasonIsAGeneralFailure) {
  for (const int error : {0, EDOM, EOVERFLOW}) {
    SCOPED_TRACE(error);
    EXPECT_EQ(ErrorCodeFor(error, Transfer::Reading), GeneralFailure);
    EXPECT_EQ(ErrorCodeFor(error, Transfer::Writing), GeneralFailure);
  }
}

}  // namespace
