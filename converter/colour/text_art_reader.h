// What the readers of art whose codes are text (ANSI art, a PCBoard screen)
// share: the tokenizer that finds their codes, the cursor that draws the
// text between them with the PC's line ends, tabs and last column, and the
// SAUCE record's width and iCE colours. Each reader adds the actions its
// own codes take.
#pragma once

#include <cstdint>
#include <string_view>

#include "converter/colour/art_cursor.h"
#include "converter/colour/canvas.h"
#include "converter/colour/code_tokenizer.h"
#include "converter/colour/colour_reader.h"

class TextArtReader : public ColourReader, protected CodeActions {
 public:
  // Draws the bytes; after the end-of-text byte (1Ah) nothing more is.
  void Read(std::string_view bytes) override { tokenizer_.Read(bytes, *this); }
  bool Over() const override { return tokenizer_.Over(); }
  void Finish() override { tokenizer_.Finish(*this); }
  // Art wider than 80 columns by its SAUCE record is cut.
  void Report(ArtFindings& findings) const override;

 protected:
  // The SAUCE record's width goes to the cursor, which wraps a line as
  // ArtCursor says; its iCE colours are the canvas's.
  TextArtReader(Canvas& canvas, const SauceLayout& layout, const TextCodes& codes);

  // The control codes act on the cursor; every other byte is drawn.
  void Text(std::string_view text) override;
  // Clears the canvas and sends the cursor home, in the colours in force.
  void ClearScreen();

  Canvas& canvas_;
  ArtCursor cursor_;

 private:
  std::uint16_t sauceWidth_;
  CodeTokenizer tokenizer_;
};
