#include "converter/colour/bin_reader.h"

#include <algorithm>

BinReader::BinReader(Canvas& canvas, const SauceLayout& layout) : BinReader(canvas, layout.Width) {
  canvas.SetIceColors(layout.IceColors);
}

BinReader::BinReader(Canvas& canvas, std::uint32_t width)
    : canvas_(canvas), width_(width == 0 ? Canvas::Columns : width) {}

void BinReader::Read(std::string_view bytes) {
  for (const char byte : bytes) {
    if (!halfCell_) {
      character_ = static_cast<std::uint8_t>(byte);
      halfCell_ = true;
      continue;
    }
    halfCell_ = false;
    Put(Cell{character_, static_cast<std::uint8_t>(byte)});
  }
}

void BinReader::Put(Cell cell) {
  canvas_.Put(row_, column_, cell);
  ++cells_;
  if (++column_ == width_) {
    column_ = 0;
    ++row_;
  }
}

void BinReader::Put(Cell cell, std::uint32_t count) {
  cells_ += count;
  while (count > 0) {
    if (row_ >= Canvas::HeightLimit) {
      // The canvas is told of the last row the run reaches, once.
      const std::uint64_t end = std::uint64_t{column_} + count;
      canvas_.Put(row_ + (end - 1) / width_, 0, cell);
      row_ += end / width_;
      column_ = static_cast<std::uint32_t>(end % width_);
      return;
    }
    const std::uint32_t inRow = std::min(count, width_ - column_);
    const std::uint32_t shown =
        column_ < Canvas::Columns
            ? std::min(inRow, static_cast<std::uint32_t>(Canvas::Columns) - column_)
            : 0;
    for (std::uint32_t cellInRow = 0; cellInRow < shown; ++cellInRow) {
      canvas_.Put(row_, column_ + cellInRow, cell);
    }
    // The canvas notes once that the row goes on past its last column.
    if (shown < inRow) canvas_.Put(row_, Canvas::Columns, cell);
    count -= inRow;
    column_ += inRow;
    if (column_ == width_) {
      column_ = 0;
      ++row_;
    }
  }
}

void BinReader::Report(ArtFindings& findings) const {
  if (width_ > Canvas::Columns) findings.CutWidth = width_;
  // Past the program's last column, the rest of the row is cut anyway.
  const std::uint32_t shownColumns = std::min<std::uint32_t>(width_, Canvas::Columns);
  if (LastRowIncomplete() && column_ < shownColumns) {
    findings.IncompleteLastRow = true;
    findings.LastRowCells = column_;
    findings.CharacterAlone = halfCell_;
  }
}
