// The file-name entry field, key by key, on the virtual screen.
#include "frontend/entry_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/expected_screen.h"
#include "tests/support/virtual_console.h"

namespace {

using VirtualConsole::Display;

constexpr std::uint8_t ConsoleAttribute = 7;
constexpr std::uint8_t FieldColumn = 3;
constexpr std::uint8_t FieldRow = 6;
constexpr std::uint8_t NameColumn = FieldColumn + 16;

constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Tab = 9;
constexpr std::uint8_t Escape = 27;

// A script of key codes, written as text with the non-printing keys spliced in.
std::vector<std::uint8_t> Keys(std::string_view text) {
  return {text.begin(), text.end()};
}
std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> keys,
                                    std::vector<std::uint8_t> more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}
std::vector<std::uint8_t> Extended(std::uint8_t scanCode) {
  return {0, scanCode};
}
const std::vector<std::uint8_t> LeftArrow = Extended(75);
const std::vector<std::uint8_t> DeleteKey = Extended(83);
const std::vector<std::uint8_t> CtrlJ = {10};

void StartScreen() {
  VirtualConsole::Reset(Display::Color, ConsoleAttribute);
  InitConsole();
  clrscr();
}

void Type(const std::vector<std::uint8_t>& keys) {
  for (std::uint8_t key : keys) VirtualConsole::TypeKeys({key});
}

struct KeyCase {
  std::string_view Name;
  std::vector<std::uint8_t> Keys;  // Enter follows
  std::string_view Result;         // both the name and what the field shows
};

