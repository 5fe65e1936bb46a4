// ConvertFile on real files, where the files are the point: chunk edges of a
// large input, an output that exists or is a device, the mode of a new file,
// and the failures that only the file system can produce.
#include "converter/conversion/convert_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "converter/text/screen_groups.h"
#include "converter/text/screen_program.h"
#include "tests/support/process.h"
#include "tests/support/sauce_record_bytes.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string ReadWhole(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteWhole(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Every test runs in a fresh directory of its own, since names are short and
// relative to the current directory.
class ConvertFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Death tests fork right here, so the child sees this same directory.
    GTEST_FLAG_SET(death_test_style, "fast");
    inside_.emplace(folder_.Path());
  }
  void TearDown() override { inside_.reset(); }

 private:
  ScratchFolder folder_;
  std::optional<CurrentFolder> inside_;
};

TEST_F(ConvertFileTest, LargeInputGivesTheSameProgramAsInMemory) {
  // Line ends fall on the edges of the 64 KiB reads: a CR as the last byte of
  // one read and its LF as the first of the next, and a long line across one.
  std::string input;
  while (input.size() < 3 * 65536 + 100) {
    input += "  Line with 'quotes' " + std::to_string(input.size()) + "\r\n";
    if (input.size() > 65536 - 200 && input.size() < 65536) {
      input += std::string(65536 - 1 - input.size(), 'a') + "\r\n";
    }
    if (input.size() > 2 * 65536 - 300 && input.size() < 2 * 65536 - 100) {
      input += std::string(250, 'b') + "\r\n\r\n\r\n";
    }
  }
  ASSERT_EQ(input.substr(65535, 2), "\r\n");
  WriteWhole("BIG.TXT", input);
  ConvertFile("BIG.TXT", "BIG", "BIG.TP", "31", nullptr);
  EXPECT_EQ(ReadWhole("BIG.TP"), ConvertText(input, "BIG", "31"));
  EXPECT_EQ(ReadWhole("BIG.TXT"), input);
}

// A program past one block is written as it is converted in memory, in
// groups, across buffers handed to the writer; past the most different
// strings any program compiles with, the findings say so. 65471 lines of
// their own come in 21 groups, 65471 + 2 x 21 sections, the most that fpc
// compiles (it took the program of 65472 no more); lines drawn again cost
// nothing.
TEST_F(ConvertFileTest, ProgramPastOneBlockAndPastTheLargestThatCompiles) {
  struct Case {
    std::uint64_t Distinct;
    std::uint64_t Again;  // lines that repeat the first
    bool TooLarge;
  };
  // 65460 lines alone are 21 groups; with 100000 drawn again, 49.
  for (const Case& test : {Case{65471, 0, false}, Case{65472, 0, true}, Case{1, 200000, false},
                           Case{65460, 0, false}, Case{65460, 100000, true}}) {
    SCOPED_TRACE(testing::Message() << test.Distinct << " and " << test.Again);
    std::string input;
    for (std::uint64_t line = 0; line < test.Distinct; ++line) {
      input += "Line " + std::to_string(line) + "\r\n";
    }
    for (std::uint64_t line = 0; line < test.Again; ++line) input += "Line 0\r\n";
    WriteWhole("LONG.TXT", input);
    const InputFindings findings = ConvertFile("LONG.TXT", "LONG", "LONG.TP", "31", nullptr);
    EXPECT_EQ(findings.TooLargeToCompile, test.TooLarge);
    const std::string program = ReadWhole("LONG.TP");
    EXPECT_NE(program.find("procedure drawscreens2;"), std::string::npos);
    EXPECT_TRUE(program == ConvertText(input, "LONG", "31"));
  }
}

// Whatever the old file's length beyond the new program, from one byte to
// more than a buffer, none of it is left behind the program.
TEST_F(ConvertFileTest, ExistingLongerOutputIsEmptiedFirst) {
  const std::string program = ConvertText("Hello\r\n", "DEMO", "31");
  constexpr std::size_t Longer[] = {1, 100, 4096, 100000};
  for (const std::size_t longer : Longer) {
    SCOPED_TRACE(longer);
    WriteWhole("DEMO.TXT", "Hello\r\n");
    WriteWhole("DEMO.TP", std::string(program.size() + longer, '#'));
    ConvertFile("DEMO.TXT", "DEMO", "DEMO.TP", "31", nullptr);
    EXPECT_EQ(ReadWhole("DEMO.TP"), program);
  }
}

