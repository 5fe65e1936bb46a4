// The built velk given --ansi or --bin, without a terminal: a word after the
// file refused before anything is touched; the file's name, its failures
// and the warnings of a colour screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/sauce_record_bytes.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::vector<std::string> Environment = {"PATH=/usr/bin:/bin", "TERM=xterm-256color"};

FinishedProcess Velk(const ScratchFolder& folder, const std::vector<std::string>& words) {
  std::vector<std::string> arguments = {VELK_PATH};
  arguments.insert(arguments.end(), words.begin(), words.end());
  return RunWithoutTerminal(arguments, Environment, folder.Path());
}

// ANSI art of one line, and 160 bytes long: one whole row of a screen dump.
const std::string Art = "\x1b[1;33mHi\x1b[0m" + std::string(145, ' ') + "\r\n";

TEST(ColourScreens, AWordAfterTheFileIsRefusedWithSixtyFourAndTouchesNothing) {
  struct RefusalCase {
    std::vector<std::string> Words;
    std::string Error;
  };
  const RefusalCase cases[] = {
      {{"--ansi", "MENU.ANS", "112"},
       "velk: '112' after 'MENU.ANS' is refused: --ansi takes one file name and no attribute, "
       "since the colours come from the file (see velk --help)\n"},
      {{"--bin", "MENU.ANS", "MENU.TP", "31"},
       "velk: 'MENU.TP' after 'MENU.ANS' is refused: --bin takes one file name and no "
       "attribute, since the colours come from the file (see velk --help)\n"},
  };
  for (const RefusalCase& row : cases) {
    SCOPED_TRACE(row.Words[2]);
    ScratchFolder folder;
    folder.Write("MENU.ANS", Art);
    const FinishedProcess run = Velk(folder, row.Words);
    EXPECT_EQ(run.Status, 64);
    EXPECT_EQ(run.StandardOutput, "");
    EXPECT_EQ(run.ErrorOutput, row.Error);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"MENU.ANS"});
    EXPECT_EQ(folder.Read("MENU.ANS"), Art);
  }
}

// The file after the option is named, cut and refused as a text screen's is.
TEST(ColourScreens, TheFileFollowsTheRulesOfATextScreensName) {
  struct NameCase {
    std::string Input;
    std::vector<std::string> Words;
    std::vector<std::string> Names;  // in the folder afterwards
    int Status;
    std::string StandardOutput;
    std::string Error;
  };
  const NameCase cases[] = {
      {"MENU.ANS", {"--ansi", "MENU.ANS"}, {"MENU.ANS", "MENU.TP"}, 0, "", ""},
      {"MENU.BIN", {"--bin", "MENU.BIN"}, {"MENU.BIN", "MENU.TP"}, 0, "", ""},
      {"ABCDEFGHIJ.ANS",
       {"--ansi", "ABCDEFGHIJ.ANS"},
       {"ABCDEFGH.TP", "ABCDEFGHIJ.ANS"},
       0,
       "",
       "velk: ABCDEFGHIJ.ANS: velk names the output after the first 8 characters before the "
       "dot, as DOS names go, and wrote ABCDEFGH.TP\n"},
      {"MENU.ANS",
       {"--ansi", "MISSING.ANS"},
       {"MENU.ANS"},
       2,
       "Runtime error 002 at 0000:0110.\r\n",
       "velk: cannot open 'MISSING.ANS': No such file or directory\n"},
      {"MENU.ANS",
       {"--bin", "NOFOLDER/X.BIN"},
       {"MENU.ANS"},
       3,
       "Runtime error 003 at 0000:0110.\r\n",
       "velk: cannot open 'NOFOLDER/X.BIN': No such file or directory\n"
       "velk: velk takes a path as a name, cut to 14 characters, and names the output after "
       "it up to its first dot; run velk in the file's folder: cd NOFOLDER && velk --bin "
       "X.BIN\n"},
      {"MENU.ANS.AND.M", {"--ansi", "MENU.ANS.AND.MORE"}, {"MENU.ANS.AND.M", "MENU.TP"}, 0, "", ""},
      {"MENU.ANS",
       {"--ansi", "MENU.ANS.AND.MORE"},
       {"MENU.ANS"},
       2,
       "Runtime error 002 at 0000:0110.\r\n",
       "velk: cannot open 'MENU.ANS.AND.M' (the name 'MENU.ANS.AND.MORE' cut to 14 characters): "
       "No such file or directory\n"
       "velk: velk takes DOS names, 8 characters, a dot and 3, and cuts a longer name to 14 "
       "characters; rename the file to such a name, as MENU.MOR, and run velk --ansi "
       "MENU.MOR\n"},
      {"MENU.TP",
       {"--bin", "MENU.TP"},
       {"MENU.TP"},
       5,
       "Runtime error 005 at 0000:0120.\r\n",
       "velk: cannot create 'MENU.TP': input and output are the same file, and velk never "
       "overwrites its input\n"},
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(row.Words[0] + " " + row.Words[1]);
    ScratchFolder folder;
    folder.Write(row.Input, Art);
    const FinishedProcess run = Velk(folder, row.Words);
    EXPECT_EQ(run.Status, row.Status);
    EXPECT_EQ(run.StandardOutput, row.StandardOutput);
    EXPECT_EQ(run.ErrorOutput, row.Error);
    EXPECT_EQ(folder.Names(), row.Names);
    EXPECT_EQ(folder.Read(row.Input), Art);
  }
}

