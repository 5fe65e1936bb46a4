// The command line: its words, the second word as a number, and the state
// ReadCommandLine leaves behind.
#include "frontend/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "frontend/default_attribute.h"
#include "frontend/program_state.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/virtual_console.h"

namespace {

using VirtualConsole::Display;

std::vector<std::string> Words() {
  std::vector<std::string> words;
  for (std::size_t n = 1; n <= ParamCount(); ++n) words.emplace_back(ParamStr(n));
  return words;
}

struct NumberCase {
  std::string_view Word;
  std::optional<std::int32_t> Value;  // nothing: refused
};

TEST(AttributeNumber, ReadsSignedDecimalOrHexadecimalAndRefusesAnythingElse) {
  const NumberCase cases[] = {
      {"112", 112},
      {"$70", 112},
      {"+112", 112},
      {"300", 300},
      {"256", 256},
      {"-1", -1},
      {"-5", -5},
      {"-$70", -112},
      {"+$70", 112},
      {"$170", 0x170},
      {"$7f", 127},
      {"$7F", 127},
      {"$aBcDeF", 0xABCDEF},
      {"0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483647", -2147483647},
      {"000000000000112", 112},
      {"$000000070", 112},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"-$80000000", INT32_MIN},
      {"-$FFFFFFFF", 1},
      {"1e2", std::nullopt},
      {"0x70", std::nullopt},
      {"$", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"-$", std::nullopt},
      {"", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483648", std::nullopt},
      {"4294967408", std::nullopt},  // 112 beyond 32 bits: no wrap allowed
      {"99999999999", std::nullopt},
      {"$123456789", std::nullopt},
      {"$100000000", std::nullopt},
      {"12a", std::nullopt},
      {"a12", std::nullopt},
      {"$7g", std::nullopt},
      {"$-1", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1-", std::nullopt},
      {"1 2", std::nullopt},
      {"$$70", std::nullopt},
  };
  for (const NumberCase& row : cases) {
    SCOPED_TRACE("word \"" + std::string(row.Word) + "\"");
    std::int32_t value = 12345;
    const bool accepted = ReadAttributeNumber(row.Word, value);
    EXPECT_EQ(accepted, row.Value.has_value());
    if (accepted && row.Value) {
      EXPECT_EQ(value, *row.Value);
    }
  }
}

struct SplitCase {
  std::string_view Line;
  std::vector<std::string> Words;
};

TEST(CommandLine, EveryControlCharacterAndBlankSeparatesAndNothingQuotes) {
  const std::string longWord(130, 'x');
  const std::string nearTheCut = std::string(120, 'a') + " bcdefghij";
  const SplitCase cases[] = {
      {"", {}},
      {"   \t  ", {}},
      {"MENU.TXT", {"MENU.TXT"}},
      {"MENU.TXT 112", {"MENU.TXT", "112"}},
      {"  MENU.TXT   112  ", {"MENU.TXT", "112"}},
      {"MENU.TXT\t112", {"MENU.TXT", "112"}},
      {"a\x01"
       "b\x1f"
       "c\x0d\x0a"
       "d",
       {"a", "b", "c", "d"}},
      {"\"my file\" 112", {"\"my", "file\"", "112"}},
      {"!~ \x7f\x80\xff", {"!~", "\x7f\x80\xff"}},
      {"Menu.Txt", {"Menu.Txt"}},
      {longWord, {std::string(127, 'x')}},
      {nearTheCut, {std::string(120, 'a'), "bcdefg"}},
  };
  for (const SplitCase& row : cases) {
    SCOPED_TRACE("line \"" + std::string(row.Line) + "\"");
    SetCommandLine(row.Line);
    EXPECT_EQ(Words(), row.Words);
  }
}

TEST(CommandLine, ArgumentsAreJoinedWithBlanksBeforeTheyAreSplit) {
  struct ArgumentCase {
    std::vector<std::string> Arguments;
    std::vector<std::string> Words;
  };
  const ArgumentCase cases[] = {
      {{}, {}},
      {{"MENU.TXT", "112"}, {"MENU.TXT", "112"}},
      {{"my file", "112"}, {"my", "file", "112"}},
      {{"a\tb"}, {"a", "b"}},
      {{"", "a", "", "b"}, {"a", "b"}},
      {{std::string(100, 'a'), std::string(100, 'b')},
       {std::string(100, 'a'), std::string(26, 'b')}},
      {{std::string(126, 'a'), "b"}, {std::string(126, 'a')}},
  };
  for (const ArgumentCase& row : cases) {
    SCOPED_TRACE("first argument \"" + (row.Arguments.empty() ? "" : row.Arguments[0]) + "\"");
    std::vector<std::string> storage = row.Arguments;
    std::vector<char*> argv{const_cast<char*>("velk")};
    for (std::string& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);
    SetCommandLine(static_cast<int>(argv.size() - 1), argv.data());
    EXPECT_EQ(Words(), row.Words);
  }
}

TEST(CommandLine, ParamStrIsEmptyOutsideTheWords) {
  SetCommandLine("one two");
  EXPECT_EQ(ParamStr(0), "");
  EXPECT_EQ(ParamStr(2), "two");
  EXPECT_EQ(ParamStr(3), "");
}

// ReadCommandLine after the start the main sequence gives it; each field of
// the state is spoiled first, so a field it forgets to write shows.
std::optional<int> ReadCommandLineOn(Display display, std::string_view line) {
  VirtualConsole::Reset(display, 7);
  SetCommandLine(line);
  State = ProgramState{};
  State.DefaultUsed = display == Display::Color;
  State.TextAttribute = 99;
  State.FileName = "STALE";
  State.BaseName = "STALE";
  State.OutputName = "STALE";
  State.AttributeText = "stale";
  InitConsole();
  DetectColor(State.ColorDisplay);
  clrscr();
  return VirtualConsole::ExitStatusOf(ReadCommandLine);
}

struct StateCase {
  Display Screen;
  std::string_view Line;
  std::uint8_t TextAttribute;
  bool DefaultUsed;
  std::string_view AttributeText;
  std::string_view FileName;
};

TEST(ReadCommandLine, SettlesTheAttributeFromTheSecondWordOrTheDefault) {
  const StateCase cases[] = {
      {Display::Color, "MENU.TXT", 31, true, "31", "MENU.TXT"},
      {Display::Monochrome, "MENU.TXT", 7, true, "7", "MENU.TXT"},
      {Display::Color, "MENU.TXT 112", 112, false, "112", "MENU.TXT"},
      {Display::Color, "MENU.TXT $70", 112, false, "112", "MENU.TXT"},
      {Display::Color, "MENU.TXT +112", 112, false, "112", "MENU.TXT"},
      {Display::Color, "MENU.TXT 300", 44, false, "44", "MENU.TXT"},
      {Display::Color, "MENU.TXT 256", 0, false, "0", "MENU.TXT"},
      {Display::Color, "MENU.TXT -1", 255, false, "255", "MENU.TXT"},
      {Display::Color, "MENU.TXT -5", 251, false, "251", "MENU.TXT"},
      {Display::Color, "MENU.TXT -$70", 144, false, "144", "MENU.TXT"},
      {Display::Color, "MENU.TXT $170", 112, false, "112", "MENU.TXT"},
      {Display::Color, "MENU.TXT $7f", 127, false, "127", "MENU.TXT"},
      {Display::Color, "MENU.TXT 0", 0, false, "0", "MENU.TXT"},
      {Display::Color, "MENU.TXT 7", 7, false, "7", "MENU.TXT"},
      {Display::Color, "MENU.TXT 2147483647", 255, false, "255", "MENU.TXT"},
      {Display::Monochrome, "MENU.TXT 112", 112, false, "112", "MENU.TXT"},
      {Display::Color, "MENU.TXT 1e2", 31, true, "31", "MENU.TXT"},
      {Display::Color, "MENU.TXT 0x70", 31, true, "31", "MENU.TXT"},
      {Display::Color, "MENU.TXT $", 31, true, "31", "MENU.TXT"},
      {Display::Color, "MENU.TXT -", 31, true, "31", "MENU.TXT"},
      {Display::Color, "MENU.TXT 2147483648", 31, true, "31", "MENU.TXT"},
      {Display::Color, "MENU.TXT -2147483648", 31, true, "31", "MENU.TXT"},
      {Display::Color, "MENU.TXT $123456789", 31, true, "31", "MENU.TXT"},
      {Display::Monochrome, "MENU.TXT abc", 7, true, "7", "MENU.TXT"},
      {Display::Color, "MENU.TXT 112 $70 more words", 112, false, "112", "MENU.TXT"},
      {Display::Color, "menu.txt", 31, true, "31", "menu.txt"},
      {Display::Color, "ABCDEFGHIJKLMNOPQ.TXT", 31, true, "31", "ABCDEFGHIJKLMN"},
      {Display::Color, "\"my file\"", 31, true, "31", "\"my"},
      {Display::Color, "?? 112", 112, false, "112", "??"},
      {Display::Color, "/?", 31, true, "31", "/?"},
      {Display::Color, "-?", 31, true, "31", "-?"},
      {Display::Color, "?x", 31, true, "31", "?x"},
  };
  for (const StateCase& row : cases) {
    SCOPED_TRACE("command line \"" + std::string(row.Line) + "\"");
    EXPECT_EQ(ReadCommandLineOn(row.Screen, row.Line), std::nullopt);
    EXPECT_EQ(State.TextAttribute, row.TextAttribute);
    EXPECT_EQ(State.DefaultUsed, row.DefaultUsed);
    EXPECT_EQ(State.AttributeText.view(), row.AttributeText);
    EXPECT_EQ(State.FileName.view(), row.FileName);
    EXPECT_EQ(VirtualConsole::RowText(2).substr(0, 48), std::string(DialogueText::NewFile) + " ");
    EXPECT_EQ(VirtualConsole::Cursor().Column, 1);
    EXPECT_EQ(VirtualConsole::Cursor().Row, 4);
  }
}

TEST(ReadCommandLine, DerivesTheOutputNamesFromTheFileName) {
  ASSERT_EQ(ReadCommandLineOn(Display::Color, "Menu.Txt 112"), std::nullopt);
  EXPECT_EQ(State.BaseName.view(), "Menu");
  EXPECT_EQ(State.OutputName.view(), "Menu.TP");
}

TEST(ReadCommandLine, ALoneQuestionMarkFirstShowsTheSyntaxWhateverFollows) {
  for (std::string_view line : {"?", "? 112", "? $70 MENU.TXT"}) {
    SCOPED_TRACE("command line \"" + std::string(line) + "\"");
    EXPECT_EQ(ReadCommandLineOn(Display::Color, line), 0);
    EXPECT_EQ(VirtualConsole::RowText(3).substr(3, 7), "Syntax:");
    EXPECT_EQ(VirtualConsole::RowText(2), std::string(80, ' '));
  }
}

TEST(DetectColor, OnlyAMonochromeDisplayHasNoColor) {
  bool colorDisplay = false;
  VirtualConsole::Reset(Display::Color, 7);
  DetectColor(colorDisplay);
  EXPECT_TRUE(colorDisplay);
  VirtualConsole::Reset(Display::Monochrome, 7);
  DetectColor(colorDisplay);
  EXPECT_FALSE(colorDisplay);
}

}  // namespace
