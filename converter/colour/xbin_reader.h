// Draws an XBIN screen on a canvas: the header (XBIN 1Ah, width, height,
// font height, flags), the palette and font it may bring, then the cells,
// a character byte and an attribute byte each as in a screen dump, plain
// or in runs. Bytes may come in chunks of any size; a header that lies
// draws what the bytes hold and never reads past them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "converter/colour/bin_reader.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"
#include "converter/colour/gathered_block.h"

class XbinReader : public ColourReader {
 public:
  // The header says all the SAUCE record would: the layout is not read.
  XbinReader(Canvas& canvas, const SauceLayout& layout);

  void Read(std::string_view bytes) override;
  // Once the header's rows are drawn, or when the file is no XBIN.
  bool Over() const override { return stage_ == Stage::Over; }
  void Report(ArtFindings& findings) const override;

  static constexpr std::size_t HeaderSize = 11;
  static constexpr std::size_t PaletteSize = 48;

 private:
  enum class Stage : std::uint8_t { Header, OwnPalette, Font, Cells, Over };

  // Each reads what it can of the bytes in its stage, moves to the next
  // stage when its part is done, and says how many bytes it took.
  std::size_t ReadHeader(std::string_view bytes);
  std::size_t ReadPalette(std::string_view bytes);
  std::size_t PassOverFont(std::string_view bytes);
  std::size_t ReadPlainCells(std::string_view bytes);
  std::size_t ReadRuns(std::string_view bytes);

  // The stage after the header, or after the palette.
  void StartFontOrCells();
  void StartCells();
  void ReadRunByte(std::uint8_t byte);
  // Draws the cell and ends the art after its last cell.
  void Put(Cell cell);

  Canvas& canvas_;
  Stage stage_ = Stage::Header;
  GatheredBlock<PaletteSize> block_;  // the header's, then the palette's

  std::uint16_t width_ = 0;
  std::uint16_t height_ = 0;
  std::uint8_t flags_ = 0;
  bool headerRead_ = false;
  std::uint32_t fontLeft_ = 0;

  std::optional<BinReader> cells_;
  std::uint64_t cellsLeft_ = 0;  // 0 for a height of 0: as many as the file holds

  // The run being read: its kind, the cells it has left, and the character
  // or attribute it shares once read.
  std::uint8_t runKind_ = 0;
  std::uint8_t runLeft_ = 0;
  std::optional<std::uint8_t> character_;
  std::optional<std::uint8_t> attribute_;
};

// Whether the block begins with an XBIN screen's identity, XBIN and 1Ah:
// the format's sign in the first block read.
bool BeginsAsXbin(std::string_view block);
