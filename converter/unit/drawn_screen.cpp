// A colour screen's canvas cut into the screens a unit draws.
#include "converter/unit/drawn_screen.h"

#include <string>

#include "converter/colour/colour_program.h"
#include "converter/pascal/screen_layout.h"

namespace {

std::uint8_t HexValue(char digit) {
  return static_cast<std::uint8_t>(digit <= '9' ? digit - '0' : digit - 'A' + 10);
}

}  // namespace

// The cells each row's runs draw, as the program's constant has them, so
// that the unit draws what the program draws.
DrawnScreen ScreenOfCanvas(const Canvas& canvas, std::size_t screen) {
  DrawnScreen drawn{};
  RowText text;
  for (std::size_t row = 0; row < ScreenRows; ++row) {
    RowCells(canvas, screen * ScreenRows + row, canvas.IceColors(), text);
    const std::string& characters = text.Characters;
    const std::string& colours = text.Colours;
    for (std::size_t column = 0; column < characters.size(); ++column) {
      const char high = colours[2 * column];
      const char low = colours[2 * column + 1];
      const bool isDrawn = high != NotDrawnColour[0];
      const auto attribute =
          static_cast<std::uint8_t>(isDrawn ? HexValue(high) << 4 | HexValue(low) : 7);
      drawn[row][column] = {static_cast<std::uint8_t>(characters[column]), attribute, isDrawn};
    }
  }
  return drawn;
}
