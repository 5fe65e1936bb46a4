#include "converter/colour/bin_reader.h"

#include <algorithm>

BinReader::BinReader(Canvas& canvas, const SauceLayout& layout) : BinReader(canvas, layout.Width) {
  canvas.SetIceColors(layout.IceColors);
}

BinReader::BinReader(Canvas& canvas, std::uint16_t width)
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
