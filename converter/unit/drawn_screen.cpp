// A colour screen's canvas cut into the screens a unit draws.
#include "converter/unit/drawn_screen.h"

#include <optional>
#include <string>
#include <string_view>

#include "converter/colour/colour_program.h"
#include "converter/pascal/screen_layout.h"

namespace {

std::uint8_t HexValue(char digit) {
  return static_cast<std::uint8_t>(digit <= '9' ? digit - '0' : digit - 'A' + 10);
}

std::uint8_t HexByte(std::string_view digits) {
  return static_cast<std::uint8_t>(HexValue(digits[0]) << 4 | HexValue(digits[1]));
}

// A cell's own colour as a row's text has it: RRGGBB, or none.
std::optional<Rgb> OwnColour(std::string_view digits) {
  if (digits == NoDirectColour) return std::nullopt;
  return Rgb{HexByte(digits.substr(0, 2)), HexByte(digits.substr(2, 2)),
             HexByte(digits.substr(4, 2))};
}

}  // namespace

// The cells each row's runs draw, as the program's constants have them, so
// that the unit draws what the program draws: a blank that joins a run
// takes the run's look, not its own.
DrawnScreen ScreenOfCanvas(const Canvas& canvas, std::size_t screen) {
  DrawnScreen drawn{};
  RowText text;
  const std::size_t ownLength = NoDirectColour.size();
  for (std::size_t row = 0; row < ScreenRows; ++row) {
    RowCells(canvas, screen * ScreenRows + row, canvas.IceColors(), text);
    const std::string_view colours = text.Colours;
    const std::string_view foregrounds = text.Foregrounds;
    const std::string_view backgrounds = text.Backgrounds;
    for (std::size_t column = 0; column < text.Characters.size(); ++column) {
      DrawnCell& cell = drawn[row][column];
      cell.Character = static_cast<std::uint8_t>(text.Characters[column]);
      cell.Drawn = colours[2 * column] != NotDrawnColour[0];
      if (!cell.Drawn) continue;
      cell.Attribute = HexByte(colours.substr(2 * column, 2));
      cell.Colours = {OwnColour(foregrounds.substr(ownLength * column, ownLength)),
                      OwnColour(backgrounds.substr(ownLength * column, ownLength))};
    }
  }
  return drawn;
}

bool HasOwnColours(const DrawnScreen& screen) {
  for (const DrawnRow& row : screen) {
    for (const DrawnCell& cell : row) {
      if (cell.Drawn && cell.Colours.Any()) return true;
    }
  }
  return false;
}
