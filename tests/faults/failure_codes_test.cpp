// Every failure code as the built velk meets it: a real missing file, a real
// full device, a real limit or privilege where one can be had, an injected
// failure where none can. Each run must end with the exact report, the line
// on standard error that tells why, and the code, leave the input as it was,
// and leave the output absent, untouched, or holding only a beginning of
// what a good run writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "converter/text/screen_program.h"
#include "tests/faults/headless_velk.h"
#include "tests/support/hint_commands.h"
#include "tests/support/read_only_mount.h"

namespace {

namespace fs = std::filesystem;

const std::string DemoInput = "Hello\r\n   It's me\r\n\r\n          Menu\r\n";

// Enough lines that the output takes several writes, and velk's writer
// thread makes them while the input is still being read: over 4 MiB of
// output, from 2.6 MiB of input.
std::string LargeInput() {
  std::string input;
  for (int line = 0; line < 120000; ++line) {
    input += "  Line " + std::to_string(line) + " it's\r\n";
  }
  return input;
}

// What a good run writes for the input; the headless environment has no
// TERM, so the display counts as monochrome and the attribute is 7.
std::string GoodOutput(const std::string& input) {
  return ConvertText(input, "DEMO", "7");
}

std::string Report(int code, const char* place) {
  char report[64];
  std::snprintf(report, sizeof report, "Runtime error %03d at 0000:%s.\r\n", code, place);
  return report;
}

// Everything in the folder, as it was before or after a run.
struct Entry {
  fs::file_type Type;
  std::string Content;  // a regular file's bytes, a link's target
  fs::perms Permissions;
  friend bool operator==(const Entry&, const Entry&) = default;
};
using Snapshot = std::map<std::string, Entry>;

Snapshot Take(const fs::path& folder) {
  Snapshot snapshot;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = item.symlink_status();
    Entry entry{status.type(), "", status.permissions()};
    if (status.type() == fs::file_type::regular) {
      std::ifstream file(item.path(), std::ios::binary);
      entry.Content.assign(std::istreambuf_iterator<char>(file), {});
    } else if (status.type() == fs::file_type::symlink) {
      entry.Content = fs::read_symlink(item.path()).string();
    }
    snapshot[item.path().lexically_relative(folder).string()] = entry;
  }
  return snapshot;
}

enum class Output {
  Absent,     // not there: never created, or removed again
  Untouched,  // what stood under its name before is still there as it was
  Beginning,  // written in place: a beginning of the good output, not all of it
};

struct FailureCase {
  const char* Name;
  int Code;
  const char* Place;
  Output Leaves;
  // Lays out the folder; DEMO.TXT holds DemoInput unless this changes it.
  std::function<void(const ScratchFolder&, const VelkCopy&)> Prepare;
  // The fault to inject, if any: call, path, errno, calls let through.
  const char* FaultCall = nullptr;
  const char* FaultPath = nullptr;
  int FaultErrno = 0;
  int FaultAfter = 0;
  std::function<void()> InChild = {};
  std::vector<std::string> Words = {"DEMO.TXT"};
  friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.Name; }
};

void SetLimit(int resource, rlim_t limit) {
  const rlimit value{limit, limit};
  if (setrlimit(resource, &value) != 0) _exit(124);
}

void Nothing(const ScratchFolder&, const VelkCopy&) {}

void Open(const ScratchFolder& folder, const VelkCopy&) {
  fs::permissions(folder.Path(), fs::perms(0777));
}

// An older program under the output's name, which a failed run must leave
// as it was.
void Older(const ScratchFolder& folder, const VelkCopy&) {
  folder.Write("DEMO.TP", "an older program\r\n");
}
void OlderAndLarge(const ScratchFolder& folder, const VelkCopy& velk) {
  Older(folder, velk);
  folder.Write("DEMO.TXT", LargeInput());
}
void Large(const ScratchFolder& folder, const VelkCopy&) {
  folder.Write("DEMO.TXT", LargeInput());
}

