// The form a named key's sequence takes with Ctrl held: the modifier comes
// as a second parameter (CSI) or as a number before the final byte (SS3).
// The Linux console's own function-key form has none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline std::optional<std::string> WithCtrlHeld(std::string_view plain) {
  if (plain.starts_with("\x1b[[")) return std::nullopt;
  if (plain.starts_with("\x1bO")) return "\x1bO5" + std::string(plain.substr(2));
  if (plain.ends_with('~')) return std::string(plain.substr(0, plain.size() - 1)) + ";5~";
  return "\x1b[1;5" + std::string(plain.substr(2));
}
