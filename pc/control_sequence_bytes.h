// The classes of bytes in an ECMA-48 control sequence, ESC [ parameters
// intermediates final: what the key decoder reads from a terminal and
// the ANSI reader from art, one definition for both.
#pragma once

#include <cstdint>

// 0-9 ; < = > ? and the colon: the numbers and private markers.
constexpr bool IsParameterByte(std::uint8_t byte) {
  return byte >= 0x30 && byte <= 0x3f;
}
// Blank to /: between the parameters and the final byte.
constexpr bool IsIntermediateByte(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2f;
}
// @ to ~: the byte that ends the sequence and names it.
constexpr bool IsFinalByte(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7e;
}
