// The state ReadCommandLine leaves behind, and what it shows on the way.
#include "frontend/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/console.h"
#include "frontend/command_words.h"
#include "frontend/default_attribute.h"
#include "frontend/program_state.h"
#include "frontend/screen_option.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/virtual_console.h"

namespace {

using VirtualConsole::Display;

// ReadCommandLine after the start the main sequence gives it; each field of
// the state is spoiled first, so a field it forgets to write shows.
std::optional<int> ReadCommandLineOn(Display display, std::string_view line) {
  VirtualConsole::Reset(display, 7);
  SetCommandLine(line);
  State = ProgramState{};
  ReadScreenOption();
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

// After --unit the words are read as without it, and the output and the
// opening message are a unit's.
TEST(ReadCommandLine, AUnitsWordsAreReadAsAProgramsAndNameThePasFile) {
  ASSERT_EQ(ReadCommandLineOn(Display::Color, "--unit MENU.TXT $70"), std::nullopt);
  EXPECT_EQ(State.TextAttribute, 112);
  EXPECT_EQ(State.FileName.view(), "MENU.TXT");
  EXPECT_EQ(State.BaseName.view(), "MENU");
  EXPECT_EQ(State.OutputName.view(), "MENU.PAS");
  EXPECT_EQ(VirtualConsole::RowText(2).substr(0, 49), std::string(DialogueText::NewUnitFile) + " ");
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
