// What each PC attribute's sequence shows on a real terminal emulator: the
// colour a cell is drawn in, as red, green and blue. A PC colour is made of
// a blue bit (1), a green bit (2) and a red bit (4), and the bright bit (8)
// lightens the foreground; so the colour on the screen must have exactly
// those channels lit, and a bright one must be lighter than its plain one.
// ANSI numbers its colours in another order, which is what this holds the
// table to, without a copy of it.
#include <gtest/gtest.h>
#include <vterm.h>

#include <array>
#include <cstdint>
#include <string>

#include "console/attribute_colors.h"

namespace {

struct Drawn {
  std::array<int, 3> Foreground;  // red, green, blue
  std::array<int, 3> Background;
  bool Blink;
};

// A cell written in the attribute's sequence on a fresh emulator.
Drawn Draw(std::uint8_t attribute) {
  VTerm* terminal = vterm_new(1, 4);
  vterm_set_utf8(terminal, 1);
  VTermScreen* screen = vterm_obtain_screen(terminal);
  vterm_screen_reset(screen, 1);
  const std::string bytes = AttributeSgr(attribute, ColorDepth::Indexed) + "X";
  vterm_input_write(terminal, bytes.data(), bytes.size());
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen, VTermPos{.row = 0, .col = 0}, &cell);
  vterm_screen_convert_color_to_rgb(screen, &cell.fg);
  vterm_screen_convert_color_to_rgb(screen, &cell.bg);
  const Drawn drawn{{cell.fg.rgb.red, cell.fg.rgb.green, cell.fg.rgb.blue},
                    {cell.bg.rgb.red, cell.bg.rgb.green, cell.bg.rgb.blue},
                    cell.attrs.blink != 0};
  vterm_free(terminal);
  return drawn;
}

// The PC colour's bits for red, green and blue.
std::array<bool, 3> Lit(int pcColour) {
  return {(pcColour & 4) != 0, (pcColour & 2) != 0, (pcColour & 1) != 0};
}

// A lit channel is stronger than an unlit one, and channels alike are
// equally strong; black and the greys have all three alike.
void ExpectChannels(const std::array<int, 3>& shown, int pcColour) {
  const std::array<bool, 3> lit = Lit(pcColour);
  for (std::size_t one = 0; one < 3; ++one) {
    for (std::size_t other = 0; other < 3; ++other) {
      if (lit[one] && !lit[other]) {
        EXPECT_GT(shown[one], shown[other]) << "channel " << one << " over " << other;
      }
      if (lit[one] == lit[other]) {
        EXPECT_EQ(shown[one], shown[other]) << "channels " << one << " and " << other;
      }
    }
  }
}

int Lightness(const std::array<int, 3>& colour) {
  return colour[0] + colour[1] + colour[2];
}

TEST(AttributeColoursOnScreen, EveryAttributeShowsItsColoursBrightnessAndBlink) {
  for (int attribute = 0; attribute < 256; ++attribute) {
    SCOPED_TRACE("attribute " + std::to_string(attribute));
    const Drawn drawn = Draw(static_cast<std::uint8_t>(attribute));
    const int foreground = attribute & 0x07;
    const int background = (attribute >> 4) & 0x07;
    ExpectChannels(drawn.Foreground, foreground);
    ExpectChannels(drawn.Background, background);
    EXPECT_EQ(drawn.Blink, (attribute & 0x80) != 0);
    if ((attribute & 0x08) != 0) {
      const Drawn plain = Draw(static_cast<std::uint8_t>(attribute & ~0x08));
      EXPECT_GT(Lightness(drawn.Foreground), Lightness(plain.Foreground));
      EXPECT_EQ(drawn.Background, plain.Background);
    }
  }
  // Plain black is no colour at all; bright black is a grey, not black.
  EXPECT_EQ(Lightness(Draw(0x00).Foreground), 0);
  EXPECT_GT(Lightness(Draw(0x08).Foreground), 0);
}

}  // namespace