// The end-of-text byte and a SAUCE record of the type, width and flags given.
std::string Sauce(std::uint8_t dataType, std::uint8_t fileType, std::uint16_t width,
                  std::size_t size) {
  return SauceAfterArt({dataType, fileType, width, 0, 0, static_cast<std::uint32_t>(size)});
}

constexpr std::uint8_t CharacterData = 1, AnsiFile = 1, BinaryText = 5;

// What the program cannot show is warned of after the conversion, which
// completes all the same, and the input stays as it was.
TEST(ColourScreens, WarnsOfEachPartOfTheArtThatTheProgramLeavesOut) {
  const std::string wideRow = std::string(132, 'x') + "\r\n";
  const std::string wideDump = std::string(2 * 132 + 10, '\x1f');
  // Z on row 100001: one row past the last a colour screen keeps.
  std::string tall = "A";
  for (int row = 1; row <= 100000; ++row) tall += "\r\n";
  tall += "Z";
  struct FindingCase {
    std::string Name;
    std::string Option;
    std::string Bytes;
    std::string Error;
  };
  const FindingCase cases[] = {
      {"WIDE.ANS", "--ansi", wideRow + Sauce(CharacterData, AnsiFile, 132, wideRow.size()),
       "velk: WIDE.ANS: its SAUCE record makes the art 132 columns wide; the program shows the "
       "first 80 of each row and leaves the rest out\n"},
      {"SHORT.BIN", "--bin", std::string(161, 'A'),
       "velk: SHORT.BIN: the file ends inside a row, which a screen dump of whole rows never "
       "does; the program draws nothing of that row: its one byte is a character without its "
       "attribute\n"},
      {"WIDE.BIN", "--bin", wideDump + Sauce(BinaryText, 66, 0, wideDump.size()),
       "velk: WIDE.BIN: its SAUCE record makes the art 132 columns wide; the program shows the "
       "first 80 of each row and leaves the rest out\n"
       "velk: WIDE.BIN: the file ends inside a row, which a screen dump of whole rows never "
       "does; the program shows its first 5 cells and the rest of that row blank\n"},
      {"ODD.BIN", "--bin", std::string(163, 'A'),
       "velk: ODD.BIN: the file ends inside a row, which a screen dump of whole rows never "
       "does; the program shows its first cell and the rest of that row blank, and leaves out "
       "the last byte, a character without its attribute\n"},
      {"RIP.ANS", "--ansi", wideRow + Sauce(CharacterData, 3, 640, wideRow.size()),
       "velk: RIP.ANS: its SAUCE record describes another kind of file than ANSI art (data type "
       "1, file type 3), so the program draws the art 80 columns wide and without iCE colours, "
       "as if the file had no record\n"},
      {"ANSI.BIN", "--bin", std::string(320, 'A') + Sauce(CharacterData, AnsiFile, 80, 320),
       "velk: ANSI.BIN: its SAUCE record describes another kind of file than a binary screen "
       "dump (data type 1, file type 1), so the program draws the art 80 columns wide and "
       "without iCE colours, as if the file had no record\n"},
      {"NARROW.ANS", "--ansi", "ten column\r\n" + Sauce(CharacterData, AnsiFile, 65535, 12), ""},
      {"TALL.ANS", "--ansi", tall,
       "velk: TALL.ANS: the art goes on for 1 row past row 100000, the last of a colour "
       "screen; the program leaves it out\n"},
      {"WHOLE.BIN", "--bin", std::string(320, 'A'), ""},
      {"WHOLE.ANS", "--ansi", wideRow.substr(50) + Sauce(CharacterData, AnsiFile, 80, 84), ""},
  };
  for (const FindingCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    folder.Write(row.Name, row.Bytes);
    const FinishedProcess run = Velk(folder, {row.Option, row.Name});
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.StandardOutput, "");
    EXPECT_EQ(run.ErrorOutput, row.Error);
    EXPECT_EQ(folder.Read(row.Name), row.Bytes);
    const std::string program = folder.Read(row.Name.substr(0, row.Name.find('.')) + ".TP");
    EXPECT_TRUE(program.ends_with("END.\r\n")) << program;
  }
}

}  // namespace
