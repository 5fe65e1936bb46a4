// Draws a TundraDraw screen on a canvas: 18h and TUNDRA24, then bytes that
// are each a character, drawn in the colours in force with the cursor
// moving on, or the first of a code: 1 and a row and a column of four
// bytes each, high first, move the cursor there; 2 or 4, a character and a
// colour of four bytes (red, green and blue in the low three) set the
// foreground or the background and draw the character; 6, a character and
// both colours set both. Every colour is one of 24 bits, which a cell
// keeps beside the nearest of the sixteen in its attribute. Bytes may come
// in chunks of any size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/base/palette.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"
#include "converter/colour/gathered_block.h"

class TndReader : public ColourReader {
 public:
  // The art is as wide as its SAUCE record says, 80 columns without one;
  // its backgrounds are always sixteen, whatever the record's flags.
  TndReader(Canvas& canvas, const SauceLayout& layout);

  void Read(std::string_view bytes) override;
  // When the file is no TundraDraw screen.
  bool Over() const override { return !identity_; }
  void Report(ArtFindings& findings) const override;

  static constexpr std::size_t HeaderSize = 9;

 private:
  void ReadByte(std::uint8_t byte);
  // Acts on the code whose bytes are all read.
  void Act();
  void Draw(std::uint8_t character);

  Canvas& canvas_;
  std::uint32_t width_;
  GatheredBlock<HeaderSize> header_;
  // Whether the bytes so far agree with the identity.
  bool identity_ = true;

  // The code being read, 0 between codes, and the bytes after its first.
  std::uint8_t code_ = 0;
  std::array<std::uint8_t, 9> operands_{};
  std::size_t operandBytes_ = 0;

  // The colours in force: black on black until a code sets them.
  Rgb foreground_{0, 0, 0};
  Rgb background_{0, 0, 0};
  std::uint64_t row_ = 0;
  std::uint32_t column_ = 0;
};

// Whether the block begins with a TundraDraw screen's identity, 18h and
// TUNDRA24: the format's sign in the first block read.
bool BeginsAsTnd(std::string_view block);
