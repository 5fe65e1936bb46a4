// A virtual 25x80 screen and a scripted keyboard behind console.h, so a test
// can run the frontend's dialogue and read back every cell it left.
//
// Linking this library instead of the real terminal binds every function of
// console.h to the screen below. EndProgram throws ProgramEnded, which the
// test catches; nothing else in the program uses exceptions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace VirtualConsole {

struct Cell {
  char Character;
  std::uint8_t Attribute;
};

struct CursorPosition {
  std::uint8_t Column;
  std::uint8_t Row;
};

// Thrown by EndProgram, carrying the exit status the program asked for.
struct ProgramEnded {
  int Status;
};

// Color has the terminal's sixteen colours, DirectColor 24-bit ones.
enum class Display { Color, Monochrome, DirectColor };

// What the screen shows before the program starts, so that a missing clrscr
// cannot pass for a cleared cell.
inline constexpr char StaleCharacter = '#';

// A fresh machine: every cell holds StaleCharacter in startupAttribute, the
// cursor is at column 1, row 1, no key is typed, no Ctrl-Break is coming and
// the bell has not rung. InitConsole then takes startupAttribute, bit 7
// cleared, as the console text attribute.
void Reset(Display display, std::uint8_t startupAttribute);

// Appends key codes to the keyboard queue; an extended key is typed as 0
// followed by its scan code.
void TypeKeys(std::initializer_list<std::uint8_t> codes);
void TypeText(std::string_view text);

// Ctrl-Break becomes pending once the program has read this many more keys
// (0: at once). The next text output or key read then throws away the keys
// still queued, writes "^C" and a line end and ends the run with status 255.
void PressCtrlBreakAfterKeys(std::size_t keyCount);

Cell CellAt(std::uint8_t row, std::uint8_t column);
std::string RowText(std::uint8_t row);  // all 80 characters of the row
CursorPosition Cursor();
std::uint8_t ConsoleTextAttribute();
int BellCount();
std::size_t KeysLeft();
int InitCount();  // how often InitConsole ran since the last Reset

// Runs a part of the program and gives the exit status it ended with, or
// nothing when it returned instead of ending the run.
template <typename Routine>
std::optional<int> ExitStatusOf(Routine&& routine) {
  try {
    routine();
  } catch (const ProgramEnded& end) {
    return end.Status;
  }
  return std::nullopt;
}

}  // namespace VirtualConsole
