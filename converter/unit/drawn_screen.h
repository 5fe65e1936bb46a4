// One screen as a unit draws it: 25 rows of 80 cells, each a code page 437
// byte, its attribute and its own colours, and whether the screen draws it
// at all. A text
// screen and a colour screen are two sources of it, and the fields and the
// unit's Pascal are made from it alike, whatever the source.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "converter/colour/canvas.h"
#include "pc/screen_size.h"

struct DrawnCell {
  std::uint8_t Character = ' ';
  std::uint8_t Attribute = 7;
  // An undrawn cell is left as the terminal shows it.
  bool Drawn = false;
  // Its own 24-bit colours, which a 24-bit terminal shows in place of the
  // attribute's.
  CellColours Colours = {};

  friend bool operator==(const DrawnCell&, const DrawnCell&) = default;
};

using DrawnRow = std::array<DrawnCell, ScreenColumns>;
using DrawnScreen = std::array<DrawnRow, ScreenRows>;

// The most screens a unit holds: as many as a colour screen's canvas, and
// so a text screen's too. Free Pascal takes a unit of so many in a few
// seconds (bench/README.md, "What fpc takes").
inline constexpr std::size_t UnitScreenLimit = Canvas::HeightLimit / ScreenRows;

// Screen number screen (counted from 0) of the canvas: every cell that the
// program of the canvas draws, in the attribute and colours it draws it in.
DrawnScreen ScreenOfCanvas(const Canvas& canvas, std::size_t screen);

// Whether any cell the screen draws has colours of its own.
bool HasOwnColours(const DrawnScreen& screen);
