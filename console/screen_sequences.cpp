// Screen operations as terminal sequences.
#include "console/screen_sequences.h"

#include "console/console.h"
#include "pc/control_codes.h"

namespace {

bool IsOnScreen(std::uint8_t row, std::uint8_t column) {
  return row >= 1 && row <= ScreenRows && column >= 1 && column <= ScreenColumns;
}

// A terminal moves the cursor to its last row or column when asked for one
// beyond, and would draw the cell there.
bool IsShown(std::uint8_t row, std::uint8_t column, TerminalSize terminal) {
  return IsOnScreen(row, column) && row <= terminal.Rows && column <= terminal.Columns;
}

std::string CursorPosition(std::uint8_t row, std::uint8_t column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

std::string FastwriteSequence(std::string_view text, std::uint8_t row, std::uint8_t column,
                              std::string_view attributeSgr, CellEncoding encoding,
                              TerminalSize terminal) {
  if (text.empty() || !IsOnScreen(row, column)) return {};
  std::string sequence(SaveCursorSequence);
  // Every row is positioned by hand, and so is a cell after one the
  // terminal does not show: a terminal's own wrapping differs from one to
  // the next, and its last cell must never make it scroll.
  bool positioned = false;  // the terminal's cursor stands on this cell
  bool drawn = false;
  for (const char character : text) {
    if (column > ScreenColumns) {
      if (row == ScreenRows) break;
      ++row;
      column = 1;
      positioned = false;
    }
    if (!IsShown(row, column, terminal)) {
      positioned = false;
      ++column;
      continue;
    }
    if (!positioned) {
      sequence += CursorPosition(row, column);
      if (!drawn) sequence += attributeSgr;
      positioned = true;
    }
    // A byte as it is would be a control the terminal acts on, or part of
    // a character in the terminal's own encoding: either shifts the cells.
    sequence += CellGlyph(static_cast<std::uint8_t>(character), encoding);
    drawn = true;
    ++column;
  }
  if (!drawn) return {};
  sequence += ConsoleAttributeSequence;
  sequence += RestoreCursorSequence;
  return sequence;
}

std::string MoveCursorSequence(std::uint8_t column, std::uint8_t row, TerminalSize terminal) {
  if (!IsShown(row, column, terminal)) return {};
  return CursorPosition(row, column);
}

std::string TextSequence(std::string_view text, unsigned& column, TerminalSize terminal) {
  std::string sequence;
  bool leadShown = true;  // whether the character a continuation byte belongs to is shown
  for (const char character : text) {
    if ((static_cast<unsigned char>(character) & 0xc0) == 0x80) {
      if (leadShown) sequence += character;
      continue;
    }
    switch (character) {
      case CarriageReturn:
        sequence += character;
        column = 1;
        continue;
      case LineFeed:
      case Bell:
        sequence += character;
        continue;
      case Backspace:
        if (column <= 1) continue;
        --column;
        // From past the terminal's last column its cursor comes back to that
        // column, on which it stood, perhaps with a wrap pending that
        // terminals undo each in their own way: it is put there by number.
        if (column < terminal.Columns) {
          sequence += character;
        } else if (column == terminal.Columns) {
          sequence += "\x1b[" + std::to_string(column) + "G";
        }
        continue;
      default:
        break;
    }
    if (column > ScreenColumns) {
      sequence += LineEndSequence;
      column = 1;
    }
    leadShown = column <= terminal.Columns;
    if (leadShown) sequence += character;
    ++column;
  }
  return sequence;
}
