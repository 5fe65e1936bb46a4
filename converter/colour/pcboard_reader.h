// Draws a PCBoard screen on a canvas, as a board showed its display file:
// code page 437 text with @X codes (a background and a foreground colour
// as hexadecimal digits) and @CLS@, which clears the screen. A board's
// other @...@ codes, its macros, are drawn as the text they are, and so is
// an @ that starts no code. Line ends, tabs and the last column are those
// of ANSI art. Bytes may come in chunks of any size; the tokenizer holds
// back the few bytes of a code cut between two chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"
#include "converter/colour/text_art_reader.h"

class PcboardReader : public TextArtReader {
 public:
  PcboardReader(Canvas& canvas, const SauceLayout& layout);

  void Report(ArtFindings& findings) const override;

  // The longest code held back: an @, a macro's name, the closing @.
  static constexpr std::size_t LongestCode = 24;

 private:
  // @X and its two digits, @CLS@, or a macro, which is drawn as text.
  void Code(std::string_view code) override;

  bool macroSeen_ = false;
};

// Whether the block's text up to its first 1Ah holds a PCBoard colour
// code, @X and two hexadecimal digits: the format's sign in the first block
// read.
bool HoldsPcboardColourCodes(std::string_view block);
