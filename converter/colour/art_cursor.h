// Where character art draws its next character, and what the PC's control
// codes do to that place: the part that ANSI art and a PCBoard screen
// share, so that both take line ends, tabs and the last column alike. One
// rule is the art's editors' and not the PC's: a line feed also returns to
// column 1, as every editor and viewer of art draws it, since art kept
// with LF line ends would otherwise come out as a staircase that nobody
// ever saw.
#pragma once

#include <cstdint>

#include "converter/colour/canvas.h"

class ArtCursor {
 public:
  // Width is the art's own, where its editor wrapped its lines: a line
  // wraps there, narrower or wider than 80 columns, and whatever lies past
  // column 80 is not drawn. A width of 0 is taken as 80 columns.
  ArtCursor(Canvas& canvas, std::uint16_t width);

  // Acts on a control code that moves the cursor or draws nothing (CR, LF,
  // BS, TAB, BEL) and says whether the byte was one. A tab that reaches or
  // passes the art's width stops in its last column, as a move does: the
  // line's own end then starts the next row, not an empty one.
  bool Control(std::uint8_t byte);
  // Draws the character in the attribute and the colours of its own; a
  // character in the last column sends the cursor to the next row at once.
  void Draw(std::uint8_t character);

  std::uint16_t Width() const { return width_; }

  // Wide enough for a step past the widest art a SAUCE record gives.
  std::uint64_t Row = 0;
  std::uint32_t Column = 0;
  std::uint8_t Attribute = 7;
  CellColours Colours;

 private:
  Canvas& canvas_;
  std::uint16_t width_;
};