// An existing output is replaced by a new file that keeps its mode, owner
// and group, in the folder of the file itself when a symbolic link leads to
// it, and the link stays; one with a second name is emptied and written in
// place, as replacing it would part the names.
enum class ReachedBy { ItsOwnName, ASecondName, ASymbolicLink, ALinkToAnotherFolder };

TEST_F(ConvertFileTest, ExistingOutputIsReplacedUnlessItHasASecondName) {
  const std::string program = ConvertText("Hello\r\n", "DEMO", "31");
  constexpr uid_t Nobody = 65534;
  constexpr gid_t NoGroup = 65534;
  for (ReachedBy way : {ReachedBy::ItsOwnName, ReachedBy::ASecondName, ReachedBy::ASymbolicLink,
                        ReachedBy::ALinkToAnotherFolder}) {
    SCOPED_TRACE(static_cast<int>(way));
    std::filesystem::remove_all("SUB");
    std::filesystem::remove("DEMO.TP");
    std::filesystem::remove("OTHER.TP");
    std::filesystem::create_directory("SUB");
    const char* file = way == ReachedBy::ItsOwnName             ? "DEMO.TP"
                       : way == ReachedBy::ALinkToAnotherFolder ? "SUB/OTHER.TP"
                                                                : "OTHER.TP";
    WriteWhole("DEMO.TXT", "Hello\r\n");
    WriteWhole(file, std::string(300000, '#'));
    ASSERT_EQ(chmod(file, 0604), 0);
    const bool root = geteuid() == 0;
    if (root) {
      ASSERT_EQ(chown(file, Nobody, NoGroup), 0);
    }
    if (way == ReachedBy::ASecondName) {
      ASSERT_EQ(link(file, "DEMO.TP"), 0);
    }
    if (way == ReachedBy::ASymbolicLink || way == ReachedBy::ALinkToAnotherFolder) {
      ASSERT_EQ(symlink(file, "DEMO.TP"), 0);
    }
    struct stat before;
    ASSERT_EQ(stat(file, &before), 0);
    ConvertFile("DEMO.TXT", "DEMO", "DEMO.TP", "31", nullptr);
    struct stat after;
    ASSERT_EQ(stat(file, &after), 0);
    EXPECT_EQ(after.st_ino == before.st_ino, way == ReachedBy::ASecondName);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    if (root) {
      EXPECT_EQ(after.st_uid, Nobody);
      EXPECT_EQ(after.st_gid, NoGroup);
    }
    EXPECT_EQ(ReadWhole(file), program);
    EXPECT_EQ(ReadWhole("DEMO.TP"), program);
    struct stat link;
    ASSERT_EQ(lstat("DEMO.TP", &link), 0);
    EXPECT_EQ(S_ISLNK(link.st_mode),
              way == ReachedBy::ASymbolicLink || way == ReachedBy::ALinkToAnotherFolder);
    // Nothing of the run's is left beside the old file or the link.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
      names.push_back(entry.path().lexically_relative(".").string());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"DEMO.TP", "DEMO.TXT", "SUB"};
    if (way == ReachedBy::ASecondName || way == ReachedBy::ASymbolicLink)
      expected.push_back("OTHER.TP");
    if (way == ReachedBy::ALinkToAnotherFolder) expected.push_back("SUB/OTHER.TP");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
  }
}

