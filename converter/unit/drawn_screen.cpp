// A colour screen's canvas cut into the screens a unit draws.
#include "converter/unit/drawn_screen.h"

#include "converter/colour/colour_program.h"

DrawnScreen ScreenOfCanvas(const Canvas& canvas, std::size_t screen) {
  DrawnScreen drawn{};
  const bool iceColors = canvas.IceColors();
  for (std::size_t row = 0; row < ScreenRows; ++row) {
    const std::size_t canvasRow = screen * ScreenRows + row;
    if (canvasRow >= canvas.Height()) break;
    for (std::size_t column = 0; column < ScreenColumns; ++column) {
      const Cell cell = canvas.At(canvasRow, column);
      drawn[row][column] = {cell.Character, cell.Attribute, !IsBlankOnBlack(cell, iceColors)};
    }
  }
  return drawn;
}
