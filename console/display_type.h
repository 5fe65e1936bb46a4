// The display-type question on a terminal: colour or monochrome, and in
// which colours? Answered from the environment alone, by the same rule the
// tpcrt unit applies, so a generated program shows its screens as velk
// shows its sample.
#pragma once

#include <optional>
#include <string>

#include "console/attribute_colors.h"

// The environment variables the answer depends on; unset ones are empty
// optionals, so a test can state any environment.
struct DisplayEnvironment {
  std::optional<std::string> NoColor;      // NO_COLOR
  std::optional<std::string> Term;         // TERM
  std::optional<std::string> ColorTerm{};  // COLORTERM
};

DisplayEnvironment CurrentDisplayEnvironment();

// Monochrome when the user asks for no colour (NO_COLOR set and not empty)
// or nothing says there is colour (TERM unset, empty or "dumb"); colour
// otherwise.
bool DisplayTypeIsMonochrome(const DisplayEnvironment& environment);

// A colour display shows the VGA's own colours when COLORTERM says it takes
// 24-bit colour ("truecolor" or "24bit"), and the terminal's palette
// otherwise, which is also how a user chooses that palette.
ColorDepth DisplayColorDepth(const DisplayEnvironment& environment);
