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

struct MachineState {
  std::array<std::array<Cell, ScreenColumns>, ScreenRows> Cells{};
  CursorPosition Cursor{1, 1};
  bool Monochrome = false;
  bool DirectColor = false;
  std::uint8_t StartupAttribute = 7;
  std::uint8_t TextAttribute = 7;
  std::deque<std::uint8_t> Keys;
  std::optional<std::size_t> KeysUntilBreak;
  bool BreakPending = false;
  int Bells = 0;
  int Inits = 0;
};

MachineState Machine;

Cell& CellUnder(std::uint8_t row, std::uint8_t column) {
  return Machine.Cells[row - 1][column - 1];
}

void ScrollUp() {
  for (std::size_t row = 1; row < ScreenRows; ++row) Machine.Cells[row - 1] = Machine.Cells[row];
  Machine.Cells[ScreenRows - 1].fill(Cell{' ', Machine.TextAttribute});
}

void LineDown() {
  if (Machine.Cursor.Row == ScreenRows) {
    ScrollUp();
  } else {
    ++Machine.Cursor.Row;
  }
}

void PutCharacter(char character) {
  const auto code = static_cast<std::uint8_t>(character);
  if (code == CarriageReturn) {
    Machine.Cursor.Column = 1;
  } else if (code == LineFeed) {
    LineDown();
  } else if (code == Backspace) {
    if (Machine.Cursor.Column > 1) --Machine.Cursor.Column;
  } else if (code == Bell) {
    ++Machine.Bells;
  } else {
    CellUnder(Machine.Cursor.Row, Machine.Cursor.Column) = Cell{character, Machine.TextAttribute};
    if (Machine.Cursor.Column == ScreenColumns) {
      Machine.Cursor.Column = 1;
      LineDown();
    } else {
      ++Machine.Cursor.Column;
    }
  }
}

void PutText(std::string_view text) {
  for (char character : text) PutCharacter(character);
}

// Where the console notices a pending Ctrl-Break: before any text output at
// the cursor and before any key read.
void NoticeCtrlBreak() {
  if (!Machine.BreakPending) return;
  Machine.Keys.clear();
  PutText("^C\r\n");
  EndProgram(255);
}

}  // namespace

void Reset(Display display, std::uint8_t startupAttribute) {
  Machine = MachineState{};
  Machine.Monochrome = display == Display::Monochrome;
  Machine.DirectColor = display == Display::DirectColor;
  Machine.StartupAttribute = startupAttribute;
  Machine.TextAttribute = startupAttribute;
  for (auto& row : Machine.Cells) row.fill(Cell{StaleCharacter, startupAttribute});
}

void TypeKeys(std::initializer_list<std::uint8_t> codes) {
  Machine.Keys.insert(Machine.Keys.end(), codes.begin(), codes.end());
}

void TypeText(std::string_view text) {
  for (char character : text) Machine.Keys.push_back(static_cast<std::uint8_t>(character));
}

void PressCtrlBreakAfterKeys(std::size_t keyCount) {
  if (keyCount == 0) {
    Machine.BreakPending = true;
  } else {
    Machine.KeysUntilBreak = keyCount;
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
  return Machine.Cursor;
}
std::uint8_t ConsoleTextAttribute() {
  return Machine.TextAttribute;
}
int BellCount() {
  return Machine.Bells;
}
std::size_t KeysLeft() {
  return Machine.Keys.size();
}
int InitCount() {
  return Machine.Inits;
}

}  // namespace VirtualConsole

using VirtualConsole::Machine;

void InitConsole() {
  ++Machine.Inits;
  // The console text attribute never blinks, whatever the cell had.
  Machine.StartupAttribute &= 0x7F;
  Machine.TextAttribute = Machine.StartupAttribute;
}

bool DisplayIsMonochrome() {
  return Machine.Monochrome;
}

bool DisplayShowsDirectColor() {
  return Machine.DirectColor;
}

void clrscr() {
  for (auto& row : Machine.Cells) row.fill(VirtualConsole::Cell{' ', Machine.TextAttribute});
  Machine.Cursor = {1, 1};
}

void fastwrite(std::string_view text, std::uint8_t row, std::uint8_t column,
               std::uint8_t attribute) {
  if (row < 1 || column < 1) return;
  // Cells follow one another in screen order, so a text runs on into the
  // next row and stops at the end of the screen.
  std::size_t cell = (row - 1) * std::size_t{ScreenColumns} + (column - 1);
  for (char character : text) {
    if (cell >= std::size_t{ScreenRows} * ScreenColumns) return;
    Machine.Cells[cell / ScreenColumns][cell % ScreenColumns] =
        VirtualConsole::Cell{character, attribute};
    ++cell;
  }
}

void movecursor(std::uint8_t column, std::uint8_t row) {
  if (column < 1 || column > ScreenColumns || row < 1 || row > ScreenRows) return;
  Machine.Cursor = {column, row};
}

void normvideo() {
  Machine.TextAttribute = Machine.StartupAttribute;
}

std::uint8_t getkey() {
  VirtualConsole::NoticeCtrlBreak();
  if (Machine.Keys.empty()) {
    throw std::logic_error("the program waits for a key the test did not type");
  }
  const std::uint8_t code = Machine.Keys.front();
  Machine.Keys.pop_front();
  if (Machine.KeysUntilBreak && --*Machine.KeysUntilBreak == 0) {
    Machine.KeysUntilBreak.reset();
    Machine.BreakPending = true;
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
