// Draws a board's screen with pipe codes, as Mystic and the boards after
// it show their menus: ANSI art, read as the ANSI reader reads it, with
// codes of a bar and two digits among its sequences. |00 to |15 are the
// sixteen foreground colours, |16 to |23 the eight backgrounds, |24 to |31
// the eight bright backgrounds of iCE colours, which they turn on. A
// board's other codes, a bar and two capital letters or digits (|UN, |CL,
// |32), are drawn as the text they are, and so is a bar that starts no
// code.
#pragma once

#include <string_view>

#include "converter/colour/ansi_reader.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"

class PipeReader : public AnsiReader {
 public:
  PipeReader(Canvas& canvas, const SauceLayout& layout);

  void Report(ArtFindings& findings) const override;

 private:
  // A colour code acts as the ANSI sequence a board sends for it; any
  // other is drawn as text.
  void Code(std::string_view code) override;

  bool otherCodeSeen_ = false;
};

// Whether the block's text up to its first 1Ah holds a pipe colour code,
// a bar and two digits from 00 to 31: the format's sign in the first block
// read.
bool HoldsPipeColourCodes(std::string_view block);
