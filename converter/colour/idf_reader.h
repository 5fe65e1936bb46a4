// Draws an iCE Draw screen on a canvas: a header (04h and 1.4, the art's
// corners), the cells of a screen dump as wide as the header says, plain
// or in runs of one cell, then the file's font and its sixteen colours of
// six bits a primary at the very end. Its attributes always have sixteen
// backgrounds: bit 7 is a bright background. Bytes may come in chunks of
// any size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "converter/colour/bin_reader.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"
#include "converter/colour/gathered_block.h"

class IdfReader : public ColourReader {
 public:
  // The art's length says where the cells end and the font begins; where
  // it is not known, as from a pipe, the last bytes are held back until
  // the end shows which they are. The format has no SAUCE kind: the rest
  // of the layout is not read.
  IdfReader(Canvas& canvas, const SauceLayout& layout);

  void Read(std::string_view bytes) override;
  // When the file is no iCE Draw screen.
  bool Over() const override { return !identity_; }
  void Finish() override;
  void Report(ArtFindings& findings) const override;

  static constexpr std::size_t HeaderSize = 12;
  // The font and the palette after the cells.
  static constexpr std::size_t FontSize = 256 * 16;
  static constexpr std::size_t TrailerSize = FontSize + 16 * 3;

 private:
  void ReadHeader(std::string_view& bytes);
  void ReadCells(std::string_view bytes);

  Canvas& canvas_;
  std::optional<std::uint64_t> artSize_;
  GatheredBlock<HeaderSize> header_;
  // Whether the bytes so far agree with the identity.
  bool identity_ = true;
  std::optional<BinReader> cells_;
  // The cell bytes still to come where the art's length is known.
  std::optional<std::uint64_t> cellBytesLeft_;
  // The font and the palette, or the bytes that may yet be them.
  std::string trailer_;

  // A cell's two bytes, or a run's six: 1 and 0, the run's length in two
  // bytes, low first, its character and its attribute.
  std::array<std::uint8_t, 6> code_{};
  std::size_t codeBytes_ = 0;
};

// Whether the block begins with an iCE Draw screen's identity, 04h and 1.4
// or 1.3: the format's sign in the first block read.
bool BeginsAsIdf(std::string_view block);
