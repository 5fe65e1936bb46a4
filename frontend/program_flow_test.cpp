// Whole runs on the virtual screen: the hint, Ctrl-Break in the field, and
// conversions of a real file in a scratch directory.
#include "frontend/program_flow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "frontend/command_words.h"
#include "frontend/help_and_version.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/expected_screen.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/virtual_console.h"

namespace {

using namespace DialogueText;
using VirtualConsole::Display;

constexpr std::uint8_t ConsoleAttribute = 7;

class ProgramFlow : public ::testing::Test {
 protected:
  std::optional<int> Run(std::string_view line, std::string_view keys = "") {
    VirtualConsole::Reset(Display::Color, ConsoleAttribute);
    VirtualConsole::TypeText(keys);
    SetCommandLine(line);
    return VirtualConsole::ExitStatusOf(RunProgram);
  }

  // The dialogue up to the field, without the name typed into it.
  ExpectedScreen DialogueUpToTheField() const {
    ExpectedScreen screen(ConsoleAttribute);
    screen.Put(2, 1, NewFile, ConsoleAttribute)
        .Put(4, 1, EnterName, ConsoleAttribute)
        .Put(6, 3, PressEnter, ConsoleAttribute)
        .Put(7, 3, EnterFilename, ConsoleAttribute);
    return screen;
  }

  ScratchFolder directory_;
  CurrentFolder inside_{directory_.Path()};
};

TEST_F(ProgramFlow, AnEmptyNameEndsWithTheHintAndTouchesNoFile) {
  EXPECT_EQ(Run("", "\r"), 0);

  DialogueUpToTheField().Put(9, 1, SyntaxHint, ConsoleAttribute).ExpectOnScreen();
  EXPECT_EQ(VirtualConsole::Cursor().Column, 1);
  EXPECT_EQ(VirtualConsole::Cursor().Row, 10);
  EXPECT_TRUE(directory_.IsEmpty());
}

TEST_F(ProgramFlow, CtrlBreakWhileTheFieldWaitsEndsWithStatus255) {
  // The third key writes nothing, so the break is noticed while waiting.
  VirtualConsole::Reset(Display::Color, ConsoleAttribute);
  VirtualConsole::TypeText("ab*cd\r");
  VirtualConsole::PressCtrlBreakAfterKeys(3);
  SetCommandLine("");

  EXPECT_EQ(VirtualConsole::ExitStatusOf(RunProgram), 255);

  DialogueUpToTheField().Put(7, 19, "AB^C", ConsoleAttribute).ExpectOnScreen();
  EXPECT_EQ(VirtualConsole::Cursor().Column, 1);
  EXPECT_EQ(VirtualConsole::Cursor().Row, 8);
  EXPECT_EQ(VirtualConsole::KeysLeft(), 0u);
  EXPECT_TRUE(directory_.IsEmpty());
}

constexpr std::string_view Menu = "Hello\r\n   It's me\r\n";

TEST_F(ProgramFlow, ConvertsTheNamedFileAndReportsCompletion) {
  directory_.Write("MENU.TXT", Menu);

  EXPECT_EQ(Run("MENU.TXT 112"), 0);

  ExpectedScreen screen(ConsoleAttribute);
  screen.Put(2, 1, NewFile, ConsoleAttribute)
      .Put(4, 1, ChosenReport("112"), ConsoleAttribute)
      .Put(4, SampleColumn, Sample, 112)
      .Put(6, 1, ConversionComplete, ConsoleAttribute)
      .ExpectOnScreen();
  EXPECT_EQ(VirtualConsole::Cursor().Row, 7);
  ASSERT_TRUE(directory_.Holds("MENU.TP"));
  const std::string program = directory_.Read("MENU.TP");
  EXPECT_NE(program.find("program MENU;\r\n"), std::string::npos);
  EXPECT_NE(program.find("  fastwrite('It''s me',  2, 4, 112);\r\n"), std::string::npos);
  EXPECT_EQ(directory_.Read("MENU.TXT"), Menu);
}

TEST_F(ProgramFlow, ConvertsATypedNameWithTheDefaultAttribute) {
  directory_.Write("MENU.TXT", Menu);

  EXPECT_EQ(Run("", "menu.txt\r"), 0);

  DialogueUpToTheField()
      .Put(7, 19, "MENU.TXT", ConsoleAttribute)
      .Put(9, 1, DefaultReport(" 31"), ConsoleAttribute)
      .Put(9, SampleColumn, Sample, 31)
      .Put(11, 1, ConversionComplete, ConsoleAttribute)
      .ExpectOnScreen();
  EXPECT_EQ(VirtualConsole::Cursor().Row, 12);
  ASSERT_TRUE(directory_.Holds("MENU.TP"));
  EXPECT_NE(directory_.Read("MENU.TP").find("  fastwrite('Hello',  1, 1, 31);\r\n"),
            std::string::npos);
}

TEST_F(ProgramFlow, ALongFirstWordIsCutToTheFileItOpens) {
  directory_.Write("LONGFILENAME.T", Menu);

  EXPECT_EQ(Run("LONGFILENAME.TXT"), 0);

  EXPECT_EQ(VirtualConsole::RowText(6).substr(0, ConversionComplete.size()), ConversionComplete);
  EXPECT_TRUE(directory_.Holds("LONGFILE.TP"));
}

// The converter ends such a run with its own exit, so it runs in a child.
TEST_F(ProgramFlow, AMissingFileEndsTheRunWithItsCodeAndCreatesNothing) {
  EXPECT_EXIT(Run("MENU.TXT 112"), ::testing::ExitedWithCode(2), "");
  EXPECT_TRUE(directory_.IsEmpty());
}

// Standard output goes into a file of its own while the object lives.
class CapturedStandardOutput {
 public:
  CapturedStandardOutput() : file_(std::tmpfile()), saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    dup2(fileno(file_), STDOUT_FILENO);
  }
  ~CapturedStandardOutput() {
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    std::fclose(file_);
  }
  CapturedStandardOutput(const CapturedStandardOutput&) = delete;
  CapturedStandardOutput& operator=(const CapturedStandardOutput&) = delete;

