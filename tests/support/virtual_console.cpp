// The virtual screen and keyboard: console.h's functions over a grid of cells.
#include "tests/support/virtual_console.h"

#include <array>
#include <deque>
#include <optional>
#include <stdexcept>

#include "console/console.h"

namespace VirtualConsole {
namespace {

constexpr std::uint8_t Bell = 7;
constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t LineFeed = 10;
constexpr std::uint8_t CarriageReturn = 13;

struct Machine {
  std::array<std::array<Cell, ScreenColumns>, ScreenRows> Cells{};
  CursorPosition Cursor{1, 1};
  bool Monochrome = false;
  std::uint8_t StartupAttribute = 7;
  std::uint8_t TextAttribute = 7;
  std::deque<std::uint8_t> Keys;
  std::optional<std::size_t> KeysUntilBreak;
  bool BreakPending = false;
  int Bells = 0;
  int Inits = 0;
};

Machine machine;

Cell& CellUnder(std::uint8_t row, std::uint8_t column) {
  return machine.Cells[row - 1][column - 1];
}

void ScrollUp() {
  for (std::size_t row = 1; row < ScreenRows; ++row) machine.Cells[row - 1] = machine.Cells[row];
  machine.Cells[ScreenRows - 1].fill(Cell{' ', machine.TextAttribute});
}

void LineDown() {
  if (machine.Cursor.Row == ScreenRows) {
    ScrollUp();
  } else {
    ++machine.Cursor.Row;
  }
}

void PutCharacter(char character) {
  const auto code = static_cast<std::uint8_t>(character);
  if (code == CarriageReturn) {
    machine.Cursor.Column = 1;
  } else if (code == LineFeed) {
    LineDown();
  } else if (code == Backspace) {
    if (machine.Cursor.Column > 1) --machine.Cursor.Column;
  } else if (code == Bell) {
    ++machine.Bells;
  } else {
    CellUnder(machine.Cursor.Row, machine.Cursor.Column) = Cell{character, machine.TextAttribute};
    if (machine.Cursor.Column == ScreenColumns) {
      machine.Cursor.Column = 1;
      LineDown();
    } else {
      ++machine.Cursor.Column;
    }
  }
}

void PutText(std::string_view text) {
  for (char character : text) PutCharacter(character);
}

// Where the console notices a pending Ctrl-Break: before any text output at
// the cursor and before any key read.
void NoticeCtrlBreak() {
  if (!machine.BreakPending) return;
  machine.Keys.clear();
  PutText("^C\r\n");
  EndProgram(255);
}

}  // namespace

void Reset(Display display, std::uint8_t startupAttribute) {
  machine = Machine{};
  machine.Monochrome = display == Display::Monochrome;
  machine.StartupAttribute = startupAttribute;
  machine.TextAttribute = startupAttribute;
  for (auto& row : machine.Cells) row.fill(Cell{StaleCharacter, startupAttribute});
}

void TypeKeys(std::initializer_list<std::uint8_t> codes) {
  machine.Keys.insert(machine.Keys.end(), codes.begin(), codes.end());
}

void TypeText(std::string_view text) {
  for (char character : text) machine.Keys.push_back(static_cast<std::uint8_t>(character));
}

void PressCtrlBreakAfterKeys(std::size_t keyCount) {
  if (keyCount == 0) {
    machine.BreakPending = true;
  } else {
    machine.KeysUntilBreak = keyCount;
  }
}

Cell CellAt(std::uint8_t row, std::uint8_t column) {
  if (row < 1 || row > ScreenRows || column < 1 || column > ScreenColumns) {
    throw std::out_of_range("the test read a cell off the screen");
  }
  return CellUnder(row, column);
}

std::string RowText(std::uint8_t row) {
  std::string text;
  for (std::uint8_t column = 1; column <= ScreenColumns; ++column) {
    text += CellAt(row, column).Character;
  }
  return text;
}

CursorPosition Cursor() {
  return machine.Cursor;
}
std::uint8_t ConsoleTextAttribute() {
  return machine.TextAttribute;
}
int BellCount() {
  return machine.Bells;
}
std::size_t KeysLeft() {
  return machine.Keys.size();
}
int InitCount() {
  return machine.Inits;
}

}  // namespace VirtualConsole

using VirtualConsole::machine;

void InitConsole() {
  ++machine.Inits;
  // The console text attribute never blinks, whatever the cell had.
  machine.StartupAttribute &= 0x7F;
  machine.TextAttribute = machine.StartupAttribute;
}

bool DisplayIsMonochrome() {
  return machine.Monochrome;
}

void clrscr() {
  for (auto& row : machine.Cells) row.fill(VirtualConsole::Cell{' ', machine.TextAttribute});
  machine.Cursor = {1, 1};
}

void fastwrite(std::string_view text, std::uint8_t row, std::uint8_t column,
               std::uint8_t attribute) {
  if (row < 1 || column < 1) return;
  // Cells follow one another in screen order, so a text runs on into the
  // next row and stops at the end of the screen.
  std::size_t cell = (row - 1) * std::size_t{ScreenColumns} + (column - 1);
  for (char character : text) {
    if (cell >= std::size_t{ScreenRows} * ScreenColumns) return;
    machine.Cells[cell / ScreenColumns][cell % ScreenColumns] =
        VirtualConsole::Cell{character, attribute};
    ++cell;
  }
}

void movecursor(std::uint8_t column, std::uint8_t row) {
  if (column < 1 || column > ScreenColumns || row < 1 || row > ScreenRows) return;
  machine.Cursor = {column, row};
}

void normvideo() {
  machine.TextAttribute = machine.StartupAttribute;
}

std::uint8_t getkey() {
  VirtualConsole::NoticeCtrlBreak();
  if (machine.Keys.empty()) {
    throw std::logic_error("the program waits for a key the test did not type");
  }
  const std::uint8_t code = machine.Keys.front();
  machine.Keys.pop_front();
  if (machine.KeysUntilBreak && --*machine.KeysUntilBreak == 0) {
    machine.KeysUntilBreak.reset();
    machine.BreakPending = true;
  }
  return code;
}

void WriteText(std::string_view text) {
  VirtualConsole::NoticeCtrlBreak();
  VirtualConsole::PutText(text);
}

void WriteLineEnd() {
  WriteText("\r\n");
}

void EndProgram(int status) {
  throw VirtualConsole::ProgramEnded{status};
}
