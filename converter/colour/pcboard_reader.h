// Draws a PCBoard screen on a canvas, as a board showed its display file:
// code page 437 text with @X codes (a background and a foreground colour
// as hexadecimal digits) and @CLS@, which clears the screen. A board's
// other @...@ codes, its macros, are drawn as the text they are, and so is
// an @ that starts no code. Line ends, tabs and the last column are those
// of ANSI art. Bytes may come in chunks of any size; the reader holds back
// the few bytes of a code cut between two chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/base/bounded_text.h"
#include "converter/colour/art_cursor.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"

class PcboardReader : public ColourReader {
 public:
  // The SAUCE record's width goes to the cursor, which wraps a line as
  // ArtCursor says; its iCE colours are the canvas's.
  PcboardReader(Canvas& canvas, const SauceLayout& layout);

  // Draws the bytes; after the end-of-text byte (1Ah) nothing more is.
  void Read(std::string_view bytes) override;
  bool Over() const override { return over_; }
  void Finish() override;
  void Report(ArtFindings& findings) const override;

  // The longest code held back: an @, a macro's name, the closing @.
  static constexpr std::size_t LongestCode = 24;

 private:
  void ReadByte(std::uint8_t byte);
  void ReadInCode(std::uint8_t byte);
  // Draws the held bytes as text from the first one on.
  void DrawHeld(std::size_t from);

  Canvas& canvas_;
  ArtCursor cursor_;
  std::uint16_t sauceWidth_;
  bool over_ = false;
  // The code being read, from its @ on.
  BoundedText<LongestCode> held_;
  bool macroSeen_ = false;
};

// Whether the block's text up to its first 1Ah holds a PCBoard colour
// code, @X and two hexadecimal digits: the format's sign in the first block
// read.
bool HoldsPcboardColourCodes(std::string_view block);
