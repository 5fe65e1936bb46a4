// Draws an ArtWorx screen on a canvas: a version byte, the 64 colour
// registers of a VGA (six bits a primary), a font of 256 glyphs of 16
// bytes, then the cells of a screen dump 80 columns wide. Its attributes
// always have sixteen backgrounds: bit 7 is a bright background. Bytes may
// come in chunks of any size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/colour/bin_reader.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"
#include "converter/colour/gathered_block.h"

class AdfReader : public ColourReader {
 public:
  // The format has no SAUCE kind and takes nothing from a record: the
  // layout is not read.
  AdfReader(Canvas& canvas, const SauceLayout& layout);

  void Read(std::string_view bytes) override;
  bool Over() const override { return false; }
  void Report(ArtFindings& findings) const override;

  // The version byte and the registers.
  static constexpr std::size_t HeaderSize = 1 + 64 * 3;
  static constexpr std::uint32_t FontSize = 256 * 16;

 private:
  enum class Stage : std::uint8_t { Header, Font, Cells };

  Canvas& canvas_;
  Stage stage_ = Stage::Header;
  GatheredBlock<HeaderSize> header_;
  std::uint32_t fontLeft_ = FontSize;
  BinReader cells_;
};
