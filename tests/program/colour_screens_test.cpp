// The built velk given --ansi or --bin, without a terminal: a word after the
// file refused before anything is touched; the file's name, its failures
// and the warnings of a colour screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::vector<std::string> Environment = {"PATH=/usr/bin:/bin", "TERM=xterm-256color"};

FinishedProcess Velk(const ScratchFolder& folder, const std::vector<std::string>& words) {
  std::vector<std::string> arguments = {VELK_PATH};
  arguments.insert(arguments.end(), words.begin(), words.end());
  return RunWithoutTerminal(arguments, Environment, folder.Path());
}

const std::string Art = "\x1b[1;33mHi\x1b[0m\r\n";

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
       ""},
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
       "velk: cannot open 'NOFOLDER/X.BIN': No such file or directory\n"},
      {"MENU.ANS.AND.M", {"--ansi", "MENU.ANS.AND.MORE"}, {"MENU.ANS.AND.M", "MENU.TP"}, 0, "", ""},
      {"MENU.ANS",
       {"--ansi", "MENU.ANS.AND.MORE"},
       {"MENU.ANS"},
       2,
       "Runtime error 002 at 0000:0110.\r\n",
       "velk: cannot open 'MENU.ANS.AND.M' (the name 'MENU.ANS.AND.MORE' cut to 14 characters): "
       "No such file or directory\n"},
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

}  // namespace
