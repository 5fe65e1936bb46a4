// The form a named key's sequence takes with a modifier held, as xterm
// sends it: the modifier parameter (2 Shift, 3 Alt, 5 Ctrl, ...) comes as a
// second parameter (CSI) or as a number before the final byte (SS3). The
// Linux console's own function-key form has none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline std::optional<std::string> WithModifier(std::string_view plain, int modifier) {
  const std::string parameter = std::to_string(modifier);
  if (plain.starts_with("\x1b[[")) return std::nullopt;
  if (plain.starts_with("\x1bO")) return "\x1bO" + parameter + std::string(plain.substr(2));
  if (plain.ends_with('~')) {
    return std::string(plain.substr(0, plain.size() - 1)) + ";" + parameter + "~";
  }
  return "\x1b[1;" + parameter + std::string(plain.substr(2));
}
