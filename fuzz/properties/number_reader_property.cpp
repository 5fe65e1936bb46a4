// The second word's number reader against the plainest reading of the same
// rules in 64-bit arithmetic: an optional sign, decimal digits or "$" and
// hexadecimal digits, nothing else; a decimal magnitude up to 2147483647, a
// hexadecimal one up to 32 bits; the sign negates in two's complement.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frontend/command_words.h"
#include "fuzz/properties/properties.h"

namespace {

std::optional<std::uint64_t> DigitValue(char character, std::uint64_t base) {
  std::uint64_t value = 0;
  if (character >= '0' && character <= '9') {
    value = static_cast<std::uint64_t>(character - '0');
  } else if (character >= 'a' && character <= 'f') {
    value = static_cast<std::uint64_t>(character - 'a') + 10;
  } else if (character >= 'A' && character <= 'F') {
    value = static_cast<std::uint64_t>(character - 'A') + 10;
  } else {
    return std::nullopt;
  }
  if (value >= base) return std::nullopt;
  return value;
}

// The 32-bit two's complement value of an accepted word, or nothing.
std::optional<std::uint32_t> ReferenceReading(std::string_view word) {
  bool negative = false;
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  std::uint64_t base = 10;
  std::uint64_t largest = 2147483647;
  if (!word.empty() && word[0] == '$') {
    base = 16;
    largest = 0xFFFFFFFF;
    word.remove_prefix(1);
  }
  if (word.empty()) return std::nullopt;
  // Past 2^36 nothing can come back into range, so the sum stops there and
  // cannot overflow however long the word is.
  constexpr std::uint64_t Ceiling = std::uint64_t{1} << 36;
  std::uint64_t magnitude = 0;
  for (char character : word) {
    const std::optional<std::uint64_t> digit = DigitValue(character, base);
    if (!digit) return std::nullopt;
    magnitude = magnitude >= Ceiling ? Ceiling : magnitude * base + *digit;
  }
  if (magnitude > largest) return std::nullopt;
  const std::uint64_t value = negative ? (0 - magnitude) : magnitude;
  return static_cast<std::uint32_t>(value & 0xFFFFFFFF);
}

}  // namespace

std::string CheckNumberReaderProperty(std::string_view word) {
  std::int32_t value = 0;
  const bool accepted = ReadAttributeNumber(word, value);
  const std::optional<std::uint32_t> expected = ReferenceReading(word);
  if (accepted != expected.has_value()) {
    return accepted ? "accepted a word the rules refuse" : "refused a word the rules accept";
  }
  if (!accepted) return {};
  const auto got = static_cast<std::uint32_t>(value);
  if ((got & 0xFF) != (*expected & 0xFF)) {
    return "low 8 bits " + std::to_string(got & 0xFF) + ", expected " +
           std::to_string(*expected & 0xFF);
  }
  if (got != *expected) {
    return "32-bit value " + std::to_string(got) + ", expected " + std::to_string(*expected);
  }
  return {};
}
