// Draws a binary screen dump on a canvas: a character byte and an
// attribute byte for each cell, row after row, Width cells a row. Bytes
// may come in chunks of any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/canvas.h"

class BinReader {
 public:
  // Width is the dump's own, where its rows end, narrower or wider than 80
  // columns; a width of 0 is taken as 80 columns. Cells past column 80 are
  // not drawn.
  BinReader(Canvas& canvas, std::uint16_t width);

  void Read(std::string_view bytes);

  // Whether the bytes ended inside a row: the rest of it stays blank, and
  // a character without its attribute is not drawn.
  bool LastRowIncomplete() const { return column_ != 0 || halfCell_; }
  // The whole cells of that row, and whether a character without its
  // attribute follows them.
  std::uint32_t LastRowCells() const { return column_; }
  bool EndsInACharacterAlone() const { return halfCell_; }

 private:
  Canvas& canvas_;
  std::uint16_t width_;
  std::uint64_t row_ = 0;
  std::uint32_t column_ = 0;
  bool halfCell_ = false;
  std::uint8_t character_ = 0;
};
