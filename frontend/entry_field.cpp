// The file-name entry field: every key is appended, turned into the dot,
// used to delete, or dropped without a sound.
#include "frontend/entry_field.h"

#include "console/console.h"
#include "frontend/messages.h"

namespace {

constexpr std::uint8_t Dot = '.';

// Positions in the 8.3 layout.
constexpr std::uint8_t Empty = 1;
constexpr std::uint8_t DotPosition = 9;  // eight name characters typed
constexpr std::uint8_t Full = 13;        // the dot and three extension characters

std::uint8_t UpperCase(std::uint8_t code) {
  return code >= 'a' && code <= 'z' ? static_cast<std::uint8_t>(code - 'a' + 'A') : code;
}

void Show(char character) {
  WriteText(std::string_view(&character, 1));
}

}  // namespace

void StartEntryField(EntryField& field, std::uint8_t column, std::uint8_t row) {
  field.Name.clear();
  field.EntryPosition = Empty;
  field.ExtensionCount = 0;
  movecursor(column, row);
  WriteText(Message::PressEnter);
  WriteLineEnd();
  movecursor(column, static_cast<std::uint8_t>(row + 1));
  WriteText(Message::EnterFilename);
}

bool HandleEntryKey(EntryField& field, std::uint8_t key) {
  bool add = false;
  bool remove = false;
  std::uint8_t code = UpperCase(key);

  if (FileNameChars[code]) {
    add = true;
  } else if (code == Dot) {
    // The dot is placed below, as on the key after the eighth character.
    if (field.ExtensionCount == 0 && field.EntryPosition > Empty) field.EntryPosition = DotPosition;
  } else if (code == KeyCode::Extended) {
    const std::uint8_t scan = getkey();
    if (scan == ScanCode::Left || scan == ScanCode::Delete) remove = true;
  } else if (code == KeyCode::Backspace) {
    remove = true;
  }

  if (remove && field.EntryPosition > Empty) {
    if (field.ExtensionCount > 0) --field.ExtensionCount;
    if (field.ExtensionCount == 0) {
      // Right after the name characters, also when the dot itself goes.
      field.EntryPosition = static_cast<std::uint8_t>(field.Name.size());
    } else {
      --field.EntryPosition;
    }
    field.Name.pop_back();
    Show('\b');
    Show(' ');
    Show('\b');
  } else if (field.EntryPosition == DotPosition && code != KeyCode::Enter) {
    add = true;
    code = Dot;
    ++field.ExtensionCount;
  }

  if (add && field.EntryPosition < Full) {
    field.Name.push_back(static_cast<char>(code));
    Show(static_cast<char>(code));
    if (field.EntryPosition > DotPosition) ++field.ExtensionCount;
    ++field.EntryPosition;
  }

  return code == KeyCode::Enter;
}

void EnterFileName(FileNameText& FileName, std::uint8_t column, std::uint8_t row) {
  EntryField field{FileName};
  StartEntryField(field, column, row);
  while (!HandleEntryKey(field, getkey())) {
  }
}
