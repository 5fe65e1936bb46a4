// The picture a colour screen file draws: 80 columns of cells, each a code
// page 437 byte and a video attribute, and 24-bit colours of its own where
// the art gives them, as many rows as the file reaches, up to a limit, and
// how its attributes show: whether bit 7 is a bright background, and in
// which sixteen colours. Rows past the limit are counted, not kept, so the
// memory is two bytes a cell and twelve a row of the rows ever drawn, and
// eight bytes a cell more of the rows that ever held colours of their own.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "converter/base/palette.h"
#include "pc/screen_size.h"

struct Cell {
  std::uint8_t Character = ' ';
  std::uint8_t Attribute = 7;

  friend bool operator==(const Cell&, const Cell&) = default;
};
static_assert(sizeof(Cell) == 2);

// A cell's colours beyond the sixteen of its attribute, which holds the
// nearest of them for a terminal without 24-bit colour; none where the
// attribute's colour is the cell's.
struct CellColours {
  std::optional<Rgb> Foreground = std::nullopt;
  std::optional<Rgb> Background = std::nullopt;

  bool Any() const { return Foreground || Background; }
  friend bool operator==(const CellColours&, const CellColours&) = default;
};
static_assert(sizeof(CellColours) == 8);

class Canvas {
 public:
  static constexpr std::size_t Columns = ScreenColumns;
  // 4000 screens of 25 rows, 16 MB of cells, and 64 MB more where every
  // cell has colours of its own: far more than any art a PC showed. Free
  // Pascal takes the program of so many screens in a few seconds, whatever
  // the art (bench/README.md, "What fpc takes"); the limit is what velk's
  // memory for the cells should be.
  static constexpr std::uint64_t HeightLimit = 100000;

  // The rows that hold anything: up to the last row a cell was put on.
  std::size_t Height() const { return height_; }
  Cell At(std::size_t row, std::size_t column) const {
    return rowClears_[row] == clears_ ? cells_[row * Columns + column] : Cell{};
  }
  CellColours ColoursAt(std::size_t row, std::size_t column) const {
    if (rowClears_[row] != clears_ || colourRowOf_[row] == NoColourRow) return {};
    return colourRows_[colourRowOf_[row]][column];
  }
  // Whether a cell of the row, or of the canvas, has colours of its own.
  bool HasOwnColours(std::size_t row) const {
    if (rowClears_[row] != clears_ || colourRowOf_[row] == NoColourRow) return false;
    const auto& colours = colourRows_[colourRowOf_[row]];
    return std::any_of(colours.begin(), colours.end(), [](CellColours cell) { return cell.Any(); });
  }
  bool HasOwnColours() const {
    for (std::size_t row = 0; row < height_; ++row) {
      if (HasOwnColours(row)) return true;
    }
    return false;
  }

  // Puts a cell at row and column, both counted from 0, with its colours of
  // its own if it has any. A column past the last is no cell of the canvas
  // and is ignored, but noted; a row past the limit is counted among the
  // dropped ones.
  void Put(std::uint64_t row, std::size_t column, Cell cell, CellColours colours = {}) {
    if (column >= Columns) {
      droppedColumns_ = true;
      return;
    }
    if (row >= HeightLimit) {
      if (row - HeightLimit + 1 > droppedRows_) droppedRows_ = row - HeightLimit + 1;
      return;
    }
    if (row >= rowClears_.size()) {
      rowClears_.resize(row + 1, 0);
      colourRowOf_.resize(row + 1, NoColourRow);
      cells_.resize((row + 1) * Columns);
    }
    if (rowClears_[row] != clears_) {
      std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(row * Columns), Columns, Cell{});
      if (colourRowOf_[row] != NoColourRow) colourRows_[colourRowOf_[row]].fill({});
      rowClears_[row] = clears_;
    }
    if (row >= height_) height_ = row + 1;
    cells_[row * Columns + column] = cell;
    // Art in sixteen colours never pays for a row of colours.
    if (colours.Any() && colourRowOf_[row] == NoColourRow) {
      colourRowOf_[row] = static_cast<std::uint32_t>(colourRows_.size());
      colourRows_.emplace_back();
    }
    if (colourRowOf_[row] != NoColourRow) colourRows_[colourRowOf_[row]][column] = colours;
  }

  // Forgets every row, as if nothing had been drawn; how the attributes
  // show stays as it is. The memory stays, and a row is made blank again
  // only when something is next put on it: art that clears the screen
  // after drawing far down would otherwise pay for all those rows again at
  // every clear.
  void Clear() {
    ++clears_;
    height_ = 0;
    droppedRows_ = 0;
    droppedColumns_ = false;
  }

  // How many rows past the limit something was drawn on: 0 if none.
  std::uint64_t DroppedRows() const { return droppedRows_; }
  // Whether anything was put past the last column.
  bool DroppedColumns() const { return droppedColumns_; }

  // Bit 7 of an attribute is a bright background, not blink: the art
  // scene's "iCE colours".
  bool IceColors() const { return iceColors_; }
  void SetIceColors(bool iceColors) { iceColors_ = iceColors; }

  // The file's own sixteen colours; none when it draws in the VGA's.
  const std::optional<Palette>& OwnPalette() const { return palette_; }
  void SetPalette(const Palette& palette) { palette_ = palette; }

 private:
  static constexpr std::uint32_t NoColourRow = UINT32_MAX;

  std::vector<Cell> cells_;
  // The cells' own colours of each row that ever held any: the row's place
  // among colourRows_, kept through a clear.
  std::vector<std::uint32_t> colourRowOf_;
  std::vector<std::array<CellColours, Columns>> colourRows_;
  // The clears before the last put on each row: a row put on before the
  // last clear holds nothing.
  std::vector<std::uint64_t> rowClears_;
  std::uint64_t clears_ = 0;
  std::size_t height_ = 0;
  std::uint64_t droppedRows_ = 0;
  bool iceColors_ = false;
  std::optional<Palette> palette_;
  bool droppedColumns_ = false;
};
