// The syntax screen as the user sees it: every cell of the screen.
#include "frontend/syntax_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/command_line.h"
#include "frontend/program_flow.h"
#include "tests/support/expected_screen.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/virtual_console.h"

namespace {

using VirtualConsole::Display;

// The screen as it should read, written out here rather than taken from the
// program, so that a changed character in either shows.
ExpectedScreen SyntaxScreenIn(std::uint8_t textAttribute, std::uint8_t consoleAttribute) {
  ExpectedScreen screen(consoleAttribute);
  screen.Put(3, 4, "Syntax: VELK <FileName> <TextAttribute>", textAttribute)
      .Put(5, 8, "ie: VELK                 - This will prompt for the filename to", textAttribute)
      .Put(6, 35, "convert, then create a file with the", textAttribute)
      .Put(7, 35, "same name; plus the extension \".TP\",", textAttribute)
      .Put(8, 35, "using the default video attribute.", textAttribute)
      .Put(10, 8, "ie: VELK NEWFILE         - This creates \"NEWFILE.TP\", using the",
           textAttribute)
      .Put(11, 35, "default video attribute.", textAttribute)
      .Put(13, 8, "ie: VELK NEWFILE 112     - This creates \"NEWFILE.TP\", using video",
           textAttribute)
      .Put(14, 35, "attribute #112.", textAttribute)
      .Put(16, 8, "ie: VELK NEWFILE $70     - This creates \"NEWFILE.TP\", using video",
           textAttribute)
      .Put(17, 35, "attribute $70 (hex).", textAttribute);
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
    ScratchDirectory directory;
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