const FailureCase FailureCases[] = {
    {"MissingFile", 2, "0110", Output::Absent,
     [](const ScratchFolder& folder, const VelkCopy&) { fs::remove(folder.Path() / "DEMO.TXT"); }},
    {"MissingDirectory",
     3,
     "0110",
     Output::Absent,
     Nothing,
     nullptr,
     nullptr,
     0,
     0,
     {},
     {"NO/DEMO.TXT"}},
    {"FileUsedAsDirectory",
     3,
     "0110",
     Output::Absent,
     Nothing,
     nullptr,
     nullptr,
     0,
     0,
     {},
     {"DEMO.TXT/X"}},
    {"TooManyOpenFilesForTheOutput", 4, "0130", Output::Absent, Nothing, nullptr, nullptr, 0, 0,
     [] { SetLimit(RLIMIT_NOFILE, 4); }},
    {"TooManyOpenFilesInTheSystem", 4, "0110", Output::Absent, Nothing, "open", "DEMO.TXT", ENFILE},
    {"DirectoryAsInput", 5, "0110", Output::Absent,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::remove(folder.Path() / "DEMO.TXT");
       fs::create_directory(folder.Path() / "DEMO.TXT");
     }},
    {"DirectoryAsOutput", 5, "0130", Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::create_directory(folder.Path() / "DEMO.TP");
     }},
    {"UnreadableInput", 5, "0110", Output::Absent,
     [](const ScratchFolder& folder, const VelkCopy& velk) {
       Open(folder, velk);
       fs::permissions(folder.Path() / "DEMO.TXT", fs::perms::none);
     },
     nullptr, nullptr, 0, 0, DropToNobody},
    {"UnwritableFolder", 5, "0130", Output::Absent,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::permissions(folder.Path(), fs::perms(0555));
     },
     nullptr, nullptr, 0, 0, DropToNobody},
    {"ReadOnlyOutput", 5, "0130", Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy& velk) {
       Open(folder, velk);
       folder.Write("DEMO.TP", "an older program\r\n");
       fs::permissions(folder.Path() / "DEMO.TP", fs::perms(0444));
     },
     nullptr, nullptr, 0, 0, DropToNobody},
    {"OutputNotPermitted", 5, "0130", Output::Absent, Nothing, "open", "DEMO.TP", EPERM},
    // The output would be the input itself: refused before anything is
    // emptied, however the two names lead to the one file.
    {"OutputIsTheInputByItsOwnName",
     5,
     "0120",
     Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::rename(folder.Path() / "DEMO.TXT", folder.Path() / "DEMO.TP");
     },
     nullptr,
     nullptr,
     0,
     0,
     {},
     {"DEMO.TP"}},
    {"OutputIsTheInputThroughASymbolicLink", 5, "0120", Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::create_symlink("DEMO.TXT", folder.Path() / "DEMO.TP");
     }},
    {"OutputIsTheInputThroughAHardLink", 5, "0120", Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::create_hard_link(folder.Path() / "DEMO.TXT", folder.Path() / "DEMO.TP");
     }},
    // With the name not to be looked up, only the check on the opened file
    // stands between the input and its emptying.
    {"OutputIsTheInputWhenItsNameCannotBeLookedUp", 5, "0120", Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::create_hard_link(folder.Path() / "DEMO.TXT", folder.Path() / "DEMO.TP");
     },
     "stat", "DEMO.TP", EIO},
    // The lock comes before the emptying, so an older program stays whole.
    {"LockOfTheOutputFails", 162, "0140", Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy&) {
       folder.Write("DEMO.TP", "an older program\r\n");
     },
     "lock", "DEMO.TP", ENOLCK},
    // The output is the very program that runs.
    {"OutputIsTheRunningProgram", 5, "0130", Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy& velk) {
       fs::create_symlink(velk.Velk(), folder.Path() / "DEMO.TP");
     }},
    {"FullDevice", 101, "0310", Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::create_symlink("/dev/full", folder.Path() / "DEMO.TP");
     }},
    // A new output that fails is removed; an older program stays whole,
    // as the new one is written beside it.
    {"QuotaExceeded", 101, "0310", Output::Absent, Nothing, "write", "DEMO.TP", EDQUOT},
    {"QuotaExceededBesideAnOlderProgram", 101, "0310", Output::Untouched, Older, "write",
     ".DEMO.TP.*", EDQUOT},
    // The file size limit stops the very first write: EFBIG, and SIGXFSZ,
    // which must not end velk before it can report.
    {"FileSizeLimitAtTheStart", 101, "0310", Output::Absent, Nothing, nullptr, nullptr, 0, 0,
     [] { SetLimit(RLIMIT_FSIZE, 0); }},
    // Within the limit the write stores less than asked.
    {"FileSizeLimitMidway", 101, "0310", Output::Absent, Large, nullptr, nullptr, 0, 0,
     [] { SetLimit(RLIMIT_FSIZE, 1000); }},
    {"FileSizeLimitMidwayBesideAnOlderProgram", 101, "0310", Output::Untouched, OlderAndLarge,
     nullptr, nullptr, 0, 0, [] { SetLimit(RLIMIT_FSIZE, 1000); }},
    // An output with another name is written in place, as replacing it
    // would part the names: its beginning stays.
    {"FileSizeLimitMidwayInAHardLinkedOutput", 101, "0310", Output::Beginning,
     [](const ScratchFolder& folder, const VelkCopy& velk) {
       OlderAndLarge(folder, velk);
       fs::create_hard_link(folder.Path() / "DEMO.TP", folder.Path() / "DEMO.TP2");
     },
     nullptr, nullptr, 0, 0, [] { SetLimit(RLIMIT_FSIZE, 1000); }},
    {"ReadOnlyFileSystemInjected", 150, "0130", Output::Absent, Nothing, "open", "DEMO.TP", EROFS},
    {"InputIsASocket", 152, "0110", Output::Absent,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::remove(folder.Path() / "DEMO.TXT");
       const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       const std::string path = (folder.Path() / "DEMO.TXT").string();
       path.copy(address.sun_path, sizeof address.sun_path - 1);
       if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
         ADD_FAILURE() << "cannot make the socket";
       }
       close(listener);
     }},
    {"NoSuchDevice", 152, "0130", Output::Absent, Nothing, "open", "DEMO.TP", ENODEV},
    {"ReadFailsOnTheFirstRead", 161, "0210", Output::Absent, Nothing, "read", "DEMO.TXT", EIO},
    // The whole input came with the first read; the next one only asks
    // whether there is more.
    {"ReadFailsAfterALineEnd", 161, "0220", Output::Absent, Nothing, "read", "DEMO.TXT", EIO, 1},
    // The writes before the read were handed over before it, so they are
    // stored, and the read's failure is the one reported.
    {"ReadFailsWhileTheOutputIsBeingWritten", 161, "0210", Output::Absent, Large, "read",
     "DEMO.TXT", EIO, 30},
    {"ReadFailsBesideAnOlderProgram", 161, "0210", Output::Untouched, OlderAndLarge, "read",
     "DEMO.TXT", EIO, 30},
    // The disk is full on the first buffer's write, which the writer makes
    // while velk reads on; the read that then fails comes after that write,
    // so the full disk is what is reported. Ten reads make the first buffer
    // of output and not yet the second, so the next hand cannot be what
    // reports the write first.
    {"FullDiskThenAFailedRead", 101, "0310", Output::Untouched,
     [](const ScratchFolder& folder, const VelkCopy&) {
       folder.Write("DEMO.TXT", LargeInput());
       fs::create_symlink("/dev/full", folder.Path() / "DEMO.TP");
     },
     "read", "DEMO.TXT", EIO, 10},
    {"WriteFailsOnTheFirstWrite", 160, "0310", Output::Absent, Nothing, "write", "DEMO.TP", EIO},
    {"WriteFailsOnALaterWrite", 160, "0310", Output::Absent, Large, "write", "DEMO.TP", EIO, 1},
    {"WriteFailsOnALaterWriteBesideAnOlderProgram", 160, "0310", Output::Untouched, OlderAndLarge,
     "write", ".DEMO.TP.*", EIO, 1},
    {"CloseOfTheInputFails", 161, "0410", Output::Absent, Nothing, "close", "DEMO.TXT", EIO},
    {"CloseOfTheInputFailsBesideAnOlderProgram", 161, "0410", Output::Untouched, Older, "close",
     "DEMO.TXT", EIO},
    {"CloseOfTheOutputFails", 160, "0420", Output::Absent, Nothing, "close", "DEMO.TP", EIO},
    {"CloseOfTheNewProgramFails", 160, "0420", Output::Untouched, Older, "close", ".DEMO.TP.*",
     EIO},
    // The new program is whole, but cannot take the old one's place.
    {"ReplacingFails", 162, "0430", Output::Untouched, Older, "rename", ".DEMO.TP.*", EBUSY},
    {"AnyOtherFailure", 162, "0110", Output::Absent,
     [](const ScratchFolder& folder, const VelkCopy&) {
       fs::remove(folder.Path() / "DEMO.TXT");
       fs::create_symlink("DEMO.TXT", folder.Path() / "DEMO.TXT");  // a loop: ELOOP
     }},
    {"AnyOtherFailureOnAWrite", 162, "0310", Output::Absent, Nothing, "write", "DEMO.TP", EINVAL},
};