TEST(EntryField, TurnsEveryKeyScriptIntoTheNameItShows) {
  const KeyCase cases[] = {
      {"Enter at once", {}, ""},
      {"lower case is shown upper case", Keys("readme"), "README"},
      {"z is upper-cased too", Keys("quiz"), "QUIZ"},
      {"mixed case", Keys("MiXeD"), "MIXED"},
      {"ninth key becomes the dot", Keys("abcdefghij"), "ABCDEFGH.J"},
      {"blank after eight", Keys("abcdefgh "), "ABCDEFGH."},
      {"Tab after eight", Keys("abcdefgh") + std::vector<std::uint8_t>{Tab}, "ABCDEFGH."},
      {"Esc after eight", Keys("abcdefgh") + std::vector<std::uint8_t>{Escape}, "ABCDEFGH."},
      {"F1 after eight", Keys("abcdefgh") + Extended(59), "ABCDEFGH."},
      {"Right arrow after eight", Keys("abcdefgh") + Extended(77), "ABCDEFGH."},
      {"colon after eight", Keys("abcdefgh:"), "ABCDEFGH."},
      {"code above 127 after eight", Keys("abcdefgh\xC8"), "ABCDEFGH."},
      {"eight and Enter", Keys("abcdefgh"), "ABCDEFGH"},
      {"dot after eight", Keys("abcdefgh.x"), "ABCDEFGH.X"},
      {"extension", Keys("a.txt"), "A.TXT"},
      {"fourth extension character dropped", Keys("a.bcde"), "A.BCD"},
      {"dot first is dropped", Keys(".txt"), "TXT"},
      {"second dot dropped", Keys("a..b"), "A.B"},
      {"dot inside the extension dropped", Keys("a.b.c"), "A.BC"},
      {"blank dropped", Keys("a b"), "AB"},
      {"colon dropped", Keys("a:b"), "AB"},
      {"backslash dropped", Keys("a\\b"), "AB"},
      {"marks outside the set dropped", Keys("a \"*+,/:;<=>?[\\]|b"), "AB"},
      {"control codes and 127 dropped",
       Keys("a\x01\x1b\x7f"
            "b"),
       "AB"},
      {"codes above 127 dropped",
       Keys("a\x80\xC8\xE9\xFF"
            "b"),
       "AB"},
      {"marks of the set", Keys("!#$%&'().-@^"), "!#$%&'().-@^"},
      {"more marks of the set", Keys("_`{}~09"), "_`{}~09"},
      {"Backspace on an empty field", std::vector<std::uint8_t>{Backspace}, ""},
      {"Left arrow on an empty field", LeftArrow, ""},
      {"Delete on an empty field", DeleteKey, ""},
      {"Backspace removes the last character", Keys("abc") + std::vector<std::uint8_t>{Backspace},
       "AB"},
      {"Left arrow and Delete remove too", Keys("abc") + LeftArrow + DeleteKey, "A"},
      {"deleting the dot reopens the name", Keys("a.") + std::vector<std::uint8_t>{Backspace}, "A"},
      {"a dot after deleting the dot",
       Keys("a.") + std::vector<std::uint8_t>{Backspace} + Keys("."), "A."},
      {"four deletions then x", Keys("ab.") + std::vector<std::uint8_t>(4, Backspace) + Keys("x"),
       "X"},
      {"deleting back to eight name characters",
       Keys("abcdefgh.txt") + std::vector<std::uint8_t>(4, Backspace) + Keys("x"), "ABCDEFGH."},
      {"deleting at eight name characters", Keys("abcdefgh") + LeftArrow + Keys("x"), "ABCDEFGX"},
      {"deleting from a full extension", Keys("a.bcd") + DeleteKey + Keys("e"), "A.BCE"},
      {"twelve is the longest", Keys("abcdefgh.abcd"), "ABCDEFGH.ABC"},
      {"other extended keys do nothing", Keys("ab") + Extended(72) + Extended(71) + Extended(59),
       "AB"},
      {"the scan code is never a key itself", Keys("ab") + Extended('A') + Extended('.'), "AB"},
      // Ctrl-Left, Alt-Left, Ctrl-Delete, Alt-Delete, Ctrl-Right
      {"Left and Delete with Ctrl or Alt do not delete",
       Keys("ab") + Extended(115) + Extended(155) + Extended(147) + Extended(163) + Keys("c"),
       "ABC"},
      {"Ctrl-Left after eight places the dot", Keys("abcdefgh") + Extended(115) + Keys("x"),
       "ABCDEFGH.X"},
      // Alt-H and Alt-X: their scan codes are # and - of the set
      {"Alt with a letter is no character", Keys("a") + Extended(35) + Extended(45), "A"},
      {"Ctrl-J is dropped", Keys("a") + CtrlJ + Keys("b"), "AB"},
      {"Ctrl-J after eight places the dot", Keys("abcdefgh") + CtrlJ + Keys("x"), "ABCDEFGH.X"},
      {"a scan code is not upper-cased", Keys("ab") + Extended('k') + Extended('s'), "AB"},
      {"ending in the dot", Keys("a."), "A."},
  };
  for (const KeyCase& row : cases) {
    SCOPED_TRACE(std::string(row.Name));
    StartScreen();
    Type(row.Keys);
    VirtualConsole::TypeKeys({Enter});
    FileNameText name("STALE");

    EnterFileName(name, FieldColumn, FieldRow);

    EXPECT_EQ(name.view(), row.Result);
    ExpectedScreen screen(ConsoleAttribute);
    screen.Put(FieldRow, FieldColumn, DialogueText::PressEnter, ConsoleAttribute)
        .Put(FieldRow + 1, FieldColumn, DialogueText::EnterFilename, ConsoleAttribute)
        .Put(FieldRow + 1, NameColumn, row.Result, ConsoleAttribute);
    screen.ExpectOnScreen();
    EXPECT_EQ(VirtualConsole::Cursor().Row, FieldRow + 1);
    EXPECT_EQ(VirtualConsole::Cursor().Column, NameColumn + row.Result.size());
    EXPECT_EQ(VirtualConsole::KeysLeft(), 0u);
    EXPECT_EQ(VirtualConsole::BellCount(), 0);
  }
}

TEST(EntryField, NinthKeyBecomesTheDot) {
  StartScreen();
  FileNameText name;
  EntryField field{name};
  StartEntryField(field, FieldColumn, FieldRow);
  for (const std::uint8_t key : Keys("abcdefgh")) HandleEntryKey(field, key);
  ASSERT_EQ(field.EntryPosition, 9);

  EXPECT_FALSE(HandleEntryKey(field, 'i'));

  EXPECT_EQ(name.view(), "ABCDEFGH.");
  EXPECT_EQ(field.EntryPosition, 10);
  EXPECT_EQ(field.ExtensionCount, 1);
}

TEST(EntryField, DeletingTheDotPutsThePositionAfterTheName) {
  StartScreen();
  FileNameText name;
  EntryField field{name};
  StartEntryField(field, FieldColumn, FieldRow);
  for (const std::uint8_t key : Keys("abc.")) HandleEntryKey(field, key);

  HandleEntryKey(field, Backspace);

  EXPECT_EQ(name.view(), "ABC");
  EXPECT_EQ(field.EntryPosition, 4);
  EXPECT_EQ(field.ExtensionCount, 0);
}

TEST(EntryField, TheSetHoldsTheLettersDigitsAndSixteenMarks) {
  std::string members;
  for (std::size_t code = 0; code < FileNameChars.size(); ++code) {
    if (FileNameChars[code]) members += static_cast<char>(code);
  }
  EXPECT_EQ(members, "!#$%&'()-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`{}~");
}

}  // namespace
