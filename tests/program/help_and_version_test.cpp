// The built velk asked for its usage or its version, without a terminal:
// the text on standard output and status 0, nothing written anywhere else;
// and every other first word, however like an option it looks, is a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::vector<std::string> kEnvironment = {"PATH=/usr/bin:/bin", "TERM=xterm-256color"};
const std::string kMenu = "Hello\r\n";

FinishedProcess Velk(const ScratchFolder& folder, const std::vector<std::string>& words,
                     const std::function<void()>& inChild = {}) {
  std::vector<std::string> arguments = {VELK_PATH};
  arguments.insert(arguments.end(), words.begin(), words.end());
  return RunWithoutTerminal(arguments, kEnvironment, folder.Path(), inChild);
}

TEST(HelpAndVersion, PrintOnStandardOutputOnlyAndEndWithZero) {
  struct AnswerCase {
    std::vector<std::string> words;
    std::string begins;
    std::string ends;
  };
  const AnswerCase cases[] = {
      {{"--help"}, "Usage: velk '?'", "\nThe manual: man velk\n"},
      {{"--help", "MENU.TXT", "112"}, "Usage: velk '?'", "\nThe manual: man velk\n"},
      {{"--version"}, "velk " VELK_VERSION "\n", "velk " VELK_VERSION "\n"},
      {{"--version", "MENU.TXT"}, "velk " VELK_VERSION "\n", "velk " VELK_VERSION "\n"},
  };
  for (const AnswerCase& row : cases) {
    SCOPED_TRACE(row.words.front() + " with " + std::to_string(row.words.size() - 1) + " more");
    ScratchFolder folder;
    folder.Write("MENU.TXT", kMenu);
    const FinishedProcess run = Velk(folder, row.words);
    EXPECT_EQ(run.status, 0);
    // Standard error is in the output too: nothing may go there.
    EXPECT_TRUE(run.output.starts_with(row.begins)) << run.output;
    EXPECT_TRUE(run.output.ends_with(row.ends)) << run.output;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << "a terminal sequence in the text";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"MENU.TXT"});
  }
}

TEST(HelpAndVersion, TextThatCannotBeWrittenEndsWithOne) {
  struct OutputCase {
    const char* name;
    std::function<void()> inChild;
  };
  const OutputCase cases[] = {
      {"full", [] { dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO); }},
      {"closed", [] { close(STDOUT_FILENO); }},
  };
  for (const OutputCase& row : cases) {
    for (const char* word : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(word) + ", standard output " + row.name);
      ScratchFolder folder;
      EXPECT_EQ(Velk(folder, {word}, row.inChild).status, 1);
      EXPECT_TRUE(folder.Names().empty());
    }
  }
}

// Only the two exact words are asked for; the rest name files, as always.
TEST(HelpAndVersion, EveryOtherFirstWordIsAFileName) {
  struct NameCase {
    const char* word;
    const char* output;
  };
  const NameCase cases[] = {
      {"-?", "-?.TP"},         {"??", "??.TP"},
      {"-h", "-h.TP"},         {"-help", "-help.TP"},
      {"--HELP", "--HELP.TP"}, {"--help=1", "--help=1.TP"},
      {"-V", "-V.TP"},         {"--versions", "--versio.TP"},  // eight characters at most
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(row.word);
    ScratchFolder folder;
    folder.Write(row.word, kMenu);
    const FinishedProcess run = Velk(folder, {row.word});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(folder.Holds(row.output));
  }
  // A name with a folder in it is looked for there.
  ScratchFolder folder;
  const FinishedProcess run = Velk(folder, {"/?"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output, "Runtime error 002 at 0000:0110.\r\n");
  EXPECT_TRUE(folder.Names().empty());
}

TEST(HelpAndVersion, AsTheSecondWordItIsARefusedAttribute) {
  ScratchFolder folder;
  folder.Write("MENU.TXT", kMenu);
  const FinishedProcess run = Velk(folder, {"MENU.TXT", "--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_NE(folder.Read("MENU.TP").find("fastwrite('Hello',  1, 1, 31);"), std::string::npos)
      << "not converted with the default";
}

}  // namespace
