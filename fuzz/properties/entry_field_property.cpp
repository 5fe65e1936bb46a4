// The entry field over arbitrary key codes, on the virtual screen. After
// every key its state must keep the field's invariants, the name must be
// what a model of the field's key table makes of the same keys, and the
// screen must show that name and nothing else. Every Enter returns an 8.3
// name of the allowed characters, or nothing, and a new field takes the
// keys that follow.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "console/console.h"
#include "frontend/entry_field.h"
#include "fuzz/properties/properties.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/virtual_console.h"

namespace {

constexpr std::uint8_t Column = 3;
constexpr std::uint8_t Row = 6;
constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t LeftScanCode = 75;
constexpr std::uint8_t DeleteScanCode = 83;
constexpr std::size_t NameCharacters = 8;
constexpr std::size_t ExtensionCharacters = 3;

// The characters a short file name may hold besides the dot, as listed:
// ! # $ % & ' ( ) - the digits @ A to Z ^ _ ` { } ~.
bool Allowed(char character) {
  constexpr std::string_view Allowed = "!#$%&'()-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`{}~";
  return Allowed.find(character) != std::string_view::npos;
}

char UpperCase(std::uint8_t code) {
  return static_cast<char>(code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code);
}

// The field's key table, state by state, over the name alone.
std::string ModelKey(std::string name, std::uint8_t code, std::uint8_t scanCode) {
  const std::size_t dot = name.find('.');
  const bool hasDot = dot != std::string::npos;
  const bool eightNameCharacters = !hasDot && name.size() == NameCharacters;
  const bool extensionFull = hasDot && name.size() - dot - 1 == ExtensionCharacters;
  const char character = UpperCase(code);
  const bool deletes =
      code == Backspace || (code == 0 && (scanCode == LeftScanCode || scanCode == DeleteScanCode));

  if (deletes) {
    if (!name.empty()) name.pop_back();
  } else if (code == Enter) {
    // returns, with the name as it is
  } else if (eightNameCharacters) {
    name.push_back('.');  // whatever the key, the dot takes its place
  } else if (code != 0 && Allowed(character)) {
    if (!extensionFull) name.push_back(character);
  } else if (character == '.') {
    if (!hasDot && !name.empty()) name.push_back('.');
  }
  return name;
}

std::string Invariants(const EntryField& field) {
  const std::string_view name = field.Name.view();
  const std::size_t dot = name.find('.');
  const unsigned position = field.EntryPosition;
  const unsigned count = field.ExtensionCount;
  if (count == 0) {
    if (dot != std::string_view::npos) return "a dot with ExtensionCount 0";
    if (position != name.size() + 1 || position < 1 || position > 9) {
      return "EntryPosition " + std::to_string(position) + " for a name of " +
             std::to_string(name.size());
    }
  } else {
    if (count > 4) return "ExtensionCount " + std::to_string(count);
    if (dot == std::string_view::npos || name.find('.', dot + 1) != std::string_view::npos) {
      return "not exactly one dot with ExtensionCount " + std::to_string(count);
    }
    if (dot < 1 || dot > NameCharacters) return "the dot after " + std::to_string(dot);
    if (name.size() - dot - 1 != count - 1) return "ExtensionCount does not count the extension";
    if (position != 9 + count) return "EntryPosition " + std::to_string(position);
  }
  for (char character : name) {
    if (character != '.' && !Allowed(character)) {
      return "a character " + std::to_string(static_cast<unsigned char>(character));
    }
  }
  return {};
}

bool IsShortName(std::string_view name) {
  const std::size_t dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (name.empty()) return true;
  if (stem.empty() || stem.size() > NameCharacters) return false;
  if (extension.size() > ExtensionCharacters) return false;
  for (char character : stem) {
    if (!Allowed(character)) return false;
  }
  for (char character : extension) {
    if (!Allowed(character)) return false;
  }
  return true;
}

// A row as it must stand: the two lines of the field, the name after the
// prompt, every other cell blank.
std::string ExpectedRow(std::uint8_t row, std::string_view name) {
  std::string expected(ScreenColumns, ' ');
  if (row == Row) {
    expected.replace(Column - 1, DialogueText::PressEnter.size(), DialogueText::PressEnter);
  }
  if (row == Row + 1) {
    const std::string shown = std::string(DialogueText::EnterFilename) + std::string(name);
    expected.replace(Column - 1, shown.size(), shown);
  }
  return expected;
}

// The field's row and the cursor right after the name, after every key;
// the whole screen when wholeScreen is set.
std::string Screen(std::string_view name, bool wholeScreen) {
  for (std::uint8_t row = 1; row <= ScreenRows; ++row) {
    if (!wholeScreen && row != Row + 1) continue;
    if (VirtualConsole::RowText(row) != ExpectedRow(row, name)) {
      return "row " + std::to_string(row) + " shows |" + VirtualConsole::RowText(row) + "|";
    }
  }
  const VirtualConsole::CursorPosition cursor = VirtualConsole::Cursor();
  const unsigned column = Column + 16 + static_cast<unsigned>(name.size());
  if (cursor.Row != Row + 1 || cursor.Column != column) {
    return "the cursor at column " + std::to_string(cursor.Column) + ", row " +
           std::to_string(cursor.Row);
  }
  if (VirtualConsole::BellCount() != 0) return "the bell rang";
  return {};
}

void StartField(EntryField& field) {
  VirtualConsole::Reset(VirtualConsole::Display::Color, 7);
  InitConsole();
  clrscr();
  StartEntryField(field, Column, Row);
}

std::string CheckKeys(std::string_view input) {
  FileNameText name;
  EntryField field{name};
  StartField(field);
  std::string model;
  for (std::size_t index = 0; index < input.size(); ++index) {
    const auto code = static_cast<std::uint8_t>(input[index]);
    std::uint8_t scanCode = 0;
    if (code == 0) {
      // An extended key brings its scan code; the field reads it itself.
      if (index + 1 == input.size()) break;
      scanCode = static_cast<std::uint8_t>(input[++index]);
      VirtualConsole::TypeKeys({scanCode});
    }
    const std::string which = "key " + std::to_string(index + 1) + " (" + std::to_string(code) +
                              (code == 0 ? " " + std::to_string(scanCode) : "") + "): ";
    const bool entered = HandleEntryKey(field, code);
    if (VirtualConsole::KeysLeft() != 0) return which + "the scan code was not read";
    model = ModelKey(model, code, scanCode);
    if (entered != (code == Enter)) return which + "Enter is not what returned";
    if (const std::string broken = Invariants(field); !broken.empty()) return which + broken;
    if (name.view() != model) {
      return which + "the name is " + std::string(name.view()) + ", the key table gives " + model;
    }
    if (const std::string wrong = Screen(model, entered); !wrong.empty()) return which + wrong;
    if (entered) {
      if (!IsShortName(name.view())) return which + "returned " + std::string(name.view());
      StartField(field);
      model.clear();
    }
  }
  if (const std::string wrong = Screen(model, true); !wrong.empty()) return "at the end: " + wrong;
  return {};
}

}  // namespace

std::string CheckEntryFieldProperty(std::string_view input) {
  try {
    return CheckKeys(input);
  } catch (const VirtualConsole::ProgramEnded& end) {
    return "the field ended the program with " + std::to_string(end.Status);
  } catch (const std::exception& error) {
    return std::string("the field asked for more than the keys typed: ") + error.what();
  }
}
