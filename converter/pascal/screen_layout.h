// What the generated program looks like: the header, the call line that
// draws one input line, the screen break between two screens and the
// trailer. Both ways of converting text lines (the careful one in
// screen_program.cpp, the fast one in whole_lines.cpp) and the writer of
// colour screens (colour_program.cpp) write these pieces and no others.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "converter/base/output_buffer.h"
#include "converter/base/palette.h"
#include "pc/screen_size.h"

inline constexpr std::string_view LineEnd = "\r\n";

// The header. Its second line names the program: BaseName and ";" follow it.
inline constexpr std::array<std::string_view, 9> Header = {
    "", "program ", "", "uses", "  tpcrt;", "", "BEGIN", "  hiddencursor;", "  clrscr;",
};
inline constexpr std::size_t ProgramNameLine = 1;

// The call line: "  fastwrite('" Literal "', " Row "," Column ", "
// AttributeText ");", with Row and Column right-aligned in two characters.
inline constexpr std::string_view CallStart = "  fastwrite('";
inline constexpr std::string_view CallAfterLiteral = "', ";
inline constexpr std::string_view CallAfterRow = ",";
inline constexpr std::string_view CallAfterColumn = ", ";
inline constexpr std::string_view CallEnd = ");";

// The screen break, written just before the first call line of every screen
// but the first. Its fourth line is followed by ScreenNumber, right-aligned
// in three characters, and " *)".
inline constexpr std::array<std::string_view, 5> ScreenBreak = {
    "  readln;", "  clrscr;", "", "  (* Screen ", "",
};
inline constexpr std::size_t ScreenNumberLine = 3;
inline constexpr std::string_view ScreenNumberEnd = " *)";

// A colour screen is not cleared to the terminal's own colours, as a text
// screen is, but to light grey on black, the colours a PC's screen was
// cleared to, so that no light background shows through the art. Its
// program says so in the clear line of the header and of each screen
// break; a program whose art wants blink to be a bright background says
// that first, on a line of its own, and one whose art brings its own
// sixteen colours sets each on a line of its own before that.
inline constexpr std::size_t HeaderClearLine = 8;
inline constexpr std::size_t ScreenBreakClearLine = 1;
inline constexpr std::string_view ColourClear = "  blankscreen(7);";
inline constexpr std::string_view IceColorsLine = "  brightbackground;";
// "  setpalette(" colour ", " red ", " green ", " blue ");"
inline constexpr std::string_view PaletteLineStart = "  setpalette(";
inline constexpr std::string_view PaletteLineEnd = ");";

// Procedures are declared between the header's uses clause and its BEGIN:
// a text program too long for one block draws its screens in groups, each
// a procedure named so (see screen_groups.h), and the main block calls
// them where a text screen's call lines stand. The name is longer than any
// BaseName, so that none can clash with it.
inline constexpr std::size_t HeaderMainBlockLine = 6;  // "BEGIN"
inline constexpr std::string_view ScreenProcedureBegin = "begin";
inline constexpr std::string_view ScreenProcedureEnd = "end;";
inline constexpr std::string_view ScreenGroupStart = "procedure drawscreens";  // number, ";"
inline constexpr std::string_view ScreenGroupCall = "  drawscreens";           // number, ";"

// A colour screen is data: a constant of tpcrt's type colourscreen, its 25
// rows each the row's characters as a Pascal string expression and a
// colour for each character, the attribute in two hexadecimal digits, or
// ".." where nothing is drawn. tpcrt's drawcolourscreen draws each run of
// one colour with one fastwrite. The compiler takes thousands of such
// screens in seconds, where a call line for each run took minutes and
// gigabytes (figures in bench/README.md, "What fpc takes"). The constants
// are declared after the header's uses clause, and the main block draws
// each where a text screen's call lines stand; their names are longer than
// any BaseName.
inline constexpr std::array<std::string_view, 4> ColourDeclarations = {
    "(* Each screen: 25 rows, each row its characters and a colour for each of",
    "   them, the attribute in two hexadecimal digits, or .. where nothing is",
    "   drawn. *)",
    "const",
};
inline constexpr std::string_view ColourScreenStart = "  screencells";  // number
inline constexpr std::string_view ColourScreenType = ": colourscreen = (";
inline constexpr std::string_view ColourRowText = "    (text: ";
inline constexpr std::string_view ColourRowColours = "; colours: '";
inline constexpr std::string_view ColourRowEnd = "'),";
inline constexpr std::string_view ColourScreenEnd = "'));";
inline constexpr std::string_view NotDrawnColour = "..";
inline constexpr std::string_view ColourScreenCall = "  drawcolourscreen(screencells";  // number
inline constexpr std::string_view ColourScreenCallEnd = ");";

