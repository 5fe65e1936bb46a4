// An environment variable as the console's questions take it: unset is an
// empty optional, which a test can state as easily as any value.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

inline std::optional<std::string> EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}
