// The syntax screen as the user sees it: every cell of the screen.
#include "frontend/syntax_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/command_words.h"
#include "frontend/program_flow.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/expected_screen.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/virtual_console.h"

namespace {

using VirtualConsole::Display;

// The eleven texts in the attribute, every other cell blank.
ExpectedScreen SyntaxScreenIn(std::uint8_t textAttribute, std::uint8_t consoleAttribute) {
  ExpectedScreen screen(consoleAttribute);
  for (const DialogueText::PlacedText& text : DialogueText::SyntaxTexts) {
    screen.Put(static_cast<std::uint8_t>(text.Row), static_cast<std::uint8_t>(text.Column),
               text.Text, textAttribute);
  }
  return screen;
}

struct SyntaxCase {
  std::string_view Name;
  Display Screen;
  std::uint8_t StartupAttribute;
  std::string_view Line;
  std::uint8_t TextAttribute;
};

TEST(SyntaxScreen, DrawsTheElevenTextsInTheDefaultAttributeAndEndsWithStatusZero) {
  const SyntaxCase cases[] = {
      {"colour", Display::Color, 7, "?", 31},
      {"monochrome", Display::Monochrome, 0x0F, "?", 7},
      {"colour, decimal second word", Display::Color, 7, "? 112", 31},
      {"colour, hexadecimal second word", Display::Color, 7, "? $70", 31},
      {"monochrome, further words", Display::Monochrome, 0x0F, "? 112 MENU.TXT", 7},
  };
  for (const SyntaxCase& row : cases) {
    SCOPED_TRACE(std::string(row.Name));
    const ScratchFolder directory;
    const CurrentFolder inside(directory.Path());
    VirtualConsole::Reset(row.Screen, row.StartupAttribute);
    SetCommandLine(row.Line);

    EXPECT_EQ(VirtualConsole::ExitStatusOf(RunProgram), 0);

    SyntaxScreenIn(row.TextAttribute, row.StartupAttribute).ExpectOnScreen();
    EXPECT_EQ(VirtualConsole::Cursor().Column, 1);
    EXPECT_EQ(VirtualConsole::Cursor().Row, 19);
    EXPECT_TRUE(directory.IsEmpty());
  }
}

}  // namespace
