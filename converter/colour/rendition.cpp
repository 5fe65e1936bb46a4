#include "converter/colour/rendition.h"

#include "pc/colour_order.h"

namespace {

constexpr std::uint8_t BrightBit = 0x08;
constexpr std::uint8_t BlinkBit = 0x80;

// A colour of its own that the attribute's colour shows as it is is none.
std::optional<Rgb> UnlessShownAs(const std::optional<Rgb>& own, std::uint8_t shown) {
  if (!own.has_value() || own.value() == VgaColors[shown]) return std::nullopt;
  return own;
}

}  // namespace

Look LookOf(const Rendition& rendition, bool artIceColors, bool canvasIceColors) {
  const bool reverse = rendition.Reverse;
  const auto colour = static_cast<std::uint8_t>(rendition.Foreground & 7);
  std::uint8_t foreground = reverse ? rendition.Background : colour;
  std::uint8_t background = reverse ? colour : rendition.Background;
  std::optional<Rgb> ownForeground = reverse ? rendition.OwnBackground : rendition.OwnForeground;
  std::optional<Rgb> ownBackground = reverse ? rendition.OwnForeground : rendition.OwnBackground;
  bool bright = rendition.Bold || rendition.Foreground >= 8;
  if (ownForeground) {
    const std::uint8_t nearest = NearestVgaColor(*ownForeground);
    foreground = nearest & 7;
    bright = (nearest & BrightBit) != 0;
  }

  // Bit 7: the canvas's bright background or blink, whichever the art asks
  // for where the canvas shows it.
  bool bit7 = false;
  if (ownBackground) {
    const std::uint8_t nearest = NearestVgaColor(*ownBackground);
    background = nearest & 7;
    bit7 = canvasIceColors ? nearest >= 8 : rendition.Blink && !artIceColors;
  } else if (rendition.Blink && artIceColors) {
    if (canvasIceColors) {
      bit7 = true;
    } else {
      ownBackground = VgaColors[background | BrightBit];
    }
  } else if (rendition.Blink) {
    bit7 = !canvasIceColors;
  }
  const bool brightBackground = bit7 && canvasIceColors;

  if (rendition.Concealed) {
    foreground = background;
    bright = brightBackground;
    ownForeground = ownBackground;
  }
  Look look;
  look.Attribute = static_cast<std::uint8_t>((bit7 ? BlinkBit : 0) | background << 4 |
                                             (bright ? BrightBit : 0) | foreground);
  look.Colours.Foreground = UnlessShownAs(ownForeground, foreground | (bright ? BrightBit : 0));
  look.Colours.Background =
      UnlessShownAs(ownBackground, background | (brightBackground ? BrightBit : 0));
  return look;
}

Rgb IndexedColour(std::uint8_t index) {
  if (index < 16) {
    return VgaColors[AnsiToPcColor[index & 7] | (index >= 8 ? BrightBit : 0)];
  }
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return Rgb{grey, grey, grey};
  }
  const int cube = index - 16;
  const auto level = [](int step) {
    return static_cast<std::uint8_t>(step == 0 ? 0 : 55 + 40 * step);
  };
  return Rgb{level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}
