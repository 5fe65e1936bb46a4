// The sixteen colours of a PC text screen as RGB, for the pictures of the
// documentation. A PC colour reaches its RGB through the console's own
// PC-to-ANSI table, so a picture shows what the terminal is asked to show.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/attribute_colors.h"

struct TextColor {
  std::string_view Name;
  std::string_view Rgb;
};

// Indexed by ANSI colour number. The values are the usual VGA text colours;
// ANSI yellow is the PC's brown in its dim shade, as on the real hardware.
inline constexpr std::array<TextColor, 8> AnsiDimColors = {{
    {"black", "#000000"},
    {"red", "#AA0000"},
    {"green", "#00AA00"},
    {"brown", "#AA5500"},
    {"blue", "#0000AA"},
    {"magenta", "#AA00AA"},
    {"cyan", "#00AAAA"},
    {"light grey", "#AAAAAA"},
}};
inline constexpr std::array<TextColor, 8> AnsiBrightColors = {{
    {"dark grey", "#555555"},
    {"light red", "#FF5555"},
    {"light green", "#55FF55"},
    {"yellow", "#FFFF55"},
    {"light blue", "#5555FF"},
    {"light magenta", "#FF55FF"},
    {"light cyan", "#55FFFF"},
    {"white", "#FFFFFF"},
}};

inline TextColor AnsiColor(int ansiNumber, bool bright) {
  return (bright ? AnsiBrightColors : AnsiDimColors)[ansiNumber & 7];
}

// A PC colour 0 to 15: bits 0 to 2 the colour, bit 3 the bright shade.
inline TextColor PcColor(int pcNumber) {
  return AnsiColor(PcToAnsiColor[pcNumber & 7], (pcNumber & 8) != 0);
}

// The parts of a video attribute byte.
inline int ForegroundOf(std::uint8_t attribute) {
  return attribute & 0x0F;
}
inline int BackgroundOf(std::uint8_t attribute) {
  return (attribute >> 4) & 0x07;
}
inline bool BlinksOf(std::uint8_t attribute) {
  return (attribute & 0x80) != 0;
}