// The line on standard error of each case above: the operation, the name as
// velk used it, and the system's own reason.
const std::string SameFile =
    "velk: cannot create 'DEMO.TP': input and output are the same file, and velk never "
    "overwrites its input";
// A path that fails as one is followed by what to type instead; with no
// file there to convert, no command.
const std::string PathAdvice =
    "\nvelk: velk takes a path as a name, cut to 14 characters, and names the output after it "
    "up to its first dot; run velk in the file's folder";
const std::map<std::string, std::string> ErrorLines = {
    {"MissingFile", "velk: cannot open 'DEMO.TXT': No such file or directory"},
    {"MissingDirectory", "velk: cannot open 'NO/DEMO.TXT': No such file or directory" + PathAdvice},
    {"FileUsedAsDirectory", "velk: cannot open 'DEMO.TXT/X': Not a directory" + PathAdvice},
    {"TooManyOpenFilesForTheOutput", "velk: cannot create 'DEMO.TP': Too many open files"},
    {"TooManyOpenFilesInTheSystem", "velk: cannot open 'DEMO.TXT': Too many open files in system"},
    {"DirectoryAsInput", "velk: cannot open 'DEMO.TXT': Is a directory"},
    {"DirectoryAsOutput", "velk: cannot create 'DEMO.TP': Is a directory"},
    {"UnreadableInput", "velk: cannot open 'DEMO.TXT': Permission denied"},
    {"UnwritableFolder", "velk: cannot create 'DEMO.TP': Permission denied"},
    {"ReadOnlyOutput", "velk: cannot create 'DEMO.TP': Permission denied"},
    {"OutputNotPermitted", "velk: cannot create 'DEMO.TP': Operation not permitted"},
    {"OutputIsTheInputByItsOwnName", SameFile},
    {"OutputIsTheInputThroughASymbolicLink", SameFile},
    {"OutputIsTheInputThroughAHardLink", SameFile},
    {"OutputIsTheInputWhenItsNameCannotBeLookedUp", SameFile},
    {"LockOfTheOutputFails", "velk: cannot lock 'DEMO.TP': No locks available"},
    {"OutputIsTheRunningProgram", "velk: cannot create 'DEMO.TP': Text file busy"},
    {"FullDevice", "velk: cannot write 'DEMO.TP': No space left on device"},
    {"QuotaExceeded", "velk: cannot write 'DEMO.TP': Disk quota exceeded"},
    {"QuotaExceededBesideAnOlderProgram", "velk: cannot write 'DEMO.TP': Disk quota exceeded"},
    {"FileSizeLimitAtTheStart", "velk: cannot write 'DEMO.TP': File too large"},
    {"FileSizeLimitMidway", "velk: cannot write 'DEMO.TP': File too large"},
    {"FileSizeLimitMidwayBesideAnOlderProgram", "velk: cannot write 'DEMO.TP': File too large"},
    {"FileSizeLimitMidwayInAHardLinkedOutput", "velk: cannot write 'DEMO.TP': File too large"},
    {"FullDiskThenAFailedRead", "velk: cannot write 'DEMO.TP': No space left on device"},
    {"ReadOnlyFileSystemInjected", "velk: cannot create 'DEMO.TP': Read-only file system"},
    {"ReadOnlyMount", "velk: cannot create 'DEMO.TP': Read-only file system"},
    {"InputIsASocket", "velk: cannot open 'DEMO.TXT': No such device or address"},
    {"NoSuchDevice", "velk: cannot create 'DEMO.TP': No such device"},
    {"ReadFailsOnTheFirstRead", "velk: cannot read 'DEMO.TXT': Input/output error"},
    {"ReadFailsAfterALineEnd", "velk: cannot read 'DEMO.TXT': Input/output error"},
    {"ReadFailsWhileTheOutputIsBeingWritten", "velk: cannot read 'DEMO.TXT': Input/output error"},
    {"ReadFailsBesideAnOlderProgram", "velk: cannot read 'DEMO.TXT': Input/output error"},
    {"WriteFailsOnTheFirstWrite", "velk: cannot write 'DEMO.TP': Input/output error"},
    {"WriteFailsOnALaterWrite", "velk: cannot write 'DEMO.TP': Input/output error"},
    {"WriteFailsOnALaterWriteBesideAnOlderProgram",
     "velk: cannot write 'DEMO.TP': Input/output error"},
    {"CloseOfTheInputFails", "velk: cannot close 'DEMO.TXT': Input/output error"},
    {"CloseOfTheInputFailsBesideAnOlderProgram",
     "velk: cannot close 'DEMO.TXT': Input/output error"},
    {"CloseOfTheOutputFails", "velk: cannot close 'DEMO.TP': Input/output error"},
    {"CloseOfTheNewProgramFails", "velk: cannot close 'DEMO.TP': Input/output error"},
    {"ReplacingFails", "velk: cannot replace 'DEMO.TP': Device or resource busy"},
    {"AnyOtherFailure", "velk: cannot open 'DEMO.TXT': Too many levels of symbolic links"},
    {"AnyOtherFailureOnAWrite", "velk: cannot write 'DEMO.TP': Invalid argument"},
};

