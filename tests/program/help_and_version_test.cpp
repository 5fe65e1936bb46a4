// The built velk asked for its usage or its version, without a terminal:
// the text on standard output and status 0, nothing written anywhere else;
// and every other first word, however like an option it looks, is a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/hint_commands.h"
#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::vector<std::string> Environment = {"PATH=/usr/bin:/bin", "TERM=xterm-256color"};
const std::string Menu = "Hello\r\n";

FinishedProcess Velk(const ScratchFolder& folder, const std::vector<std::string>& words,
                     const std::function<void()>& inChild = {}) {
  std::vector<std::string> arguments = {VELK_PATH};
  arguments.insert(arguments.end(), words.begin(), words.end());
  return RunWithoutTerminal(arguments, Environment, folder.Path(), inChild);
}

TEST(HelpAndVersion, PrintOnStandardOutputOnlyAndEndWithZero) {
  struct AnswerCase {
    std::vector<std::string> Words;
    std::string Begins;
    std::string Ends;
  };
  const AnswerCase cases[] = {
      {{"--help"}, "Usage: velk '?'", "\nThe manual: man velk\n"},
      {{"--help", "MENU.TXT", "112"}, "Usage: velk '?'", "\nThe manual: man velk\n"},
      {{"--version"}, "velk " VELK_VERSION "\n", "velk " VELK_VERSION "\n"},
      {{"--version", "MENU.TXT"}, "velk " VELK_VERSION "\n", "velk " VELK_VERSION "\n"},
  };
  for (const AnswerCase& row : cases) {
    SCOPED_TRACE(row.Words.front() + " with " + std::to_string(row.Words.size() - 1) + " more");
    ScratchFolder folder;
    folder.Write("MENU.TXT", Menu);
    const FinishedProcess run = Velk(folder, row.Words);
    EXPECT_EQ(run.Status, 0);
    // Standard error is in the output too: nothing may go there.
    EXPECT_TRUE(run.Output.starts_with(row.Begins)) << run.Output;
    EXPECT_TRUE(run.Output.ends_with(row.Ends)) << run.Output;
    EXPECT_EQ(run.Output.find('\x1b'), std::string::npos) << "a terminal sequence in the text";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"MENU.TXT"});
  }
}

TEST(HelpAndVersion, TextThatCannotBeWrittenEndsWithOne) {
  struct OutputCase {
    const char* Name;
    std::function<void()> InChild;
  };
  const OutputCase cases[] = {
      {"full", [] { dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); }},
      {"closed", [] { close(STDOUT_FILENO); }},
      // With SIGPIPE's default, as a shell's pipeline starts it.
      {"a pipe nobody reads",
       [] {
         int ends[2];
         if (pipe(ends) != 0) _exit(126);
         close(ends[0]);
         dup2(ends[1], STDOUT_FILENO);
         signal(SIGPIPE, SIG_DFL);
       }},
  };
  for (const OutputCase& row : cases) {
    for (const char* word : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(word) + ", standard output " + row.Name);
      ScratchFolder folder;
      EXPECT_EQ(Velk(folder, {word}, row.InChild).Status, 1);
      EXPECT_TRUE(folder.Names().empty());
    }
  }
}

// Only the two exact words are asked for; the rest name files, as always.
TEST(HelpAndVersion, EveryOtherFirstWordIsAFileName) {
  struct NameCase {
    const char* Word;
    const char* Output;
  };
  const NameCase cases[] = {
      {"-?", "-?.TP"},         {"??", "??.TP"},
      {"-h", "-h.TP"},         {"-help", "-help.TP"},
      {"--HELP", "--HELP.TP"}, {"--help=1", "--help=1.TP"},
      {"-V", "-V.TP"},         {"--versions", "--versio.TP"},  // eight characters at most
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(row.Word);
    ScratchFolder folder;
    folder.Write(row.Word, Menu);
    const FinishedProcess run = Velk(folder, {row.Word});
    EXPECT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(run.StandardOutput, "");
    EXPECT_TRUE(folder.Holds(row.Output));
  }
  // A name with a folder in it is looked for there; a DOS program's /? is
  // told where the syntax screen is, never to run velk '?' in /.
  ScratchFolder folder;
  const FinishedProcess run = Velk(folder, {"/?"});
  EXPECT_EQ(run.Status, 2);
  EXPECT_EQ(run.StandardOutput, "Runtime error 002 at 0000:0110.\r\n");
  EXPECT_EQ(run.ErrorOutput,
            "velk: cannot open '/?': No such file or directory\n"
            "velk: '/?' is a file name to velk, not an option; the syntax screen is: velk '?'\n");
  EXPECT_TRUE(folder.Names().empty());
}

// After an option, where the file's name stands, the two words are a name
// like any other: velk finds no such file, and says where it reads them,
// with the command that asks.
TEST(HelpAndVersion, AfterAnOptionTheyAreANameAndVelkSaysWhereItReadsThem) {
  struct AfterCase {
    std::vector<std::string> Words;
    std::string Advice;
  };
  const AfterCase cases[] = {
      {{"--unit", "--help"},
       "velk: velk reads --help only as its first word, and ignores the words after it: velk "
       "--help\n"},
      {{"--ansi", "--version"},
       "velk: velk reads --version only as its first word, and ignores the words after it: velk "
       "--version\n"},
  };
  for (const AfterCase& row : cases) {
    SCOPED_TRACE(row.Words[0] + " " + row.Words[1]);
    ScratchFolder folder;
    const FinishedProcess run = Velk(folder, row.Words);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.StandardOutput, "Runtime error 002 at 0000:0110.\r\n");
    EXPECT_EQ(run.ErrorOutput,
              "velk: cannot open '" + row.Words[1] + "': No such file or directory\n" + row.Advice);
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_EQ(FailedHintCommand(run.ErrorOutput, row.Words, folder.Path(), VELK_PATH, Environment),
              "");
  }
}

TEST(HelpAndVersion, AsTheSecondWordItIsARefusedAttribute) {
  ScratchFolder folder;
  folder.Write("MENU.TXT", Menu);
  const FinishedProcess run = Velk(folder, {"MENU.TXT", "--help"});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output,
            "velk: MENU.TXT: --help is not an attribute velk reads (a decimal number, or $ and "
            "hexadecimal digits, as in 112 or '$70'), so the program uses the default attribute "
            "31\n");
  EXPECT_NE(folder.Read("MENU.TP").find("fastwrite('Hello',  1, 1, 31);"), std::string::npos)
      << "not converted with the default";
}

}  // namespace
