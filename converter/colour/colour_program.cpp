#include "converter/colour/colour_program.h"

#include <cstdint>

#include "converter/pascal/pascal_string.h"
#include "converter/pascal/screen_layout.h"
#include "pc/control_codes.h"

namespace {

// A blank on black shows as the cleared screen does, whatever its
// foreground: such a cell need not be drawn. Code page 437 has three blank
// glyphs.
bool IsBlankOnBlack(Cell cell, bool iceColors) {
  const bool blankGlyph = cell.Character == ' ' || cell.Character == 0x00 || cell.Character == 0xff;
  const std::uint8_t backgroundBits = iceColors ? 0xf0 : 0x70;
  return blankGlyph && (cell.Attribute & backgroundBits) == 0;
}

// A blank on black may also go inside a run of another attribute on black:
// it looks the same in it, and the run needs no second fastwrite.
bool JoinsRun(Cell cell, std::uint8_t runAttribute, bool iceColors) {
  if (cell.Attribute == runAttribute) return true;
  return IsBlankOnBlack(cell, iceColors) && IsBlankOnBlack(Cell{' ', runAttribute}, iceColors);
}

// Bytes that a Pascal string literal cannot hold as they are: the control
// codes (a compiler reads 1Ah as the end of the file, a line end breaks the
// literal) and DEL. They are written as #nn instead; the quote is doubled.
// Bytes 80h to FFh stand as they are, and the compiler keeps them as bytes.
bool NeedsCharacterCode(std::uint8_t character) {
  return character < 0x20 || character == static_cast<std::uint8_t>(Delete);
}

// The characters of cells as a Pascal string expression; '' for none.
void AppendStringExpression(const std::string& characters, OutputBuffer& output) {
  if (characters.empty()) {
    output += "''";
    return;
  }
  PascalString expression(output);
  for (const char byte : characters) {
    const auto character = static_cast<std::uint8_t>(byte);
    if (NeedsCharacterCode(character)) {
      expression.Code(character);
    } else {
      expression.Character(byte);
    }
  }
}

}  // namespace

// A run ends at its last cell that is not a blank on black: those after it
// are left out like any others.
void RowCells(const Canvas& canvas, std::size_t row, bool iceColors, std::string& characters,
              std::string& colours) {
  static constexpr char HexDigits[] = "0123456789ABCDEF";
  characters.clear();
  colours.clear();
  if (row >= canvas.Height()) return;
  std::size_t column = 0;
  while (column < Canvas::Columns) {
    const Cell first = canvas.At(row, column);
    if (IsBlankOnBlack(first, iceColors)) {
      ++column;
      continue;
    }
    std::size_t end = column + 1;
    for (std::size_t next = end; next < Canvas::Columns; ++next) {
      const Cell cell = canvas.At(row, next);
      if (!JoinsRun(cell, first.Attribute, iceColors)) break;
      if (!IsBlankOnBlack(cell, iceColors)) end = next + 1;
    }
    for (std::size_t skipped = characters.size(); skipped < column; ++skipped) {
      characters += static_cast<char>(canvas.At(row, skipped).Character);
      colours += NotDrawnColour;
    }
    for (; column < end; ++column) {
      characters += static_cast<char>(canvas.At(row, column).Character);
      colours += HexDigits[first.Attribute >> 4];
      colours += HexDigits[first.Attribute & 0x0f];
    }
  }
}

std::size_t ScreensOf(const Canvas& canvas) {
  return (canvas.Height() + ScreenRows - 1) / ScreenRows;
}

void StartColourProgram(std::string_view BaseName, OutputBuffer& output) {
  AppendDeclarations(BaseName, output);
}

void AppendColourScreen(const Canvas& canvas, std::size_t screen, OutputBuffer& output) {
  const bool iceColors = canvas.IceColors();
  AppendColourScreenStart(screen + 1, output);
  std::string characters;
  std::string colours;
  for (std::size_t row = 0; row < ScreenRows; ++row) {
    RowCells(canvas, screen * ScreenRows + row, iceColors, characters, colours);
    AppendColourRow(characters, colours, row + 1 == ScreenRows, output);
  }
  output += LineEnd;
}

void AppendColourRow(const std::string& characters, std::string_view colours, bool lastRow,
                     OutputBuffer& output) {
  output += ColourRowText;
  AppendStringExpression(characters, output);
  output += ColourRowColours;
  output += colours;
  output += lastRow ? ColourScreenEnd : ColourRowEnd;
  output += LineEnd;
}

// Screen numbers in the comments wrap after 255, as a text screen's do;
// the screens' constants are numbered on.
void FinishColourProgram(const Canvas& canvas, OutputBuffer& output) {
  const std::size_t screens = ScreensOf(canvas);
  AppendColourMainBlockStart(canvas.IceColors(), canvas.OwnPalette(), output);
  for (std::size_t screen = 0; screen < screens; ++screen) {
    if (screen > 0) AppendColourScreenBreak(static_cast<std::uint8_t>(screen + 1), output);
    AppendColourScreenCall(screen + 1, output);
  }
  AppendTrailer(output);
}