class FailureCodes : public ::testing::TestWithParam<FailureCase> {
 protected:
  static void SetUpTestSuite() { Velk = new VelkCopy; }
  static void TearDownTestSuite() {
    delete Velk;
    Velk = nullptr;
  }
  static VelkCopy* Velk;
};
VelkCopy* FailureCodes::Velk = nullptr;

// Checks a finished run against its case: report, code, input, output.
void ExpectFailure(const FailureCase& row, const FinishedProcess& run, const Snapshot& before,
                   const Snapshot& after) {
  ASSERT_FALSE(run.Hung) << "velk did not end";
  EXPECT_EQ(run.StandardOutput, Report(row.Code, row.Place));
  EXPECT_EQ(run.Status, row.Code);
  const auto line = ErrorLines.find(row.Name);
  if (line == ErrorLines.end()) {
    ADD_FAILURE() << "no line on standard error is listed for " << row.Name;
  } else {
    EXPECT_EQ(run.ErrorOutput, line->second + "\n");
  }

  // The output's other names (DEMO.TP2) change with it; nothing else may
  // change, and no file of the run's may stay behind.
  const auto isTheOutput = [](const std::string& name) { return name.starts_with("DEMO.TP"); };
  for (const auto& [name, entry] : before) {
    if (isTheOutput(name)) continue;
    SCOPED_TRACE(name);
    ASSERT_EQ(after.count(name), 1u) << "was removed";
    EXPECT_TRUE(after.at(name) == entry) << "was changed";
  }
  for (const auto& [name, entry] : after) {
    if (isTheOutput(name)) continue;
    EXPECT_EQ(before.count(name), 1u) << name << " was created";
  }
  const bool existed = before.count("DEMO.TP") == 1;
  const bool exists = after.count("DEMO.TP") == 1;
  switch (row.Leaves) {
    case Output::Absent:
      EXPECT_FALSE(exists) << "the output was left behind";
      break;
    case Output::Untouched:
      ASSERT_TRUE(existed && exists);
      EXPECT_TRUE(after.at("DEMO.TP") == before.at("DEMO.TP")) << "the output's place changed";
      break;
    case Output::Beginning: {
      ASSERT_TRUE(exists) << "no output at all";
      ASSERT_EQ(after.at("DEMO.TP").Type, fs::file_type::regular);
      const std::string& written = after.at("DEMO.TP").Content;
      const auto input = before.find("DEMO.TXT");
      ASSERT_NE(input, before.end());
      const std::string good = GoodOutput(input->second.Content);
      EXPECT_TRUE(good.starts_with(written))
          << "the output is no beginning of the good output; " << written.size() << " bytes";
      EXPECT_GT(written.size(), 0u);
      EXPECT_LT(written.size(), good.size());
      break;
    }
  }
}

