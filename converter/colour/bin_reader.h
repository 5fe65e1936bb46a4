// Draws a binary screen dump on a canvas: a character byte and an
// attribute byte for each cell, row after row, as many cells a row as the
// SAUCE record says (80 without one). Bytes may come in chunks of any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"

class BinReader : public ColourReader {
 public:
  // Cells past column 80 are not drawn.
  BinReader(Canvas& canvas, const SauceLayout& layout);
  // Width is the dump's own, where its rows end, narrower or wider than 80
  // columns; a width of 0 is taken as 80 columns: the reader of the cells
  // of any format that keeps them as a dump does.
  BinReader(Canvas& canvas, std::uint32_t width);

  void Read(std::string_view bytes) override;
  bool Over() const override { return false; }
  void Report(ArtFindings& findings) const override;

  // Whether the bytes ended inside a row: the rest of it stays blank, and
  // a character without its attribute is not drawn.
  bool LastRowIncomplete() const { return column_ != 0 || halfCell_; }
  // The whole cells of that row, and whether a character without its
  // attribute follows them.
  std::uint32_t LastRowCells() const { return column_; }
  bool EndsInACharacterAlone() const { return halfCell_; }
  // The cells drawn.
  std::uint64_t Cells() const { return cells_; }
  std::uint32_t Width() const { return width_; }

  // Draws one whole cell, as Read draws a character byte and its
  // attribute byte.
  void Put(Cell cell);
  // Draws count cells alike, a run of a format that keeps them so. The
  // cells past column 80 or below the canvas's last row are counted, not
  // drawn one by one, so a run costs no more than the cells it shows.
  void Put(Cell cell, std::uint32_t count);

 private:
  Canvas& canvas_;
  std::uint32_t width_;
  std::uint64_t row_ = 0;
  std::uint32_t column_ = 0;
  std::uint64_t cells_ = 0;
  bool halfCell_ = false;
  std::uint8_t character_ = 0;
};
