// Reads one key off the front of the bytes a terminal sent.
#include "console/key_decoder.h"

#include <string>

#include "pc/control_codes.h"
#include "pc/control_sequence_bytes.h"

namespace {

constexpr std::uint8_t Nul = 0;
constexpr auto DeleteCharacter = static_cast<std::uint8_t>(Delete);

// A sequence that goes on and on is taken as one unknown key rather than
// held back for ever.
constexpr std::size_t LongestSequence = 32;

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

std::optional<ExtendedKey> NamedKey(std::string_view plainForm) {
  for (const KeySequence& sequence : KeySequences) {
    if (sequence.Bytes == plainForm) return sequence.Key;
  }
  return std::nullopt;
}

// The modifier parameter is 1 plus the keys held: 1 Shift, 2 Alt, 4 Ctrl,
// 8 and up Meta, Super and the like.
constexpr unsigned ShiftHeld = 1;
constexpr unsigned AltHeld = 2;
constexpr unsigned CtrlHeld = 4;
constexpr unsigned ModifiersOfAPc = ShiftHeld | AltHeld | CtrlHeld;

// The code of a named key with the modifier held (empty text: none). A PC
// looks at Alt first, then Ctrl, then Shift; it has no Meta or Super.
std::uint8_t CodeWithModifier(std::optional<ExtendedKey> key, std::string_view modifier) {
  if (!key) return ScanCode::Unknown;
  unsigned parameter = 1;
  if (!modifier.empty()) {
    if (modifier.size() > 3) return ScanCode::Unknown;
    parameter = 0;
    for (const char digit : modifier) {
      if (digit < '0' || digit > '9') return ScanCode::Unknown;
      parameter = parameter * 10 + static_cast<unsigned>(digit - '0');
    }
  }
  if (parameter == 0) return ScanCode::Unknown;
  const unsigned held = parameter - 1;
  if ((held & ~ModifiersOfAPc) != 0) return ScanCode::Unknown;
  if ((held & AltHeld) != 0) return key->Alt;
  if ((held & CtrlHeld) != 0) return key->Ctrl;
  if ((held & ShiftHeld) != 0) return key->Shift;
  return key->Plain;
}

// A key named by its final byte carries the modifier as its second number,
// ESC [ 1 ; 5 D, or alone, ESC [ 5 D and ESC O 5 D from older terminals.
std::string_view ModifierBeforeFinal(std::string_view parameters) {
  const std::size_t separator = parameters.find(';');
  if (separator == std::string_view::npos) return parameters;
  return parameters.substr(separator + 1);
}

// Alt with a letter or digit gives its place on the keyboard; with any
// other character it is a key we do not name.
std::uint8_t AltScanCode(std::uint8_t character) {
  if (character >= 'A' && character <= 'Z') character = static_cast<std::uint8_t>(character + 32);
  for (const KeyRow& row : AltKeyRows) {
    const std::size_t place = row.Keys.find(static_cast<char>(character));
    if (place != std::string_view::npos) {
      return static_cast<std::uint8_t>(row.FirstScanCode + place);
    }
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
  // Terminals differ in what Backspace sends. A line feed (Ctrl-J) is a
  // control key like the others: only Enter sends a carriage return.
  if (bytes[0] == DeleteCharacter) return Plain(1, KeyCode::Backspace);
  // Ctrl-Space sends NUL. Given out as a plain 0 it would make the next key
  // pass for its scan code (a K for Left arrow, an S for Delete), so it is a
  // key we do not name.
  if (bytes[0] == Nul) return Extended(1, ScanCode::Unknown);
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
    return Extended(4, CodeWithModifier(NamedKey(AsText(bytes.first(4))), {}));
  }
  std::size_t index = 2;
  while (index < bytes.size() && IsParameterByte(bytes[index])) ++index;
  const std::size_t parametersEnd = index;
  while (index < bytes.size() && IsIntermediateByte(bytes[index])) ++index;
  if (index == bytes.size()) return Unfinished(bytes, noMoreBytesSoon);
  // A byte that cannot belong to the sequence ends it, and starts a key.
  if (!IsFinalByte(bytes[index])) return Extended(index, ScanCode::Unknown);

  const std::uint8_t finalByte = bytes[index];
  const std::string_view parameters = AsText(bytes.subspan(2, parametersEnd - 2));
  std::string plainForm = "\x1b[";
  std::string_view modifier;
  if (finalByte == '~') {
    // The first number names the key; the one after it is the modifier.
    const std::size_t separator = parameters.find(';');
    plainForm += parameters.substr(0, separator);
    if (separator != std::string_view::npos) modifier = parameters.substr(separator + 1);
  } else {
    modifier = ModifierBeforeFinal(parameters);
  }
  plainForm += AsText(bytes.subspan(parametersEnd, index - parametersEnd));
  plainForm += static_cast<char>(finalByte);
  return Extended(index + 1, CodeWithModifier(NamedKey(plainForm), modifier));
}

// ESC O final, with the modifiers some terminals put before the final.
std::optional<DecodedKey> DecodeSingleShift(std::span<const std::uint8_t> bytes,
                                            bool noMoreBytesSoon) {
  std::size_t index = 2;
  while (index < bytes.size() && IsParameterByte(bytes[index])) ++index;
  if (index == bytes.size()) return Unfinished(bytes, noMoreBytesSoon);
  if (!IsFinalByte(bytes[index])) return Extended(index, ScanCode::Unknown);
  // Keypad Enter in application mode: a PC's keypad Enter gives 13 too.
  if (bytes[index] == 'M' && index == 2) return Plain(3, KeyCode::Enter);
  std::string plainForm = "\x1bO";
  plainForm += static_cast<char>(bytes[index]);
  const std::string_view modifier = ModifierBeforeFinal(AsText(bytes.subspan(2, index - 2)));
  return Extended(index + 1, CodeWithModifier(NamedKey(plainForm), modifier));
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
  // ESC and a character in one burst is Alt held with its key: never the
  // character itself, which a field would take.
  const std::optional<std::size_t> length = CharacterLength(bytes.subspan(1), noMoreBytesSoon);
  if (!length) return std::nullopt;
  return Extended(1 + *length, AltScanCode(bytes[1]));
}

}  // namespace

std::optional<DecodedKey> DecodeKey(std::span<const std::uint8_t> bytes, bool noMoreBytesSoon) {
  if (bytes.empty()) return std::nullopt;
  if (bytes[0] == Escape) return DecodeEscape(bytes, noMoreBytesSoon);
  return DecodeCharacter(bytes, noMoreBytesSoon);
}
