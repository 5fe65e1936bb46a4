// The colours SGR gives the text that follows in ANSI art, and the cell
// they make: ANSI.SYS's sixteen colours and its renditions, and the 256
// and 24-bit colours of later terminals and editors, which a cell keeps as
// colours of its own beside the nearest of the sixteen in its attribute.
#pragma once

#include <cstdint>
#include <optional>

#include "converter/base/palette.h"
#include "converter/colour/canvas.h"

struct Rendition {
  std::uint8_t Foreground = 7;  // 0 to 15: 90-97 select the bright ones
  std::uint8_t Background = 0;  // 0 to 7
  // A colour beyond the sixteen, in place of Foreground or Background.
  std::optional<Rgb> OwnForeground = std::nullopt;
  std::optional<Rgb> OwnBackground = std::nullopt;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
  bool Concealed = false;
};

// What a cell is drawn in: its attribute and its colours of its own.
struct Look {
  std::uint8_t Attribute = 7;
  CellColours Colours;
};

// The look of text in the rendition. Blink is a bright background where
// the art is in iCE colours (artIceColors) and blink elsewhere; bit 7 of
// the attribute is either as the canvas shows it (canvasIceColors). Where
// the two differ, a bright background is a background of its own, and a
// blink that the canvas cannot show is left out.
//
// Reverse swaps the two colours and leaves brightness and blink where
// they are, in bits 3 and 7; concealed text takes the colour of its
// background. A colour of its own is the nearest of the sixteen in the
// attribute, a background without iCE colours its dark form; one that
// the attribute shows as it is needs no colour of its own.
Look LookOf(const Rendition& rendition, bool artIceColors, bool canvasIceColors);

// The colour of a 256-colour index: 0 to 15 the sixteen, in ANSI's order;
// 16 to 231 a cube of six levels each of red, green and blue; 232 to 255
// 24 greys, from dark to light.
Rgb IndexedColour(std::uint8_t index);