TEST_P(FailureCodes, EndWithTheReportAndTheCodeAndKeepTheInput) {
  const FailureCase& row = GetParam();
  ScratchFolder folder;
  folder.Write("DEMO.TXT", DemoInput);
  row.Prepare(folder, *Velk);
  const Snapshot before = Take(folder.Path());
  const std::vector<std::string> environment =
      row.FaultCall == nullptr
          ? HeadlessEnvironment()
          : FaultEnvironment(*Velk, row.FaultCall, row.FaultPath, row.FaultErrno, row.FaultAfter);
  const FinishedProcess run =
      RunHeadless(*Velk, folder.Path(), row.Words, environment, row.InChild);
  ASSERT_NE(run.Status, 124) << "the limit could not be set";
  ASSERT_NE(run.Status, 125) << "could not become nobody";
  const Snapshot after = Take(folder.Path());
  // What the case took away, the folder's removal needs back.
  fs::permissions(folder.Path(), fs::perms(0755));
  ExpectFailure(row, run, before, after);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureCodes, ::testing::ValuesIn(FailureCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// A unit is written through the same steps as a program, so it fails at the
// same places with the same codes, and leaves what a program leaves: a new
// unit that fails is removed, and an older one stays as it was, written
// beside it until whole.
TEST(UnitFailureCodes, AUnitFailsWhereAProgramDoes) {
  struct UnitCase {
    const char* Name;
    const char* Call;
    const char* Path;  // with an older unit, the new one's file beside it
    bool Older;
    int Errno;
    int After;
    int Code;
    const char* Place;
    const char* Line;
  };
  const UnitCase cases[] = {
      {"the first read", "read", "DEMO.TXT", false, EIO, 0, 161, "0210",
       "velk: cannot read 'DEMO.TXT': Input/output error"},
      {"the read after a line end, beside an older unit", "read", "DEMO.TXT", true, EIO, 1, 161,
       "0220", "velk: cannot read 'DEMO.TXT': Input/output error"},
      {"the first write", "write", "DEMO.PAS", false, EDQUOT, 0, 101, "0310",
       "velk: cannot write 'DEMO.PAS': Disk quota exceeded"},
      {"the first write, beside an older unit", "write", ".DEMO.PAS.*", true, EDQUOT, 0, 101,
       "0310", "velk: cannot write 'DEMO.PAS': Disk quota exceeded"},
      {"the output's close", "close", "DEMO.PAS", false, EIO, 0, 160, "0420",
       "velk: cannot close 'DEMO.PAS': Input/output error"},
      {"the new unit's close, beside an older unit", "close", ".DEMO.PAS.*", true, EIO, 0, 160,
       "0420", "velk: cannot close 'DEMO.PAS': Input/output error"},
      {"putting the new unit in the older one's place", "rename", ".DEMO.PAS.*", true, EBUSY, 0,
       162, "0430", "velk: cannot replace 'DEMO.PAS': Device or resource busy"},
  };
  const VelkCopy velk;
  for (const UnitCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    folder.Write("DEMO.TXT", DemoInput);
    if (row.Older) folder.Write("DEMO.PAS", "unit DEMO; { an older unit }");
    const Snapshot before = Take(folder.Path());
    const FinishedProcess run =
        RunHeadless(velk, folder.Path(), {"--unit", "DEMO.TXT"},
                    FaultEnvironment(velk, row.Call, row.Path, row.Errno, row.After));
    ASSERT_FALSE(run.Hung);
    EXPECT_EQ(run.StandardOutput, Report(row.Code, row.Place));
    EXPECT_EQ(run.Status, row.Code);
    EXPECT_EQ(run.ErrorOutput, std::string(row.Line) + "\n");
    EXPECT_EQ(Take(folder.Path()), before);
  }
}

}  // namespace

namespace {

// A read-only mount of the folder velk runs in, in a mount namespace of
// velk's own.
TEST_F(FailureCodes, ReadOnlyMountIsCodeOneHundredFifty) {
  ScratchFolder folder;
  folder.Write("DEMO.TXT", DemoInput);
  const Snapshot before = Take(folder.Path());
  const FinishedProcess run = RunHeadless(*Velk, folder.Path(), {"DEMO.TXT"}, HeadlessEnvironment(),
                                          [&] { MountReadOnly(folder.Path()); });
  if (run.Status == NoMountNamespace) GTEST_SKIP() << "no mount namespace to be had here";
  const FailureCase row{"ReadOnlyMount", 150, "0130", Output::Absent, Nothing};
  ExpectFailure(row, run, before, Take(folder.Path()));
}

// An input that never ends, through a FIFO, with the output on a full
// device: the first buffer's write fails, and velk must stop reading there,
// not read on and convert into buffers that are only dropped. What the
// feeder got into the FIFO bounds what velk read, give or take the FIFO's
// own 64 KiB.
TEST_F(FailureCodes, FailedWriteStopsTheReadingOfAnEndlessInput) {
  constexpr std::size_t AFewMebibytes = 8 << 20;
  constexpr std::size_t FeederGivesUp = 64 << 20;
  ScratchFolder folder;
  const fs::path input = folder.Path() / "DEMO.TXT";
  ASSERT_EQ(mkfifo(input.c_str(), 0644), 0);
  fs::create_symlink("/dev/full", folder.Path() / "DEMO.TP");
  std::string lines;
  while (lines.size() < 65536) lines += "  An endless screen, 'quoted' here and there\r\n";

  signal(SIGPIPE, SIG_IGN);  // velk's end closing is what stops the feeder
  std::atomic<bool> velkEnded{false};
  std::size_t fed = 0;
  std::thread feeder([&] {
    int fifo = -1;
    while (fifo < 0 && !velkEnded) {
      fifo = open(input.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fifo < 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (fifo < 0) return;
    fcntl(fifo, F_SETFL, 0);
    while (fed < FeederGivesUp) {
      const ssize_t written = write(fifo, lines.data(), lines.size());
      if (written <= 0) break;
      fed += static_cast<std::size_t>(written);
    }
    close(fifo);
  });
  const FinishedProcess run =
      RunHeadless(*Velk, folder.Path(), {"DEMO.TXT"}, HeadlessEnvironment());
  velkEnded = true;
  feeder.join();
  ASSERT_FALSE(run.Hung) << "velk did not end";
  EXPECT_EQ(run.StandardOutput, Report(101, "0310"));
  EXPECT_EQ(run.Status, 101);
  EXPECT_LE(fed, AFewMebibytes) << "velk read on after the failed write: " << fed << " bytes fed";
}

// A name longer than 14 characters is cut, and the cut name is the file
// velk looks for: the line says so, and names both. A name of 14 is used
// whole, and nothing is said of a cut.
TEST_F(FailureCodes, CutNameIsNamedAsUsedAndTheCutIsTold) {
  struct CutCase {
    const char* Typed;
    std::string Line;
  };
  const std::string dosNames =
      "velk: velk takes DOS names, 8 characters, a dot and 3, and cuts a longer name to 14 "
      "characters; rename the file to such a name";
  const CutCase cases[] = {
      {"LONGFILENAME.TXT",
       "velk: cannot open 'LONGFILENAME.T' (the name 'LONGFILENAME.TXT' cut to 14 characters): "
       "No such file or directory\n" +
           dosNames + ": mv LONGFILENAME.TXT LONGFILE.TXT && velk LONGFILE.TXT\n"},
      {"LONGFILENAME.TX",
       "velk: cannot open 'LONGFILENAME.T' (the name 'LONGFILENAME.TX' cut to 14 characters): "
       "No such file or directory\n" +
           dosNames + ", as LONGFILE.TX\n"},
      {"LONGFILENAME.T", "velk: cannot open 'LONGFILENAME.T': No such file or directory\n"},
  };
  for (const CutCase& row : cases) {
    SCOPED_TRACE(row.Typed);
    ScratchFolder folder;
    folder.Write("LONGFILENAME.TXT", DemoInput);
    const FinishedProcess run =
        RunHeadless(*Velk, folder.Path(), {row.Typed}, HeadlessEnvironment());
    ASSERT_FALSE(run.Hung);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.StandardOutput, Report(2, "0110"));
    EXPECT_EQ(run.ErrorOutput, row.Line);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"LONGFILENAME.TXT"});
    EXPECT_EQ(FailedHintCommand(run.ErrorOutput, {row.Typed}, folder.Path(), Velk->Velk(),
                                HeadlessEnvironment()),
              "");
  }
}

// The report must be written where standard output leads, and when it
// cannot be, the code still comes out as the exit status.
struct UnwritableReportCase {
  const char* Name;
  std::function<void()> InChild;
};

const UnwritableReportCase UnwritableReportCases[] = {
    {"closed", [] { close(STDOUT_FILENO); }},
    {"a full device", [] { dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); }},
    {"a pipe nobody reads",
     [] {
       int ends[2];
       if (pipe(ends) != 0) _exit(124);
       close(ends[0]);
       dup2(ends[1], STDOUT_FILENO);
     }},
};

