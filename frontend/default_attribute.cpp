// The default attribute follows the display: a colour display gets bright
// white on blue, a monochrome one the plain light grey on black.
#include "frontend/default_attribute.h"

#include <cstdint>

#include "console/console.h"
#include "frontend/program_state.h"

namespace {

constexpr std::uint8_t ColorDefaultAttribute = 31;      // bright white on blue
constexpr std::uint8_t MonochromeDefaultAttribute = 7;  // light grey on black

}  // namespace

void DetectColor(bool& ColorDisplay) {
  ColorDisplay = !DisplayIsMonochrome();
}

void UseDefaultAttribute() {
  State.DefaultUsed = true;
  State.TextAttribute = State.ColorDisplay ? ColorDefaultAttribute : MonochromeDefaultAttribute;
}
