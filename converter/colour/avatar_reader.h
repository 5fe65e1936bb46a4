// Draws an Avatar/0 screen (.AVT), as an Avatar terminal showed what a
// board sent it: code page 437 text with the line ends, tabs and last
// column of ANSI art, and codes of control bytes with arguments of one
// byte each in place of escape sequences. Ctrl-L clears the screen, Ctrl-Y
// repeats a character, Ctrl-V and 01h to 08h set the attribute, turn blink
// on, move the cursor, clear to the row's end and move to a place. Ctrl-V
// and any other byte is a code of a later Avatar, and is skipped.
#pragma once

#include <string_view>

#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"
#include "converter/colour/text_art_reader.h"

class AvatarReader : public TextArtReader {
 public:
  AvatarReader(Canvas& canvas, const SauceLayout& layout);

  void Report(ArtFindings& findings) const override;

 private:
  void Code(std::string_view code) override;
  // Ctrl-V, a command byte and its arguments.
  void Command(std::string_view code);

  bool otherCodeSeen_ = false;
};

// Whether the block's text up to its first 1Ah holds an Avatar attribute,
// Ctrl-V, 01h and its byte: the format's sign in the first block read.
bool HoldsAvatarAttributes(std::string_view block);
