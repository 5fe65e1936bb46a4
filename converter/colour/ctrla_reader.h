// Draws a Synchronet screen, as the board shows its menus and messages:
// ANSI art, read as the ANSI reader reads it, with Ctrl-A codes among its
// sequences, Ctrl-A and one character in upper or lower case. K R G Y B M
// C W are the foreground colours, 0 to 7 the backgrounds in the same
// order, H high intensity, I blink, N normal, L a clear screen and > a
// clear to the row's end. The board's other codes (pauses, delays, the
// date, moves) are skipped, as only a board can act on them.
#pragma once

#include <string_view>

#include "converter/colour/ansi_reader.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"

class CtrlAReader : public AnsiReader {
 public:
  CtrlAReader(Canvas& canvas, const SauceLayout& layout);

  void Report(ArtFindings& findings) const override;

 private:
  // A code velk knows acts as the ANSI sequence the board sends for it;
  // any other is skipped.
  void Code(std::string_view code) override;

  bool otherCodeSeen_ = false;
};

// Whether the block's text up to its first 1Ah holds a Ctrl-A colour code:
// the format's sign in the first block read.
bool HoldsCtrlAColourCodes(std::string_view block);
