// The attribute report: where it stands, what it says, and the sample.
#include "frontend/attribute_report.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "frontend/command_words.h"
#include "frontend/program_flow.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/virtual_console.h"

namespace {

using namespace DialogueText;
using VirtualConsole::Display;

constexpr std::uint8_t ConsoleAttribute = 7;

struct ReportCase {
  std::string_view Name;
  Display Screen;
  std::string_view Line;
  std::string_view Keys;  // typed into the entry field when there are no words
  std::uint8_t Row;
  std::string Report;  // columns 1 to 31
  std::uint8_t SampleAttribute;
};

// The run up to the report; the conversion is not its business.
void ReportAfterCommandLine(const ReportCase& row) {
  VirtualConsole::Reset(row.Screen, ConsoleAttribute);
  VirtualConsole::TypeText(row.Keys);
  SetCommandLine(row.Line);
  RunUpToTheConversion();
}

TEST(AttributeReport, ShowsTheNumberBesideASampleInTheChosenAttribute) {
  const ReportCase cases[] = {
      {"one word, colour", Display::Color, "MENU.TXT", "", 4, DefaultReport(" 31"), 31},
      {"one word, monochrome", Display::Monochrome, "MENU.TXT", "", 4, DefaultReport("  7"), 7},
      {"decimal 112", Display::Color, "MENU.TXT 112", "", 4, ChosenReport("112"), 112},
      {"hexadecimal $70", Display::Color, "MENU.TXT $70", "", 4, ChosenReport("112"), 112},
      {"7 chosen, not the default", Display::Monochrome, "MENU.TXT 7", "", 4, ChosenReport("  7"),
       7},
      {"refused word", Display::Color, "MENU.TXT abc", "", 4, DefaultReport(" 31"), 31},
      {"black on black", Display::Color, "MENU.TXT 0", "", 4, ChosenReport("  0"), 0},
      {"all bits", Display::Color, "MENU.TXT -1", "", 4, ChosenReport("255"), 255},
      {"three words", Display::Color, "MENU.TXT 112 more", "", 4, ChosenReport("112"), 112},
      {"typed name, colour", Display::Color, "", "menu.txt\r", 9, DefaultReport(" 31"), 31},
      {"typed name, monochrome", Display::Monochrome, "", "menu.txt\r", 9, DefaultReport("  7"), 7},
  };
  for (const ReportCase& row : cases) {
    SCOPED_TRACE(std::string(row.Name));
    ReportAfterCommandLine(row);

    const std::string text = VirtualConsole::RowText(row.Row);
    EXPECT_EQ(text.substr(0, 31), row.Report);
    EXPECT_EQ(text.substr(31, 8), std::string(8, ' '));
    EXPECT_EQ(text.substr(39, 22), Sample);
    EXPECT_EQ(text.substr(61), std::string(19, ' '));
    for (std::uint8_t column = 1; column <= ScreenColumns; ++column) {
      SCOPED_TRACE("column " + std::to_string(column));
      const bool inSample = column >= 40 && column <= 61;
      EXPECT_EQ(VirtualConsole::CellAt(row.Row, column).Attribute,
                inSample ? row.SampleAttribute : ConsoleAttribute);
    }
    EXPECT_EQ(VirtualConsole::RowText(row.Row + 1), std::string(80, ' '));
    EXPECT_EQ(VirtualConsole::Cursor().Column, 1);
    EXPECT_EQ(VirtualConsole::Cursor().Row, row.Row + 2);
    EXPECT_EQ(VirtualConsole::ConsoleTextAttribute(), ConsoleAttribute);
  }
}

// A colour screen has no sample: one line in console text says where its
// attributes come from, on the row the number would take.
TEST(AttributeReport, ColourScreenSaysItsAttributesComeFromTheFile) {
  const ReportCase cases[] = {
      {"ANSI", Display::Color, "--ansi MENU.ANS", "", 4, std::string(AnsiReport), 0},
      {"BIN", Display::Color, "--bin MENU.BIN", "", 4, std::string(BinReport), 0},
      {"XBIN", Display::Color, "--xbin MENU.XB", "", 4, std::string(XbinReport), 0},
      {"PCBoard", Display::Color, "--pcb MENU.PCB", "", 4, std::string(PcboardReport), 0},
      {"ANSI, monochrome", Display::Monochrome, "--ansi MENU.ANS", "", 4, std::string(AnsiReport),
       0},
      {"ANSI, typed name", Display::Color, "--ansi", "menu.ans\r", 9, std::string(AnsiReport), 0},
      {"BIN, typed name", Display::Color, "--bin", "menu.bin\r", 9, std::string(BinReport), 0},
  };
  for (const ReportCase& row : cases) {
    SCOPED_TRACE(std::string(row.Name));
    ReportAfterCommandLine(row);

    std::string expected = row.Report;
    expected.resize(ScreenColumns, ' ');
    EXPECT_EQ(VirtualConsole::RowText(row.Row), expected);
    for (std::uint8_t column = 1; column <= ScreenColumns; ++column) {
      SCOPED_TRACE("column " + std::to_string(column));
      EXPECT_EQ(VirtualConsole::CellAt(row.Row, column).Attribute, ConsoleAttribute);
    }
    EXPECT_EQ(VirtualConsole::RowText(row.Row + 1), std::string(80, ' '));
    EXPECT_EQ(VirtualConsole::Cursor().Column, 1);
    EXPECT_EQ(VirtualConsole::Cursor().Row, row.Row + 2);
    EXPECT_EQ(VirtualConsole::ConsoleTextAttribute(), ConsoleAttribute);
  }
}

}  // namespace
