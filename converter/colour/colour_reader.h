// What every colour screen format's reader is: bytes in, cells on a canvas.
// A reader is told what the file's SAUCE record says, when the record is of
// its format's kind, and the art's length where it is known; it sets how
// the canvas's attributes show (iCE colours, a palette of the file's own),
// and it says what it met that the program cannot show as the file meant.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "converter/colour/canvas.h"

// How to read the art: what a SAUCE record of the format's kind says about
// it (nothing without one), and how long it is.
struct SauceLayout {
  // Columns, 0 when the record gives none.
  std::uint16_t Width = 0;
  // Blink is a bright background.
  bool IceColors = false;
  // The art's bytes: the file's, up to its SAUCE record and the 1Ah before
  // it. A format that keeps data after its cells (a palette, a font) finds
  // it from here. Unknown for a file that is read as it comes, as a pipe.
  std::optional<std::uint64_t> ArtSize = std::nullopt;
};

// What the program shows other than the file meant, or leaves out. Each
// finding is a warning after the conversion.
struct ArtFindings {
  // The art's width when it was wider than 80 columns and the art reached
  // past column 80, where it was cut; else 0.
  std::uint32_t CutWidth = 0;
  // That width came from the file's own header, not its SAUCE record.
  bool WidthInHeader = false;
  // A screen dump whose last row ends before the program's last column:
  // the program shows its LastRowCells whole cells and the rest of the row
  // blank, and leaves out a character without its attribute after them.
  bool IncompleteLastRow = false;
  std::uint32_t LastRowCells = 0;
  bool CharacterAlone = false;
  // The rows past the canvas's height limit, which are not drawn.
  std::uint64_t DroppedRows = 0;
  // The file brings its own sixteen colours, which need a 24-bit terminal.
  bool OwnPalette = false;
  // The art draws in colours beyond the sixteen, which need one too;
  // elsewhere the program shows the nearest of the sixteen.
  bool OwnColours = false;
  // The file brings a font of its own; the program draws code page 437's
  // glyphs. With SecondFont, attribute bit 3 picks a second font of 256
  // more glyphs, drawn as the glyph of the byte too.
  bool OwnFont = false;
  bool SecondFont = false;
  // Codes the format knows but the program cannot act on, drawn as text,
  // or skipped where they are no text.
  bool CodesLeftAsText = false;
  bool CodesSkipped = false;
  // The file does not begin with the header its format has, so nothing
  // is drawn.
  bool NoHeader = false;
  // The file ends inside the palette or font its header announces, before
  // any cell, so nothing is drawn.
  bool EndsBeforeItsCells = false;
  // The art ends inside one of its format's codes (a run of cells, a
  // colour), which draws nothing.
  bool EndsInsideACode = false;
  // The file ends where its cells would begin, so nothing is drawn.
  bool NoCells = false;
  // The file ends inside a run of cells, whose RunCellsLeft cells are not
  // drawn.
  bool EndsInsideARun = false;
  std::uint32_t RunCellsLeft = 0;
};

class ColourReader {
 public:
  virtual ~ColourReader() = default;

  // Draws the bytes, which may come in chunks of any size.
  virtual void Read(std::string_view bytes) = 0;
  // Whether the art has ended, so that no byte more is read.
  virtual bool Over() const = 0;
  // Draws what the reader holds back once the bytes have ended.
  virtual void Finish() {}
  // Adds what the reader met to findings, after the last byte.
  virtual void Report(ArtFindings& findings) const = 0;
};

// How the table of formats makes a reader of each: every reader is made
// from the canvas it draws on and the SAUCE record's layout.
using MakeColourReader = std::unique_ptr<ColourReader> (*)(Canvas&, const SauceLayout&);

template <typename Reader>
std::unique_ptr<ColourReader> MakeReaderOf(Canvas& canvas, const SauceLayout& layout) {
  return std::make_unique<Reader>(canvas, layout);
}