// A screen whose cells have 24-bit colours of their own, beyond the
// sixteen of their attributes, has a second constant after its first, of
// tpcrt's type directcolourscreen: each row its cells' foregrounds and
// their backgrounds, in two parts of 40 cells, six hexadecimal digits
// (RRGGBB) a cell, or "......" where the attribute's colour stands; a part
// ends after its last cell of a colour of its own. The main block draws
// such a screen with drawdirectcolourscreen and both constants. A program
// of no such screen does not mention them.
inline constexpr std::array<std::string_view, 3> DirectColourDeclarations = {
    "(* A screen in colours beyond the sixteen has its cells' own too: each",
    "   row its foregrounds and its backgrounds, RRGGBB a cell, 40 cells a",
    "   part, or ...... where the attribute's colour stands. *)",
};
inline constexpr std::string_view DirectColourScreenStart = "  screencolours";  // number
inline constexpr std::string_view DirectColourScreenType = ": directcolourscreen = (";
inline constexpr std::string_view DirectColourRowForegrounds = "    (foregrounds: ('";
inline constexpr std::string_view DirectColourPartBetween = "', '";
inline constexpr std::string_view DirectColourRowBackgrounds = "'); backgrounds: ('";
inline constexpr std::string_view DirectColourRowEnd = "')),";
inline constexpr std::string_view DirectColourScreenEnd = "')));";
inline constexpr std::string_view NoDirectColour = "......";
inline constexpr std::size_t DirectColourCellsPerPart = 40;
inline constexpr std::string_view DirectColourScreenCall =
    "  drawdirectcolourscreen(screencells";                                           // number
inline constexpr std::string_view DirectColourScreenCallColours = ", screencolours";  // number
static_assert(Header[HeaderMainBlockLine] == "BEGIN" && Header[HeaderClearLine] == "  clrscr;" &&
              ScreenBreak[ScreenBreakClearLine] == "  clrscr;");

// A colour screen's characters are a Pascal string expression: pieces in
// quotes and #nn characters, one after the other.
inline constexpr std::string_view Quote = "'";

inline constexpr std::array<std::string_view, 5> Trailer = {
    "  normvideo;", "  readln;", "  normalcursor;", "  clrscr", "END.",
};

inline constexpr std::size_t ScreenBreakLength = [] {
  std::size_t length = 3 + ScreenNumberEnd.size();
  for (std::string_view line : ScreenBreak) length += line.size() + LineEnd.size();
  return length;
}();

// Whether a call line on Row opens a new screen: Row is one past the last
// row, or 0, which is what 255 wraps to after a long run of blank lines and
// is no row of any screen. The call line then goes on row 1.
inline bool OpensScreen(std::uint8_t row) {
  return static_cast<std::uint8_t>(row - 1) >= ScreenRows;
}

// The call line is written through a plain pointer into room the output
// keeps ahead (see output_room.h); each piece below is put down as a fixed
// block of 16 or 32 bytes, whose bytes past the piece's end are overwritten
// by the next piece.
inline constexpr std::size_t PieceBlock = 16;

// Begins a call line at out; Literal follows at out + CallStart.size().
inline void PutCallStart(char* out) {
  static constexpr std::array<char, PieceBlock> CallStartBlock = [] {
    std::array<char, PieceBlock> block{};
    for (std::size_t index = 0; index < CallStart.size(); ++index) block[index] = CallStart[index];
    return block;
  }();
  static_assert(CallStart.size() <= PieceBlock);
  std::memcpy(out, CallStartBlock.data(), PieceBlock);
}

