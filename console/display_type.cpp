// Colour or monochrome, from the environment.
#include "console/display_type.h"

#include "console/environment_variable.h"

namespace {

bool IsSetAndNotEmpty(const std::optional<std::string>& value) {
  return value.has_value() && !value->empty();
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
  return {EnvironmentVariable("NO_COLOR"), EnvironmentVariable("TERM")};
}

bool DisplayTypeIsMonochrome(const DisplayEnvironment& environment) {
  if (IsSetAndNotEmpty(environment.NoColor)) return true;
  return !IsSetAndNotEmpty(environment.Term) || *environment.Term == "dumb";
}
