// Reads one key off the front of the bytes a terminal sent.
#include "console/key_decoder.h"

#include <string>

namespace {

constexpr std::uint8_t Nul = 0;
constexpr std::uint8_t Escape = 0x1b;
constexpr std::uint8_t DeleteCharacter = 127;
constexpr std::uint8_t LineFeed = 10;

// A sequence that goes on and on is taken as one unknown key rather than
// held back for ever.
constexpr std::size_t LongestSequence = 32;

bool IsParameterByte(std::uint8_t byte) {
  return byte >= 0x30 && byte <= 0x3f;
}
bool IsIntermediateByte(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x2f;
}
bool IsFinalByte(std::uint8_t byte) {
  return byte >= 0x40 && byte <= 0x7e;
}
bool IsContinuationByte(std::uint8_t byte) {
  return (byte & 0xc0) == 0x80;
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

DecodedKey Plain(std::size_t byteCount, std::uint8_t code) {
  return {byteCount, code, {}};
}

DecodedKey Extended(std::size_t byteCount, std::uint8_t scanCode) {
  return {byteCount, KeyCode::Extended, scanCode};
}

std::uint8_t ScanCodeOf(std::string_view plainForm) {
  for (const KeySequence& sequence : KeySequences) {
    if (sequence.Bytes == plainForm) return sequence.ScanCode;
  }
  return ScanCode::Unknown;
}

// An unfinished sequence waits for more, unless none will come soon or it
// is already too long to be a key; then what came is one unknown key.
std::optional<DecodedKey> Unfinished(std::span<const std::uint8_t> bytes, bool noMoreBytesSoon) {
  if (noMoreBytesSoon || bytes.size() >= LongestSequence) {
    return Extended(bytes.size(), ScanCode::Unknown);
  }
  return std::nullopt;
}

std::size_t Utf8Length(std::uint8_t leadByte) {
  if (leadByte >= 0xc2 && leadByte <= 0xdf) return 2;
  if (leadByte >= 0xe0 && leadByte <= 0xef) return 3;
  if (leadByte >= 0xf0 && leadByte <= 0xf4) return 4;
  return 1;
}

// The bytes of the character at the front: a whole UTF-8 character, else
// one byte (a stray or broken lead byte stands for itself). Nothing while a
// UTF-8 character may still be arriving.
std::optional<std::size_t> CharacterLength(std::span<const std::uint8_t> bytes,
                                           bool noMoreBytesSoon) {
  const std::size_t length = Utf8Length(bytes[0]);
  for (std::size_t index = 1; index < length; ++index) {
    if (index == bytes.size()) {
      if (noMoreBytesSoon) return 1;
      return std::nullopt;
    }
    if (!IsContinuationByte(bytes[index])) return 1;
  }
  return length;
}

std::optional<DecodedKey> DecodeCharacter(std::span<const std::uint8_t> bytes,
                                          bool noMoreBytesSoon) {
  const std::optional<std::size_t> length = CharacterLength(bytes, noMoreBytesSoon);
  if (!length) return std::nullopt;
  // Terminals differ in what Backspace sends, and a pipe or Ctrl-J ends a
  // line with a line feed.
  if (bytes[0] == DeleteCharacter) return Plain(1, KeyCode::Backspace);
  // Ctrl-Space sends NUL. Given out as a plain 0 it would make the next key
  // pass for its scan code (a K for Left arrow, an S for Delete), so it is a
  // key we do not name.
  if (bytes[0] == Nul) return Extended(1, ScanCode::Unknown);
  if (bytes[0] == LineFeed) return Plain(1, KeyCode::Enter);
  // A UTF-8 character is one key; its lead byte is above 127, so no field
  // takes it for a character of its own.
  return Plain(*length, bytes[0]);
}

// ESC [ parameters intermediates final.
std::optional<DecodedKey> DecodeControlSequence(std::span<const std::uint8_t> bytes,
                                                bool noMoreBytesSoon) {
  // The Linux console's function keys, ESC [ [ letter, break the grammar.
  if (bytes.size() > 2 && bytes[2] == '[') {
    if (bytes.size() == 3) return Unfinished(bytes, noMoreBytesSoon);
    if (!IsFinalByte(bytes[3])) return Extended(3, ScanCode::Unknown);
    return Extended(4, ScanCodeOf(AsText(bytes.first(4))));
  }
  std::size_t index = 2;
  while (index < bytes.size() && IsParameterByte(bytes[index])) ++index;
  const std::size_t parametersEnd = index;
  while (index < bytes.size() && IsIntermediateByte(bytes[index])) ++index;
  if (index == bytes.size()) return Unfinished(bytes, noMoreBytesSoon);
  // A byte that cannot belong to the sequence ends it, and starts a key.
  if (!IsFinalByte(bytes[index])) return Extended(index, ScanCode::Unknown);

  const std::uint8_t finalByte = bytes[index];
  std::string plainForm = "\x1b[";
  if (finalByte == '~') {
    // The first number names the key; any after it are modifiers.
    const std::string_view parameters = AsText(bytes.subspan(2, parametersEnd - 2));
    plainForm += parameters.substr(0, parameters.find(';'));
  }
  plainForm += AsText(bytes.subspan(parametersEnd, index - parametersEnd));
  plainForm += static_cast<char>(finalByte);
  return Extended(index + 1, ScanCodeOf(plainForm));
}

// ESC O final, with the modifiers some terminals put before the final.
std::optional<DecodedKey> DecodeSingleShift(std::span<const std::uint8_t> bytes,
                                            bool noMoreBytesSoon) {
  std::size_t index = 2;
  while (index < bytes.size() && IsParameterByte(bytes[index])) ++index;
  if (index == bytes.size()) return Unfinished(bytes, noMoreBytesSoon);
  if (!IsFinalByte(bytes[index])) return Extended(index, ScanCode::Unknown);
  std::string plainForm = "\x1bO";
  plainForm += static_cast<char>(bytes[index]);
  return Extended(index + 1, ScanCodeOf(plainForm));
}

std::optional<DecodedKey> DecodeEscape(std::span<const std::uint8_t> bytes, bool noMoreBytesSoon) {
  if (bytes.size() == 1) {
    if (noMoreBytesSoon) return Plain(1, KeyCode::Escape);
    return std::nullopt;
  }
  if (bytes[1] == '[') return DecodeControlSequence(bytes, noMoreBytesSoon);
  if (bytes[1] == 'O') return DecodeSingleShift(bytes, noMoreBytesSoon);
  // A second ESC starts a key of its own, so the first was Esc by itself.
  if (bytes[1] == Escape) return Plain(1, KeyCode::Escape);
  // Alt held with a key: never the key's character, which a field would take.
  const std::optional<std::size_t> length = CharacterLength(bytes.subspan(1), noMoreBytesSoon);
  if (!length) return std::nullopt;
  return Extended(1 + *length, ScanCode::Unknown);
}

}  // namespace

std::optional<DecodedKey> DecodeKey(std::span<const std::uint8_t> bytes, bool noMoreBytesSoon) {
  if (bytes.empty()) return std::nullopt;
  if (bytes[0] == Escape) return DecodeEscape(bytes, noMoreBytesSoon);
  return DecodeCharacter(bytes, noMoreBytesSoon);
}
