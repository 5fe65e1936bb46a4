// Colour or monochrome, from the environment.
#include "console/display_type.h"

#include <cstdlib>

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool IsSetAndNotEmpty(const std::optional<std::string>& value) {
  return value.has_value() && !value->empty();
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
  return {Variable("NO_COLOR"), Variable("TERM")};
}

bool DisplayTypeIsMonochrome(const DisplayEnvironment& environment) {
  if (IsSetAndNotEmpty(environment.NoColor)) return true;
  return !IsSetAndNotEmpty(environment.Term) || *environment.Term == "dumb";
}