// A run that could not give the new file the old one's owner writes the
// old file in place instead, as before: its owner stays, and so does the
// file. Nobody may write root's output, but not hand a file over to root.
TEST_F(ConvertFileTest, OutputWhoseOwnerCannotBeKeptIsWrittenInPlace) {
  constexpr int CannotDrop = 125;
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to give the output an owner the run is not";
  const std::string program = ConvertText("Hello\r\n", "DEMO", "31");
  WriteWhole("DEMO.TXT", "Hello\r\n");
  WriteWhole("DEMO.TP", std::string(300000, '#'));
  ASSERT_EQ(chmod("DEMO.TP", 0666), 0);
  ASSERT_EQ(chmod(".", 0777), 0);
  struct stat before;
  ASSERT_EQ(stat("DEMO.TP", &before), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(CannotDrop);
    ConvertFile("DEMO.TXT", "DEMO", "DEMO.TP", "31", nullptr);
    _exit(0);
  }
  int waitStatus = 0;
  ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
  ASSERT_NE(StatusOf(waitStatus), CannotDrop) << "cannot become nobody";
  EXPECT_EQ(StatusOf(waitStatus), 0);
  struct stat after;
  ASSERT_EQ(stat("DEMO.TP", &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(ReadWhole("DEMO.TP"), program);
}

// A new output may be read and written by all, less what the umask takes
// away, as a file made by any editor; with no umask at all, that is 666.
TEST_F(ConvertFileTest, NewOutputIsReadableAndWritableAsTheUmaskAllows) {
  struct UmaskCase {
    mode_t Umask;
    mode_t Mode;
  };
  constexpr UmaskCase UmaskCases[] = {{0, 0666}, {022, 0644}, {027, 0640}, {0777, 0}};
  WriteWhole("DEMO.TXT", "Hello\r\n");
  for (const UmaskCase& row : UmaskCases) {
    SCOPED_TRACE(testing::Message() << "umask " << std::oct << row.Umask);
    std::filesystem::remove("DEMO.TP");
    const mode_t previous = umask(row.Umask);
    ConvertFile("DEMO.TXT", "DEMO", "DEMO.TP", "31", nullptr);
    umask(previous);
    struct stat status;
    ASSERT_EQ(stat("DEMO.TP", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, row.Mode);
  }
}

// An output that is a link to something that is no regular file is written
// through the link, and what the link names stays what it was: a pipe still
// a pipe, that gets the whole program, and /dev/null still the device.
TEST_F(ConvertFileTest, LinkToAPipeOrADeviceIsWrittenThroughAndWhatItNamesStays) {
  const std::string program = ConvertText("Hello\r\n", "DEMO", "31");
  WriteWhole("DEMO.TXT", "Hello\r\n");
  ASSERT_EQ(mkfifo("PIPE", 0644), 0);
  ASSERT_EQ(symlink("PIPE", "DEMO.TP"), 0);
  std::string received;
  std::thread reader([&] { received = ReadWhole("PIPE"); });
  ConvertFile("DEMO.TXT", "DEMO", "DEMO.TP", "31", nullptr);
  reader.join();
  EXPECT_EQ(received, program);
  struct stat status;
  ASSERT_EQ(lstat("PIPE", &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));

  std::filesystem::remove("DEMO.TP");
  ASSERT_EQ(symlink("/dev/null", "DEMO.TP"), 0);
  ConvertFile("DEMO.TXT", "DEMO", "DEMO.TP", "31", nullptr);
  ASSERT_EQ(lstat("/dev/null", &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
  EXPECT_EQ(status.st_rdev, makedev(1, 3));
}

TEST_F(ConvertFileTest, MissingDirectoryOnThePathIsCodeThree) {
  EXPECT_EXIT(
      {
        dup2(open("REPORT", O_WRONLY | O_CREAT, 0666), STDOUT_FILENO);
        ConvertFile("NO/MENU.TXT", "NO/MENU", "NO/MENU.TP", "31", nullptr);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(ReadWhole("REPORT"), "Runtime error 003 at 0000:0110.\r\n");
}

TEST_F(ConvertFileTest, MissingOutputDirectoryIsCodeThreeAtTheCreate) {
  std::filesystem::create_directory("IN");
  WriteWhole("IN/X", "Hello\r\n");
  EXPECT_EXIT(
      {
        dup2(open("REPORT", O_WRONLY | O_CREAT, 0666), STDOUT_FILENO);
        ConvertFile("IN/X", "OUT/X", "OUT/X.TP", "31", nullptr);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(ReadWhole("REPORT"), "Runtime error 003 at 0000:0130.\r\n");
}

// A read-only input named as its own output is refused as the same file
// before the open, which would otherwise fail first for an ordinary user and
// report the create. Root may open it for writing, and then the check on the
// opened file refuses it at the same place, so the run drops to nobody, in a
// folder nobody may use, for the first check to be the one seen.
TEST_F(ConvertFileTest, ReadOnlyInputNamedAsOutputIsRefusedAsTheSameFile) {
  constexpr int CannotDrop = 125;
  const std::string input = "Keep me\r\n";
  WriteWhole("DEMO.TP", input);
  ASSERT_EQ(chmod("DEMO.TP", 0444), 0);
  ASSERT_EQ(chmod(".", 0777), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(open("REPORT", O_WRONLY | O_CREAT, 0666), STDOUT_FILENO);
    constexpr uid_t Nobody = 65534;
    constexpr gid_t NoGroup = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(NoGroup) != 0 ||
                           setuid(Nobody) != 0 || access("DEMO.TP", W_OK) == 0)) {
      _exit(CannotDrop);
    }
    ConvertFile("DEMO.TP", "DEMO", "DEMO.TP", "31", nullptr);
    _exit(0);
  }
  int waitStatus = 0;
  ASSERT_EQ(waitpid(child, &waitStatus, 0), child);
  if (StatusOf(waitStatus) == CannotDrop) {
    GTEST_SKIP() << "running as root and cannot become nobody (65534), so the check on the "
                    "opened file would hide the one before the open";
  }
  EXPECT_EQ(StatusOf(waitStatus), 5);
  EXPECT_EQ(ReadWhole("REPORT"), "Runtime error 005 at 0000:0120.\r\n");
  EXPECT_EQ(ReadWhole("DEMO.TP"), input);
}

// A file size limit makes the kernel store only part of the first write,
// as a full disk would: a new output goes again, an older one stays whole.
TEST_F(ConvertFileTest, ShortWriteIsCodeOneHundredOneAndLeavesTheOutputAsItWas) {
  std::string input;
  for (int line = 0; line < 3000; ++line) input += "Some text on the screen\r\n";
  WriteWhole("DEMO.TXT", input);
  const std::string older = "an older program\r\n";
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "over an older program" : "a new output");
    std::filesystem::remove("DEMO.TP");
    if (existed) WriteWhole("DEMO.TP", older);
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = 1000;
    EXPECT_EXIT(
        {
          dup2(open("REPORT", O_WRONLY | O_CREAT | O_TRUNC, 0666), STDOUT_FILENO);
          signal(SIGXFSZ, SIG_IGN);
          setrlimit(RLIMIT_FSIZE, &limit);
          ConvertFile("DEMO.TXT", "DEMO", "DEMO.TP", "31", nullptr);
        },
        ::testing::ExitedWithCode(101), "");
    EXPECT_EQ(ReadWhole("REPORT"), "Runtime error 101 at 0000:0310.\r\n");
    EXPECT_EQ(std::filesystem::exists("DEMO.TP"), existed);
    if (existed) {
      EXPECT_EQ(ReadWhole("DEMO.TP"), older);
    }
    EXPECT_EQ(ReadWhole("DEMO.TXT"), input);
    std::size_t names = 0;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names += entry.exists();
    EXPECT_EQ(names, existed ? 3u : 2u) << "a file of the run's stayed";
  }
}

}  // namespace

// Colour screens are read and written through the same file handling, and
// fail in the same places with the same codes.
TEST_F(ConvertFileTest, ColourScreensFailWhereTextScreensDo) {
  struct Case {
    const char* Name;
    const char* FileName;
    const char* OutputName;
    int Code;
    const char* Report;
  };
  WriteWhole("DEMO.TP", "\x1b[31mKeep me");
  const std::vector<Case> cases = {
      {"MissingInput", "NOPE.ANS", "NOPE.TP", 2, "Runtime error 002 at 0000:0110.\r\n"},
      {"InputIsItsOwnOutput", "DEMO.TP", "DEMO.TP", 5, "Runtime error 005 at 0000:0120.\r\n"},
      {"MissingOutputDirectory", "DEMO.TP", "OUT/DEMO.TP", 3,
       "Runtime error 003 at 0000:0130.\r\n"},
  };
  for (const ColourFormat& format : ColourFormats()) {
    const ColourFormat* const source = &format;
    for (const Case& test : cases) {
      SCOPED_TRACE(std::string(test.Name) + " as " + std::string(format.OptionWord));
      EXPECT_EXIT(
          {
            dup2(open("REPORT", O_WRONLY | O_CREAT | O_TRUNC, 0666), STDOUT_FILENO);
            ConvertFile(test.FileName, "DEMO", test.OutputName, "", source);
          },
          ::testing::ExitedWithCode(test.Code), "");
      EXPECT_EQ(ReadWhole("REPORT"), test.Report);
      EXPECT_FALSE(std::filesystem::exists("NOPE.TP"));
      EXPECT_EQ(ReadWhole("DEMO.TP"), "\x1b[31mKeep me");
    }
  }
}

// A reader that keeps the layout it is made with, in a format of its own
// whose SAUCE kind is ANSI art's.
std::optional<SauceLayout> LayoutMadeWith;
class LayoutKeeper : public ColourReader {
 public:
  LayoutKeeper(Canvas&, const SauceLayout& layout) { LayoutMadeWith = layout; }
  void Read(std::string_view) override {}
  bool Over() const override { return false; }
  void Report(ArtFindings&) const override {}
};
constexpr ColourFormat KeepsItsLayout = {"--keep", "KEP",   {SauceCharacterData, 0, 2},
                                         "",       "",      &MakeReaderOf<LayoutKeeper>,
                                         true,     nullptr, ""};

// A format that keeps data after its cells finds it from the art's length:
// the file's, up to its SAUCE trailer, whether the record is of the art's
// kind or not; unknown from a pipe.
TEST_F(ConvertFileTest, ReaderIsToldTheArtsLength) {
  struct Case {
    const char* Name;
    std::string Input;
    std::optional<std::uint64_t> ArtSize;
  };
  const std::string comment = "COMNT" + std::string(64, 'c');
  const std::vector<Case> cases = {
      {"NoRecord", std::string(300, '#'), 300},
      {"RecordAfterEndOfText", std::string(300, '#') + SauceAfterArt({1, 1, 80, 0}), 300},
      {"RecordOfAnotherKind", std::string(300, '#') + SauceAfterArt({5, 40, 0, 0}), 300},
      {"CommentBlockAndNoEndOfText",
       std::string(300, '#') + comment + SauceRecordBytes({1, 1, 80, 0, 1}), 300},
      {"EndOfTextInsideTheArt", "ab\x1a" + std::string(300, '#'), 303},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    WriteWhole("ART.KEP", test.Input);
    LayoutMadeWith.reset();
    ConvertFile("ART.KEP", "ART", "ART.TP", "", &KeepsItsLayout);
    ASSERT_TRUE(LayoutMadeWith);
    EXPECT_EQ(LayoutMadeWith->ArtSize, test.ArtSize);
  }

  ASSERT_EQ(mkfifo("PIPE", 0644), 0);
  std::thread writer([] { WriteWhole("PIPE", std::string(300, '#')); });
  LayoutMadeWith.reset();
  ConvertFile("PIPE", "ART", "ART.TP", "", &KeepsItsLayout);
  writer.join();
  ASSERT_TRUE(LayoutMadeWith);
  EXPECT_EQ(LayoutMadeWith->ArtSize, std::nullopt);
}

// What the front end warns of, and the SAUCE record's part in the program:
// its flag read, its bytes never drawn.
TEST_F(ConvertFileTest, ColourScreenFindingsAndTheirSauceRecord) {
  struct Case {
    const char* Name;
    std::string_view Source;
    std::string Input;
    std::uint16_t CutWidth;
    bool IncompleteLastRow;
    std::uint64_t DroppedRows;
    bool IceColors;
    bool OtherKindOfRecord = false;
    bool LooksLikeUtf8 = false;
  };
  const std::string utf8Frame = "\x1b[1;34m\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97\n";
  const std::string comment = "COMNT" + std::string(64, 'c');
  std::string tall;
  for (int step = 0; step < 11; ++step) tall += "\x1b[9999B#";
  std::string dump;
  for (int cell = 0; cell < 120; ++cell) dump += "#\x1e";
  const std::vector<Case> cases = {
      {"WideAnsi", "--ansi", std::string(160, '#') + SauceAfterArt({1, 1, 160, 0}), 160, false, 0,
       false},
      {"TallAnsi", "--ansi", tall, 0, false, 9990, false},
      {"AnsiWithIceColours", "--ansi", "#" + SauceAfterArt({1, 1, 80, 1}), 0, false, 0, true},
      {"DumpWithAnIncompleteRow", "--bin", dump + SauceAfterArt({5, 40, 0, 1}), 0, true, 0, true},
      {"WideDump", "--bin", dump + dump + SauceAfterArt({5, 120, 0, 0}), 240, false, 0, false},
      {"DumpWithoutSauceEndingInAHalfCell", "--bin", dump.substr(0, 161), 0, true, 0, false},
      // An XBIN's header says what its SAUCE record would; the record is
      // not read as cells even when the header's height lies.
      {"XbinWithASauceRecordAfterItsCells", "--xbin",
       std::string("XBIN\x1a\x02\x00\x00\x00\x10\x08", 11) + dump.substr(0, 40) +
           SauceAfterArt({6, 0, 2, 0}),
       0, false, 0, true},
      {"PcboardWithItsSauceRecord", "--pcb", "@X1F#" + SauceAfterArt({1, 4, 80, 1}), 0, false, 0,
       true},
      {"AnsiRecordOnAPcboardScreenIsSkipped", "--pcb", "@X1F#" + SauceAfterArt({1, 1, 80, 1}), 0,
       false, 0, false, true},
      {"DumpRecordOfAPcboardFileTypeIsSkipped", "--pcb", "@X1F#" + SauceAfterArt({5, 4, 80, 1}), 0,
       false, 0, false, true},
      {"Utf8PcboardScreen", "--pcb", "@X1F" + utf8Frame, 0, false, 0, false, false, true},
      {"XbinIsNoText", "--xbin", std::string("XBIN\x1a\x01\x00\x01\x00\x10\x00", 11) + "\xe2\x95",
       0, false, 0, false},
      {"DumpOfOneByte", "--bin", "#", 0, true, 0, false},
      {"DumpEndingPastColumn80ShowsItsRowWhole", "--bin",
       dump + dump.substr(0, 200) + SauceAfterArt({5, 60, 0, 0}), 120, false, 0, false},
      {"WidestRecordOnNarrowArtCutsNothing", "--ansi",
       "short\r\n" + SauceAfterArt({1, 1, 65535, 0}), 0, false, 0, false},
      {"RipScriptRecordIsSkipped", "--ansi", std::string(100, '#') + SauceAfterArt({1, 3, 640, 1}),
       0, false, 0, false, true},
      {"CharacterArtRecordOnADumpIsSkipped", "--bin",
       dump.substr(0, 160) + SauceAfterArt({1, 1, 160, 1}), 0, false, 0, false, true},
      {"RecordWithoutEndOfTextIsStillTheRecord", "--ansi",
       "#" + comment + SauceRecordBytes({1, 1, 80, 1, 1, 0}), 0, false, 0, true},
      {"Utf8Art", "--ansi", utf8Frame, 0, false, 0, false, false, true},
      // The first read alone is looked at, so what follows it changes nothing.
      {"Utf8InTheFirstReadOnly", "--ansi", utf8Frame + std::string(70000, '#'), 0, false, 0, false,
       false, true},
      {"Utf8ArtWithARecordIsCodePage437", "--ansi", utf8Frame + SauceAfterArt({1, 1, 80, 0}), 0,
       false, 0, false},
      // SAUCE names no kind of ArtWorx screen: a record of any kind is not
      // drawn, changes nothing, and is not warned of.
      // A TundraDraw screen takes its width from a record of its own kind,
      // and is in iCE colours whatever the record's flags say.
      {"TndWithItsSauceRecord", "--tnd",
       "\x18TUNDRA24" + std::string(200, '#') + SauceAfterArt({1, 8, 100, 0}), 100, false, 0, true},
      {"AnsiRecordOnATndScreenIsSkipped", "--tnd",
       "\x18TUNDRA24" + std::string(200, '#') + SauceAfterArt({1, 1, 100, 0}), 0, false, 0, true,
       true},
      {"AdfTakesNothingFromARecordOfAnyKind", "--adf",
       std::string(1 + 192 + 4096, '\0') + dump.substr(0, 160) + SauceAfterArt({1, 1, 40, 0}), 0,
       false, 0, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    WriteWhole("ART.BIN", test.Input);
    WriteWhole("ART.TP", std::string(100000, '-'));
    struct stat before;
    ASSERT_EQ(stat("ART.TP", &before), 0);
    const InputFindings findings =
        ConvertFile("ART.BIN", "ART", "ART.TP", "", FormatOfOption(test.Source));
    EXPECT_EQ(findings.CutWidth, test.CutWidth);
    EXPECT_EQ(findings.IncompleteLastRow, test.IncompleteLastRow);
    EXPECT_EQ(findings.DroppedRows, test.DroppedRows);
    EXPECT_EQ(findings.OtherKindOfRecord, test.OtherKindOfRecord);
    EXPECT_EQ(findings.LooksLikeUtf8, test.LooksLikeUtf8);
    const std::string program = ReadWhole("ART.TP");
    EXPECT_EQ(program.find("brightbackground;") != std::string::npos, test.IceColors);
    EXPECT_EQ(program.find("SAUCE"), std::string::npos);
    EXPECT_EQ(program.find("COMNT"), std::string::npos);
    EXPECT_EQ(program.find('-'), std::string::npos) << "the old output is gone";
    EXPECT_TRUE(program.ends_with("END.\r\n"));
    struct stat after;
    ASSERT_EQ(stat("ART.TP", &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
    EXPECT_EQ(ReadWhole("ART.BIN"), test.Input);
  }
}
