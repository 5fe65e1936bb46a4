// The SGR sequence for a PC video attribute, in colour or in black and white.
#include "console/attribute_colors.h"

#include <vector>

namespace {

constexpr std::uint8_t ColorBits = 0x07;
constexpr std::uint8_t BrightBit = 0x08;
constexpr std::uint8_t BlinkBit = 0x80;
constexpr std::uint8_t LightGrey = 7;

std::uint8_t Foreground(std::uint8_t attribute) {
  return attribute & ColorBits;
}
std::uint8_t Background(std::uint8_t attribute) {
  return (attribute >> 4) & ColorBits;
}

std::vector<int> IndexedRenditions(std::uint8_t attribute) {
  const int foregroundBase = (attribute & BrightBit) != 0 ? 90 : 30;
  std::vector<int> renditions = {foregroundBase + PcToAnsiColor[Foreground(attribute)],
                                 40 + PcToAnsiColor[Background(attribute)]};
  if ((attribute & BlinkBit) != 0) renditions.push_back(5);
  return renditions;
}

// SGR 38;2;r;g;b and 48;2;r;g;b, with semicolons, the form terminals that
// take 24-bit colour all read.
void AddDirectColor(std::vector<int>& renditions, int selector, RgbColor color) {
  renditions.insert(renditions.end(), {selector, 2, color.Red, color.Green, color.Blue});
}

std::vector<int> DirectRenditions(std::uint8_t attribute) {
  std::vector<int> renditions;
  AddDirectColor(renditions, 38, VgaColors[attribute & (BrightBit | ColorBits)]);
  AddDirectColor(renditions, 48, VgaColors[Background(attribute)]);
  if ((attribute & BlinkBit) != 0) renditions.push_back(5);
  return renditions;
}

// A monochrome adapter knows only these looks; black on black, bright or
// blinking, shows nothing at all.
std::vector<int> MonochromeRenditions(std::uint8_t attribute) {
  if (Foreground(attribute) == 0 && Background(attribute) == 0) return {8};
  std::vector<int> renditions;
  if ((attribute & BrightBit) != 0) renditions.push_back(1);
  if (Background(attribute) == LightGrey) renditions.push_back(7);
  if ((attribute & BlinkBit) != 0) renditions.push_back(5);
  return renditions;
}

std::vector<int> Renditions(std::uint8_t attribute, ColorDepth depth) {
  switch (depth) {
    case ColorDepth::Monochrome:
      return MonochromeRenditions(attribute);
    case ColorDepth::Indexed:
      return IndexedRenditions(attribute);
    case ColorDepth::Direct:
      return DirectRenditions(attribute);
  }
  return {};
}

}  // namespace

std::string AttributeSgr(std::uint8_t attribute, ColorDepth depth) {
  std::string sequence = "\x1b[0";
  for (const int rendition : Renditions(attribute, depth)) {
    sequence += ';';
    sequence += std::to_string(rendition);
  }
  return sequence + "m";
}
