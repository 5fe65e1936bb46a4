// An 8-bit value as the dialogue writes it: decimal, no sign, no padding.
#pragma once

#include <charconv>
#include <cstdint>

#include "converter/base/bounded_text.h"

inline BoundedText<3> DecimalText(std::uint8_t value) {
  char digits[3];
  const auto result = std::to_chars(digits, digits + sizeof digits, unsigned{value});
  return BoundedText<3>(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}
