// The one door to the screen and the keyboard. The program links the real
// terminal behind it (terminal.cpp); the frontend's tests link a virtual
// 25x80 screen instead. Nothing here reports a failure.
//
// Rows and columns are 1-based. A video attribute is one byte: bits 0-2 the
// foreground colour, bit 3 bright, bits 4-6 the background, bit 7 blink.
//
// The screen operations keep lower-case names because they are the names
// the generated programs call in the tpcrt unit.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/key_codes.h"
#include "pc/screen_size.h"

// Once, before anything is shown: takes the terminal and shows nothing.
void InitConsole();

// The display-type question: true for a display that cannot show colour.
bool DisplayIsMonochrome();
// Whether the display shows 24-bit colour, and so any colour a file names,
// rather than the terminal's own sixteen.
bool DisplayShowsDirectColor();

// Fills the screen with blanks in the console text attribute; cursor to 1,1.
void clrscr();

// Puts the text into consecutive cells from row, column on, in attribute;
// on a terminal smaller than the screen, cells past its last row or column
// are left out. The cursor and the console text attribute stay as they are.
void fastwrite(std::string_view text, std::uint8_t row, std::uint8_t column,
               std::uint8_t attribute);

// Moves the cursor; a cell off the screen, or past a smaller terminal's last
// row or column, leaves it where it is.
void movecursor(std::uint8_t column, std::uint8_t row);

// Sets the console text attribute back to the one found at start-up.
void normvideo();

// Waits for one key and returns its code without showing it. Keys read
// from standard input, with no terminal, take a line feed for Enter, and
// are all Enter once they have run out; a terminal that hangs up, or fails,
// ends the run as SIGHUP does.
std::uint8_t getkey();

// Console text at the cursor in the console text attribute. 13 goes to
// column 1, 10 one row down (scrolling on the last row), 8 one column left
// without erasing, 7 rings the bell; the cursor wraps after column 80.
void WriteText(std::string_view text);

// Carriage return and line feed.
void WriteLineEnd();

// Ends the run with this exit status, leaving the screen as it is.
[[noreturn]] void EndProgram(int status);
