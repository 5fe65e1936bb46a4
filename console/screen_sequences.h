// The bytes an ANSI terminal gets for each screen operation of console.h,
// so the terminal layer only writes them and the rules can be tested here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/code_page_437.h"

// The console text attribute is the terminal's own default look.
inline constexpr std::string_view ConsoleAttributeSequence = "\x1b[0m";

// Default look, cursor home, every cell blank in the default look.
inline constexpr std::string_view ClearScreenSequence = "\x1b[0m\x1b[H\x1b[2J";

inline constexpr std::string_view LineEndSequence = "\r\n";

// ESC 7 and ESC 8: every fastwrite sequence opens with the first, saving the
// cursor that its closing second one puts back.
inline constexpr std::string_view SaveCursorSequence = "\0337";
inline constexpr std::string_view RestoreCursorSequence = "\0338";

// CAN ends an escape sequence cut short, so that what follows it is not
// taken as part of the sequence.
inline constexpr std::string_view CancelSequence = "\x18";

// What the console shows at the cursor when Ctrl-Break ends the run.
inline constexpr std::string_view BreakSequence = "^C\r\n";

// The terminal's size as it reports it. The 25x80 screen is its top left
// corner; on a smaller terminal the cells past its last row or column are
// not shown, and a larger one shows the screen as it is.
struct TerminalSize {
  unsigned Rows;
  unsigned Columns;
};

// Draws text into the cells from row, column on in the look attributeSgr,
// each byte as its code page 437 glyph in the encoding, continuing at
// column 1 of the next row past column 80 and stopping at the last cell; a
// cell the terminal does not show is left out, so nothing is drawn over
// another row. A start off the screen, or text the terminal shows none of,
// draws nothing (empty result). The cursor and the console text attribute
// come back as they were.
std::string FastwriteSequence(std::string_view text, std::uint8_t row, std::uint8_t column,
                              std::string_view attributeSgr, CellEncoding encoding,
                              TerminalSize terminal);

// Empty for a cell off the screen or past the terminal's last row or
// column, which leaves the cursor where it is.
std::string MoveCursorSequence(std::uint8_t column, std::uint8_t row, TerminalSize terminal);

// Console text written at the cursor, which stands at column (1-based; 81
// once a character went into column 80). On the terminal the text is cut at
// its last column, as drawn text is, so that a line of the dialogue never
// wraps onto the next row; past column 80 it goes on at column 1 of the next
// row, as on the screen. 13, 10, 8 and 7 act as console.h says. Column comes
// back where the cursor stands on the screen, which is where a wide
// terminal's cursor would be; a narrow terminal's stays at its last column.
std::string TextSequence(std::string_view text, unsigned& column, TerminalSize terminal);