  std::string Text() const {
    std::string text;
    std::rewind(file_);
    for (int character = std::fgetc(file_); character != EOF; character = std::fgetc(file_))
      text += static_cast<char>(character);
    return text;
  }

 private:
  std::FILE* file_;
  int saved_;
};

TEST_F(ProgramFlow, HelpAndVersionPrintAndEndBeforeTheConsoleIsTaken) {
  directory_.Write("MENU.TXT", Menu);
  struct AnswerCase {
    const char* Line;
    std::string_view Printed;
  };
  const AnswerCase cases[] = {
      {"--help", UsageText()},
      {"--version", VersionText()},
      {"--help MENU.TXT 112", UsageText()},
      {"--version ?", VersionText()},
  };
  for (const AnswerCase& row : cases) {
    SCOPED_TRACE(row.Line);
    std::optional<int> status;
    std::string printed;
    {
      const CapturedStandardOutput output;
      status = Run(row.Line);
      printed = output.Text();
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(printed, row.Printed);
    EXPECT_EQ(VirtualConsole::InitCount(), 0);
    for (std::uint8_t screenRow = 1; screenRow <= ScreenRows; ++screenRow)
      ASSERT_EQ(VirtualConsole::RowText(screenRow),
                std::string(ScreenColumns, VirtualConsole::StaleCharacter))
          << "row " << int{screenRow} << " was drawn on";
    EXPECT_FALSE(directory_.Holds("MENU.TP"));
  }
}

// Like asking for help, a refused word leaves the terminal alone: nothing
// is drawn, no file is opened or made.
TEST_F(ProgramFlow, AWordAfterAColourScreensFileEndsBeforeTheConsoleIsTaken) {
  directory_.Write("MENU.ANS", Menu);
  for (const char* line : {"--ansi MENU.ANS 112", "--bin MENU.ANS MENU.ANS", "--ansi ? 1"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Run(line), 64);
    EXPECT_EQ(VirtualConsole::InitCount(), 0);
    for (std::uint8_t screenRow = 1; screenRow <= ScreenRows; ++screenRow)
      ASSERT_EQ(VirtualConsole::RowText(screenRow),
                std::string(ScreenColumns, VirtualConsole::StaleCharacter))
          << "row " << int{screenRow} << " was drawn on";
    EXPECT_EQ(directory_.Names(), std::vector<std::string>{"MENU.ANS"});
  }
}

// The usage names every colour format's option word, as the table of
// formats gives them.
TEST(HelpAndVersion, UsageNamesEachFormatsOptionWord) {
  std::set<std::string> words;
  std::istringstream usage{std::string(UsageText())};
  for (std::string word; usage >> word;) words.insert(word.substr(0, word.find_first_of(",:")));
  for (const char* option : {"--ansi", "--bin", "--xbin", "--pcb", "--adf", "--idf", "--tnd"}) {
    EXPECT_TRUE(words.contains(option)) << option;
  }
}

TEST(HelpAndVersion, UsageFitsOneScreenUnderThePrompt) {
  std::string_view usage = UsageText();
  ASSERT_TRUE(usage.ends_with('\n'));
  int lines = 0;
  while (!usage.empty()) {
    const std::size_t end = usage.find('\n');
    EXPECT_LE(end, std::size_t{ScreenColumns}) << usage.substr(0, end);
    usage.remove_prefix(end + 1);
    ++lines;
  }
  // The prompt that asked, and the next one, stay on the screen with it.
  EXPECT_LE(lines, ScreenRows - 2);
}

}  // namespace
