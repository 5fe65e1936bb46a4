// The bytes behind fastwrite and movecursor: where text lands, and where it
// must not.
#include "console/screen_sequences.h"

#include <gtest/gtest.h>

namespace {

// FastwriteSequence copies this look through unread, once, after the first cursor position. The
// expected strings below spell it out again, so a change here has to be made in them too.
constexpr std::string_view Look = "\x1b[0;97;44m";

constexpr TerminalSize Screen{25, 80};
// A larger terminal shows the screen in its top left corner, unchanged.
constexpr TerminalSize Large{50, 132};
// This terminal and the next are each smaller than the screen in one direction only, so a failing
// row tells whether the row limit or the column limit went wrong.
constexpr TerminalSize FifteenRows{15, 80};
constexpr TerminalSize SixtyColumns{25, 60};

struct FastwriteCase {
  const char* Name;
  std::string_view Text;
  std::uint8_t Row;
  std::uint8_t Column;
  CellEncoding Encoding;
  std::string_view Expected;
  // Last and with a default, so that a row for a terminal of exactly the screen's size can leave
  // it out.
  TerminalSize Terminal = Screen;
};

constexpr CellEncoding Utf8 = CellEncoding::Utf8;
constexpr CellEncoding Ascii = CellEncoding::Ascii;

// A drawn result is ESC 7, a position, the look, the glyphs, the default look and ESC 8; a later
// position comes without the look, which still holds. In the row of 24 letters from column 59 on
// 60 columns, a and b land in 59 and 60, the 20 letters c to v use up columns 61 to 80 unseen, and
// w and x open row 2.
const FastwriteCase FastwriteCases[] = {
    {"text in one row", "Syntax", 3, 4, Utf8, "\0337\x1b[3;4H\x1b[0;97;44mSyntax\x1b[0m\0338"},
    {"last cell of a row", "ab", 1, 79, Utf8, "\0337\x1b[1;79H\x1b[0;97;44mab\x1b[0m\0338"},
    {"past column 80 to the next row", "abcde", 1, 78, Utf8,
     "\0337\x1b[1;78H\x1b[0;97;44mabc\x1b[2;1Hde\x1b[0m\0338"},
    {"stops at the last cell of the screen", "abcd", 25, 79, Utf8,
     "\0337\x1b[25;79H\x1b[0;97;44mab\x1b[0m\0338"},
    {"control bytes as their glyphs", "a\r\nb\x1b\x7f", 2, 1, Utf8,
     "\0337\x1b[2;1H\x1b[0;97;44ma♪◙b←⌂\x1b[0m\0338"},
    {"control bytes as stand-ins", "a\r\nb\x1b\x7f", 2, 1, Ascii,
     "\0337\x1b[2;1H\x1b[0;97;44mad#b<^\x1b[0m\0338"},
    {"a frame as its glyphs", "\xc9\xcd\xbb\xb3\xb0\xdb", 5, 5, Utf8,
     "\0337\x1b[5;5H\x1b[0;97;44m╔═╗│░█\x1b[0m\0338"},
    {"a frame as stand-ins", "\xc9\xcd\xbb\xb3\xb0\xdb", 5, 5, Ascii,
     "\0337\x1b[5;5H\x1b[0;97;44m+=+|##\x1b[0m\0338"},
    {"a glyph of three bytes still takes one cell before the wrap", "\xc4\xc4\xc4", 1, 79, Utf8,
     "\0337\x1b[1;79H\x1b[0;97;44m──\x1b[2;1H─\x1b[0m\0338"},
    {"row 0", "abc", 0, 1, Utf8, ""},
    {"row 26", "abc", 26, 1, Utf8, ""},
    {"column 0", "abc", 1, 0, Utf8, ""},
    {"column 81", "abc", 1, 81, Utf8, ""},
    {"empty text", "", 1, 1, Utf8, ""},
    {"a larger terminal still stops at the last cell", "abcd", 25, 79, Utf8,
     "\0337\x1b[25;79H\x1b[0;97;44mab\x1b[0m\0338", Large},
    {"a larger terminal still wraps after column 80", "abc", 1, 80, Utf8,
     "\0337\x1b[1;80H\x1b[0;97;44ma\x1b[2;1Hbc\x1b[0m\0338", Large},
    {"a row past the terminal's last is not drawn", "abc", 16, 1, Utf8, "", FifteenRows},
    {"the terminal's last row is drawn", "abc", 15, 1, Utf8,
     "\0337\x1b[15;1H\x1b[0;97;44mabc\x1b[0m\0338", FifteenRows},
    {"no wrap past the terminal's last row", "abcde", 15, 78, Utf8,
     "\0337\x1b[15;78H\x1b[0;97;44mabc\x1b[0m\0338", FifteenRows},
    {"cells past the terminal's last column are left out", "abcd", 3, 59, Utf8,
     "\0337\x1b[3;59H\x1b[0;97;44mab\x1b[0m\0338", SixtyColumns},
    {"the next row goes on after the cut cells", std::string_view("abcdefghijklmnopqrstuvwxyz", 24),
     1, 59, Utf8, "\0337\x1b[1;59H\x1b[0;97;44mab\x1b[2;1Hwx\x1b[0m\0338", SixtyColumns},
    {"a start past the terminal's last column", "abc", 4, 61, Utf8, "", SixtyColumns},
    {"a terminal of one cell",
     "abc",
     1,
     1,
     Utf8,
     "\0337\x1b[1;1H\x1b[0;97;44ma\x1b[0m\0338",
     {1, 1}},
};

TEST(FastwriteSequence, PutsTextIntoCellsAndBringsTheCursorBack) {
  for (const FastwriteCase& row : FastwriteCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(FastwriteSequence(row.Text, row.Row, row.Column, Look, row.Encoding, row.Terminal),
              row.Expected);
  }
}

TEST(FastwriteSequence, AFullScreenOfTextFillsEveryRowAndNoMore) {
  // Ten characters more than the 2000 cells, so that the text is still running when the last cell
  // is filled.
  const std::string screen(25 * 80 + 10, 'x');
  const std::string sequence = FastwriteSequence(screen, 1, 1, Look, Utf8, Screen);
  // The default look directly after 80 characters shows that row 25 is full and that the surplus
  // was dropped, not drawn over its last cell.
  EXPECT_NE(sequence.find("\x1b[25;1H" + std::string(80, 'x') + "\x1b[0m"), std::string::npos);
  EXPECT_EQ(sequence.find("\x1b[26;"), std::string::npos);
}

// The arguments are column, then row, the reverse of FastwriteSequence, while the sequence itself
// has the row first: (1, 19) gives 19;1.
TEST(MoveCursorSequence, MovesOnlyWithinTheScreenAndTheTerminal) {
  EXPECT_EQ(MoveCursorSequence(1, 19, Screen), "\x1b[19;1H");
  EXPECT_EQ(MoveCursorSequence(80, 25, Screen), "\x1b[25;80H");
  EXPECT_EQ(MoveCursorSequence(0, 5, Screen), "");
  EXPECT_EQ(MoveCursorSequence(81, 5, Screen), "");
  EXPECT_EQ(MoveCursorSequence(5, 0, Screen), "");
  EXPECT_EQ(MoveCursorSequence(5, 26, Screen), "");
  // The larger terminal does have a cell here, but the 25x80 screen still sets the limit.
  EXPECT_EQ(MoveCursorSequence(81, 26, Large), "");
  EXPECT_EQ(MoveCursorSequence(1, 15, FifteenRows), "\x1b[15;1H");
  EXPECT_EQ(MoveCursorSequence(1, 16, FifteenRows), "");
  EXPECT_EQ(MoveCursorSequence(60, 1, SixtyColumns), "\x1b[1;60H");
  EXPECT_EQ(MoveCursorSequence(61, 1, SixtyColumns), "");
}

// Only the width matters to TextSequence, which never reads the terminal's rows.
constexpr TerminalSize FortyColumns{10, 40};

struct TextCase {
  const char* Name;
  std::string_view Text;
  unsigned Column;  // where the cursor stands before
  TerminalSize Terminal;
  std::string_view Expected;
  // Counted on the screen, not the terminal: it runs on past a narrow terminal's last column, and
  // is 81 after a character in column 80, since the wrap waits for the next one.
  unsigned ColumnAfter;
};

// Take "abcd\b\b\bz" from column 39 of 40: a and b are shown, c and d only counted, which leaves
// the column at 43. Two backspaces to 42 and 41 send nothing, the third reaches 40 and sends the
// column by number, and z is drawn there, leaving 41.
const TextCase TextCases[] = {
    {"text that fits", "Name:", 1, Screen, "Name:", 6},
    {"the last column of the screen", "ab", 79, Screen, "ab", 81},
    {"past column 80 to the next row", "abcd", 79, Screen, "ab\r\ncd", 3},
    {"a larger terminal wraps after column 80 too", "abcd", 79, Large, "ab\r\ncd", 3},
    {"cut at a narrow terminal's last column", "Text Attribute :  112", 30, FortyColumns,
     "Text Attrib", 51},
    {"a carriage return after a cut starts again at column 1", "abcdef\rxy", 38, FortyColumns,
     "abc\rxy", 3},
    {"the next row goes on after the cut cells", std::string_view("abcdefghij", 10), 75,
     FortyColumns, "\r\nghij", 5},
    {"a line feed keeps the column", "ab\ncd", 10, Screen, "ab\ncd", 14},
    {"the bell takes no column", "a\ab", 1, Screen, "a\ab", 3},
    {"backspace within the terminal", "ab\b\bc", 1, Screen, "ab\b\bc", 2},
    {"backspace at column 1 stays there", "\bx", 1, Screen, "x", 2},
    {"backspace back onto a narrow terminal's last column", "abcd\b\b\bz", 39, FortyColumns,
     "ab\x1b[40Gz", 41},
    {"backspace that stays past the terminal's last column", "abcd\bz", 39, FortyColumns, "ab", 43},
    {"backspace after the last column of the screen", "ab\bc", 79, Screen, "ab\x1b[80Gc", 81},
    {"a UTF-8 character takes one column and is cut whole", "\xc3\xa9\xc3\xa9x", 39, FortyColumns,
     "\xc3\xa9\xc3\xa9", 42},
};

TEST(TextSequence, CutsTextAtTheTerminalsLastColumnAndKeepsTheScreensColumn) {
  for (const TextCase& row : TextCases) {
    SCOPED_TRACE(row.Name);
    // A copy, because TextSequence moves the column it is given and the table is const.
    unsigned column = row.Column;
    EXPECT_EQ(TextSequence(row.Text, column, row.Terminal), row.Expected);
    // Characters that are cut leave no trace in the bytes, so only the column shows that they were
    // counted: "abcd\bz" from 39 sends just "ab" yet ends at 43.
    EXPECT_EQ(column, row.ColumnAfter);
  }
}

}  // namespace
