// Where character art draws its next character, and what the PC's control
// codes do to that place: the part that ANSI art and a PCBoard screen
// share, so that both take line ends, tabs and the last column alike.
#pragma once

#include <cstdint>

#include "converter/canvas.h"

class ArtCursor {
 public:
  // Width is the art's own: a line wraps there, and whatever lies past
  // column 80 is not drawn. Art narrower than 80 columns wraps at 80.
  ArtCursor(Canvas& canvas, std::uint16_t width);

  // Acts on a control code that moves the cursor or draws nothing (CR, LF,
  // BS, TAB, BEL) and says whether the byte was one.
  bool Control(std::uint8_t byte);
  // Draws the character in the attribute; a character in the last column
  // sends the cursor to the next row at once.
  void Draw(std::uint8_t character);

  std::uint16_t Width() const { return width_; }

  std::uint64_t Row = 0;
  std::uint16_t Column = 0;
  std::uint8_t Attribute = 7;

 private:
  Canvas& canvas_;
  std::uint16_t width_;
};
