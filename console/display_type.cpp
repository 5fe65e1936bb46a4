// Colour or monochrome, and which colours, from the environment.
#include "console/display_type.h"

#include "console/environment_variable.h"

namespace {

bool IsSetAndNotEmpty(const std::optional<std::string>& value) {
  return value.has_value() && !value->empty();
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
  return {EnvironmentVariable("NO_COLOR"), EnvironmentVariable("TERM"),
          EnvironmentVariable("COLORTERM")};
}

bool DisplayTypeIsMonochrome(const DisplayEnvironment& environment) {
  if (IsSetAndNotEmpty(environment.NoColor)) return true;
  // The emptiness test must come first: for an unset TERM it ends the expression before the
  // optional is dereferenced.
  return !IsSetAndNotEmpty(environment.Term) || *environment.Term == "dumb";
}

ColorDepth DisplayColorDepth(const DisplayEnvironment& environment) {
  // Asked before COLORTERM, so TERM "dumb" with COLORTERM "truecolor" stays Monochrome.
  if (DisplayTypeIsMonochrome(environment)) return ColorDepth::Monochrome;
  const std::optional<std::string>& colorTerm = environment.ColorTerm;
  // An unset COLORTERM compares unequal to both names, so it needs no check of its own and ends as
  // Indexed.
  if (colorTerm == "truecolor" || colorTerm == "24bit") return ColorDepth::Direct;
  return ColorDepth::Indexed;
}