TEST_F(FailureCodes, ReportThatCannotBeWrittenStillEndsWithTheCode) {
  for (const UnwritableReportCase& row : UnwritableReportCases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    const FinishedProcess run =
        RunHeadless(*Velk, folder.Path(), {"MISSING.TXT"}, HeadlessEnvironment(), row.InChild);
    EXPECT_FALSE(run.Hung);
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(folder.Names().empty());
  }
}

// With standard input and output closed, the files take their numbers; the
// report of a failed read must still not end up in the output, the older
// program or the new one.
TEST_F(FailureCodes, ReportNeverLandsInTheOutputWhenStandardOutputWasClosed) {
  ScratchFolder folder;
  folder.Write("DEMO.TXT", DemoInput);
  folder.Write("DEMO.TP", "an older program\r\n");
  const Snapshot before = Take(folder.Path());
  const FinishedProcess run = RunHeadless(*Velk, folder.Path(), {"DEMO.TXT"},
                                          FaultEnvironment(*Velk, "read", "DEMO.TXT", EIO), [] {
                                            close(STDIN_FILENO);
                                            close(STDOUT_FILENO);
                                          });
  ASSERT_FALSE(run.Hung);
  EXPECT_EQ(run.Status, 161);
  const Snapshot after = Take(folder.Path());
  EXPECT_TRUE(after == before) << "the folder changed";
}

}  // namespace
