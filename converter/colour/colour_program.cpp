#include "converter/colour/colour_program.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "converter/pascal/pascal_string.h"
#include "converter/pascal/screen_layout.h"
#include "pc/control_codes.h"

namespace {

// A blank on black shows as the cleared screen does, whatever its
// foreground: such a cell need not be drawn. Code page 437 has three blank
// glyphs. A background of the cell's own is drawn, however dark.
bool IsBlankOnBlack(Cell cell, const CellColours& colours, bool iceColors) {
  const bool blankGlyph = cell.Character == ' ' || cell.Character == 0x00 || cell.Character == 0xff;
  const std::uint8_t backgroundBits = iceColors ? 0xf0 : 0x70;
  return blankGlyph && (cell.Attribute & backgroundBits) == 0 && !colours.Background;
}

// What a cell is drawn in: its attribute and its colours of its own.
struct Look {
  std::uint8_t Attribute;
  CellColours Colours;
};

// A blank on black may also go inside a run of another look on black: it
// looks the same in it, and the run needs no second fastwrite.
bool JoinsRun(Cell cell, const CellColours& colours, const Look& run, bool iceColors) {
  if (cell.Attribute == run.Attribute && colours == run.Colours) return true;
  return IsBlankOnBlack(cell, colours, iceColors) &&
         IsBlankOnBlack(Cell{' ', run.Attribute}, run.Colours, iceColors);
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

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendHexByte(std::uint8_t value, std::string& text) {
  text += HexDigits[value >> 4];
  text += HexDigits[value & 0x0f];
}

void AppendOwnColour(const std::optional<Rgb>& colour, std::string& text) {
  if (!colour) {
    text += NoDirectColour;
    return;
  }
  for (const std::uint8_t primary : {colour->Red, colour->Green, colour->Blue}) {
    AppendHexByte(primary, text);
  }
}

bool ScreenHasOwnColours(const Canvas& canvas, std::size_t screen) {
  for (std::size_t row = screen * ScreenRows; row < (screen + 1) * ScreenRows; ++row) {
    if (row < canvas.Height() && canvas.HasOwnColours(row)) return true;
  }
  return false;
}

// A row's own colours of one kind, in the parts of tpcrt's cellcolours,
// each ending after its last cell of a colour of its own.
void AppendColourParts(std::string_view colours, OutputBuffer& output) {
  constexpr std::size_t PartLength = DirectColourCellsPerPart * NoDirectColour.size();
  for (std::size_t part = 0; part * PartLength < Canvas::Columns * NoDirectColour.size(); ++part) {
    if (part > 0) output += DirectColourPartBetween;
    std::string_view piece =
        part * PartLength < colours.size() ? colours.substr(part * PartLength, PartLength) : "";
    while (piece.ends_with(NoDirectColour)) piece.remove_suffix(NoDirectColour.size());
    output += piece;
  }
}

}  // namespace

// A run ends at its last cell that is not a blank on black: those after it
// are left out like any others.
void RowCells(const Canvas& canvas, std::size_t row, bool iceColors, RowText& text) {
  text.Characters.clear();
  text.Colours.clear();
  text.Foregrounds.clear();
  text.Backgrounds.clear();
  if (row >= canvas.Height()) return;
  std::size_t column = 0;
  while (column < Canvas::Columns) {
    const Look first{canvas.At(row, column).Attribute, canvas.ColoursAt(row, column)};
    if (IsBlankOnBlack(canvas.At(row, column), first.Colours, iceColors)) {
      ++column;
      continue;
    }
    std::size_t end = column + 1;
    for (std::size_t next = end; next < Canvas::Columns; ++next) {
      const Cell cell = canvas.At(row, next);
      const CellColours colours = canvas.ColoursAt(row, next);
      if (!JoinsRun(cell, colours, first, iceColors)) break;
      if (!IsBlankOnBlack(cell, colours, iceColors)) end = next + 1;
    }
    for (std::size_t skipped = text.Characters.size(); skipped < column; ++skipped) {
      AppendUndrawnCell(canvas.At(row, skipped).Character, text);
    }
    for (; column < end; ++column) {
      AppendDrawnCell(canvas.At(row, column).Character, first.Attribute, first.Colours, text);
    }
  }
}

void AppendDrawnCell(std::uint8_t character, std::uint8_t attribute, const CellColours& colours,
                     RowText& text) {
  text.Characters += static_cast<char>(character);
  AppendHexByte(attribute, text.Colours);
  AppendOwnColour(colours.Foreground, text.Foregrounds);
  AppendOwnColour(colours.Background, text.Backgrounds);
}

void AppendUndrawnCell(std::uint8_t character, RowText& text) {
  text.Characters += static_cast<char>(character);
  text.Colours += NotDrawnColour;
  text.Foregrounds += NoDirectColour;
  text.Backgrounds += NoDirectColour;
}

std::size_t ScreensOf(const Canvas& canvas) {
  return (canvas.Height() + ScreenRows - 1) / ScreenRows;
}

void StartColourProgram(std::string_view BaseName, OutputBuffer& output) {
  AppendDeclarations(BaseName, output);
}

void AppendColourScreen(const Canvas& canvas, std::size_t screen, OutputBuffer& output) {
  AppendColourScreenStart(screen + 1, screen == 0 && canvas.HasOwnColours(), output);
  std::array<RowText, ScreenRows> rows;
  for (std::size_t row = 0; row < ScreenRows; ++row) {
    RowCells(canvas, screen * ScreenRows + row, canvas.IceColors(), rows[row]);
  }
  AppendColourScreenRows(screen + 1, rows, ScreenHasOwnColours(canvas, screen), output);
}

void AppendColourScreenRows(std::size_t screen, std::span<const RowText, ScreenRows> rows,
                            bool ownColours, OutputBuffer& output) {
  for (std::size_t row = 0; row < ScreenRows; ++row) {
    output += ColourRowText;
    AppendStringExpression(rows[row].Characters, output);
    output += ColourRowColours;
    output += rows[row].Colours;
    output += row + 1 < ScreenRows ? ColourRowEnd : ColourScreenEnd;
    output += LineEnd;
  }
  output += LineEnd;
  if (!ownColours) return;
  AppendDirectColourScreenStart(screen, output);
  for (std::size_t row = 0; row < ScreenRows; ++row) {
    output += DirectColourRowForegrounds;
    AppendColourParts(rows[row].Foregrounds, output);
    output += DirectColourRowBackgrounds;
    AppendColourParts(rows[row].Backgrounds, output);
    output += row + 1 < ScreenRows ? DirectColourRowEnd : DirectColourScreenEnd;
    output += LineEnd;
  }
  output += LineEnd;
}

// Screen numbers in the comments wrap after 255, as a text screen's do;
// the screens' constants are numbered on.
void FinishColourProgram(const Canvas& canvas, OutputBuffer& output) {
  const std::size_t screens = ScreensOf(canvas);
  AppendColourMainBlockStart(canvas.IceColors(), canvas.OwnPalette(), output);
  for (std::size_t screen = 0; screen < screens; ++screen) {
    if (screen > 0) AppendColourScreenBreak(static_cast<std::uint8_t>(screen + 1), output);
    AppendColourScreenCall(screen + 1, ScreenHasOwnColours(canvas, screen), output);
  }
  AppendTrailer(output);
}
