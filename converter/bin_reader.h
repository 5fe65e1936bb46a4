// Draws a binary screen dump on a canvas: a character byte and an
// attribute byte for each cell, row after row, as many cells a row as the
// SAUCE record says (80 without one). Bytes may come in chunks of any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/canvas.h"
#include "converter/colour_reader.h"

class BinReader : public ColourReader {
 public:
  // Cells past column 80 are not drawn.
  BinReader(Canvas& canvas, const SauceLayout& layout);
  // Rows of width cells, 0 taken as 80: the reader of the cells of any
  // format that keeps them as a dump does.
  BinReader(Canvas& canvas, std::uint16_t width);

  void Read(std::string_view bytes) override;
  bool Over() const override { return false; }
  void Report(ArtFindings& findings) const override;

  // Whether the bytes ended inside a row: the rest of it stays blank, and
  // a character without its attribute is not drawn.
  bool LastRowIncomplete() const { return column_ != 0 || halfCell_; }
  // The cells drawn, and whether a character waits for its attribute.
  std::uint64_t Cells() const { return cells_; }
  bool HalfCell() const { return halfCell_; }
  std::uint16_t Width() const { return width_; }

  // Draws one whole cell, as Read draws a character byte and its
  // attribute byte.
  void Put(Cell cell);

 private:
  Canvas& canvas_;
  std::uint16_t width_;
  std::uint64_t row_ = 0;
  std::uint16_t column_ = 0;
  std::uint64_t cells_ = 0;
  bool halfCell_ = false;
  std::uint8_t character_ = 0;
};