// Puts the screen break that opens screen ScreenNumber at out and returns
// where it ends. It is the same but for its number, so it is put together
// once and copied as a block.
char* PutScreenBreak(std::uint8_t screenNumber, char* out);

// What follows Literal in every call line: "', " Row "," Column ", "
// AttributeText ");" and the line end. All but Row and Column is the same in
// every line, so it is put together once, and each call line copies it as
// one block and writes its two numbers into it.
class CallLineEnd {
 public:
  explicit CallLineEnd(std::string_view AttributeText);

  // Writes the end of a call line at out and returns where it ends. Row is
  // 1 to 25 and Column 1 to 81: always two characters.
  char* PutAt(char* out, std::uint8_t row, std::uint8_t column) const {
    return FitsInBlock() ? PutBlockAt(out, row, column) : PutPiecesAt(out, row, column);
  }

  // Whether it is written as one block of 32 bytes: always, but for an
  // AttributeText longer than 18 characters.
  bool FitsInBlock() const { return size_ <= Block; }
  char* PutBlockAt(char* out, std::uint8_t row, std::uint8_t column) const {
    std::memcpy(out, block_.data(), Block);
    std::memcpy(out + RowAt, &TwoCharacterNumbers[2 * row], 2);
    std::memcpy(out + ColumnAt, &TwoCharacterNumbers[2 * column], 2);
    return out + size_;
  }

 private:
  static constexpr std::size_t Block = 2 * PieceBlock;
  static constexpr std::size_t RowAt = CallAfterLiteral.size();
  static constexpr std::size_t ColumnAt = RowAt + 2 + CallAfterRow.size();

  // Every value below 100 as two characters, right-aligned: " 0" to "99".
  static constexpr std::array<char, 200> TwoCharacterNumbers = [] {
    std::array<char, 200> numbers{};
    for (std::size_t value = 0; value < 100; ++value) {
      numbers[2 * value] = value < 10 ? ' ' : static_cast<char>('0' + value / 10);
      numbers[2 * value + 1] = static_cast<char>('0' + value % 10);
    }
    return numbers;
  }();

  // Writes the pieces one by one: how the block is made, and how an
  // AttributeText too long for it is written, which no user types but the
  // interface allows.
  char* PutPiecesAt(char* out, std::uint8_t row, std::uint8_t column) const;

  std::string_view attributeText_;
  std::array<char, Block> block_{};  // the whole end, "00" standing for Row and Column
  std::size_t size_ = 0;
};

// The header lines of the generated program, and its trailer lines.
void AppendHeader(std::string_view BaseName, OutputBuffer& output);
void AppendTrailer(OutputBuffer& output);

// The header up to its main block, for procedures to follow.
void AppendDeclarations(std::string_view BaseName, OutputBuffer& output);

// A text program's groups of screens: the end of a procedure, the start of
// a group's procedure, and the main block, up to the trailer, that calls
// the groups.
void AppendScreenProcedureEnd(OutputBuffer& output);
void AppendScreenGroupStart(std::size_t group, OutputBuffer& output);
void AppendScreenGroupsMainBlock(std::size_t groups, OutputBuffer& output);

// The same pieces for a colour screen, after the header up to its main
// block: a screen's constant up to its rows (the first after the
// constants' heading, which speaks of colours of their own when the
// program has any), the same for its colours of their own, the rest of
// the header, the screen break with the colour clear line, and the line
// that draws a screen, with its own colours or without. Screens are
// numbered from 1 on, without wrapping.
void AppendColourScreenStart(std::size_t screen, bool ownColours, OutputBuffer& output);
void AppendDirectColourScreenStart(std::size_t screen, OutputBuffer& output);
void AppendColourMainBlockStart(bool iceColors, const std::optional<Palette>& palette,
                                OutputBuffer& output);
// The lines of the main block that set how a colour screen's attributes
// show: its own sixteen colours, then its iCE colours, each when it has
// them.
void AppendColourSettings(bool iceColors, const std::optional<Palette>& palette,
                          OutputBuffer& output);
void AppendColourScreenBreak(std::uint8_t screenNumber, OutputBuffer& output);
void AppendColourScreenCall(std::size_t screen, bool ownColours, OutputBuffer& output);
