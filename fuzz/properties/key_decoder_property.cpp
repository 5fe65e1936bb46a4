// The key decoder, fed as the terminal layer feeds it: bytes arrive in
// pieces, and only a moment of silence tells that no more are coming.
//
// The input is used twice. As raw bytes: every byte must end up in exactly
// one key, a printable code can only come from that very byte, and the
// decoder may wait only at the beginning of a sequence. As a script of keys
// a user types: each input byte picks a key from the table below, and the
// decoder must give back exactly those keys, each as soon as its last byte
// is in, however the bytes were cut into pieces.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_decoder.h"
#include "fuzz/properties/properties.h"
#include "tests/support/modified_key_sequence.h"

namespace {

constexpr std::uint8_t Escape = 0x1b;
constexpr std::uint8_t LeftScanCode = 75;
constexpr std::uint8_t DeleteScanCode = 83;

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Show(std::string_view bytes) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string shown;
  for (const char character : bytes) {
    const auto byte = static_cast<unsigned char>(character);
    if (!shown.empty()) shown += ' ';
    shown += Hex[byte >> 4];
    shown += Hex[byte & 15];
  }
  return "[" + shown + "]";
}

bool IsPrintable(std::uint8_t code) {
  return code >= 0x20 && code <= 0x7e;
}

// What one decoded key may be, judged by the bytes it took alone.
std::string JudgeKey(const DecodedKey& key, std::string_view taken) {
  const auto first = static_cast<std::uint8_t>(taken[0]);
  if (key.Code == 0) {
    if (!key.SecondCode) return "code 0 without a second code for " + Show(taken);
    // Only a named sequence may delete: ESC [ ... D, ESC O ... D or ESC [ ... ~.
    const bool deletes = *key.SecondCode == LeftScanCode || *key.SecondCode == DeleteScanCode;
    const bool namedForm = taken.size() >= 3 && first == Escape &&
                           (taken[1] == '[' || taken[1] == 'O') &&
                           (taken.back() == 'D' || taken.back() == '~');
    if (deletes && !namedForm) return "a deleting key out of " + Show(taken);
    return {};
  }
  if (key.SecondCode) return "a second code after a plain key for " + Show(taken);
  if (IsPrintable(key.Code)) {
    if (taken.size() != 1 || first != key.Code) {
      return "printable code " + std::to_string(key.Code) + " out of " + Show(taken);
    }
    return {};
  }
  // The keypad's Enter in application mode is Enter, as on a PC.
  if (taken == "\033OM") {
    if (key.Code != 13) return "code " + std::to_string(key.Code) + " out of keypad Enter";
    return {};
  }
  const bool same = key.Code == first;
  const bool deleteAsBackspace = first == 0x7f && key.Code == 8;
  if (!same && !deleteAsBackspace) {
    return "code " + std::to_string(key.Code) + " out of " + Show(taken);
  }
  if (taken.size() > 1 && first < 0xc2) return "one plain key took " + Show(taken);
  return {};
}

// Whether the bytes are the start of a UTF-8 character still arriving.
bool CharacterStillArriving(std::string_view bytes) {
  const auto first = static_cast<std::uint8_t>(bytes[0]);
  if (first < 0xc2 || first > 0xf4) return false;
  const std::size_t length = first < 0xe0 ? 2 : first < 0xf0 ? 3 : 4;
  if (bytes.size() >= length) return false;
  for (std::size_t index = 1; index < bytes.size(); ++index) {
    if ((static_cast<std::uint8_t>(bytes[index]) & 0xc0) != 0x80) return false;
  }
  return true;
}

// The decoder may hold bytes back only while they can still become one key:
// an Esc, the start of an escape sequence, or a UTF-8 character in arrival,
// alone or after an Esc (Alt held with it).
std::string JudgeWaiting(std::string_view held) {
  if (held.size() >= 32) return "waits on " + std::to_string(held.size()) + " bytes";
  for (std::size_t index = 1; index < held.size(); ++index) {
    const auto byte = static_cast<std::uint8_t>(held[index]);
    if (byte < 0x20 || byte == 0x7f) return "waits past a control byte in " + Show(held);
  }
  if (static_cast<std::uint8_t>(held[0]) != Escape) {
    if (CharacterStillArriving(held)) return {};
    return "waits on " + Show(held);
  }
  if (held.size() == 1) return {};
  if (held[1] != '[' && held[1] != 'O') {
    if (CharacterStillArriving(held.substr(1))) return {};
    return "waits on " + Show(held);
  }
  // After ESC [ or ESC O a final byte ends the sequence; only ESC [ [ (the
  // Linux console's function keys) waits for one more.
  for (std::size_t index = 2; index < held.size(); ++index) {
    const auto byte = static_cast<std::uint8_t>(held[index]);
    const bool linuxBracket = index == 2 && held[1] == '[' && byte == '[';
    if (byte >= 0x40 && byte <= 0x7e && !linuxBracket) {
      return "waits on a finished sequence " + Show(held);
    }
  }
  return {};
}

// Takes every key the held bytes give, with more bytes possibly coming or,
// with silence, with none; judges each key and what is left held.
std::string TakeKeys(std::string& held, bool silence, std::size_t& keyCount) {
  while (!held.empty()) {
    const std::optional<DecodedKey> key = DecodeKey(Bytes(held), silence);
    if (!key) {
      if (silence) return "no key out of " + Show(held) + " with nothing more to come";
      return JudgeWaiting(held);
    }
    if (key->ByteCount == 0 || key->ByteCount > held.size()) {
      return "a key of " + std::to_string(key->ByteCount) + " bytes out of " + Show(held);
    }
    const std::string verdict = JudgeKey(*key, std::string_view(held).substr(0, key->ByteCount));
    if (!verdict.empty()) return verdict;
    held.erase(0, key->ByteCount);
    ++keyCount;
  }
  return {};
}

// The input as raw bytes, in pieces whose sizes and silences come from the
// input's own bytes.
std::string CheckRawBytes(std::string_view input) {
  std::string held;
  std::size_t keyCount = 0;
  std::size_t position = 0;
  std::uint32_t cut = 0x9E3779B9u;
  while (position < input.size()) {
    cut = cut * 1664525u + 1013904223u + static_cast<std::uint8_t>(input[position]);
    const std::size_t piece = 1 + (cut >> 24) % 7;
    held.append(input.substr(position, piece));
    position += std::min(piece, input.size() - position);
    const bool silence = ((cut >> 8) & 3) == 0;
    std::string verdict = TakeKeys(held, false, keyCount);
    if (verdict.empty() && silence) verdict = TakeKeys(held, true, keyCount);
    if (!verdict.empty()) return "raw bytes: " + verdict;
  }
  const std::string verdict = TakeKeys(held, true, keyCount);
  if (!verdict.empty()) return "raw bytes: " + verdict;
  if (!held.empty()) return "raw bytes: left over " + Show(held);
  return {};
}

// A key as a user types it, and what getkey must give for it.
struct TypedKey {
  std::string Bytes;
  std::uint8_t Code;
  // The scan code of an extended key; for one we do not name, any code
  // that does not delete.
  std::optional<std::uint8_t> ScanCode;
  bool Unnamed = false;
  bool Alone = false;  // Esc: it is a key only once the terminal is silent
};

TypedKey Plain(std::string bytes, std::uint8_t code) {
  return {std::move(bytes), code, std::nullopt, false, false};
}
TypedKey Named(std::string bytes, std::uint8_t scanCode) {
  return {std::move(bytes), 0, scanCode, false, false};
}
TypedKey Unnamed(std::string bytes) {
  return {std::move(bytes), 0, std::nullopt, true, false};
}

std::vector<TypedKey> BuildTypedKeys() {
  std::vector<TypedKey> keys;
  for (int code = 0x20; code <= 0x7e; ++code) {
    keys.push_back(Plain(std::string(1, static_cast<char>(code)), static_cast<std::uint8_t>(code)));
  }
  // Control keys: Enter as CR, Backspace as BS and as DEL, Tab, and the
  // other control bytes, Ctrl-J's line feed among them, for themselves.
  keys.push_back(Plain("\r", 13));
  keys.push_back(Plain("\033OM", 13));  // the keypad's Enter in application mode
  keys.push_back(Plain("\n", 10));
  keys.push_back(Plain("\b", 8));
  keys.push_back(Plain("\x7f", 8));
  keys.push_back(Plain("\t", 9));
  for (int code : {1,  2,  4,  5,  6,  7,  11, 12, 14, 15, 16, 17, 18,
                   19, 20, 21, 22, 23, 24, 25, 26, 28, 29, 30, 31}) {
    keys.push_back(Plain(std::string(1, static_cast<char>(code)), static_cast<std::uint8_t>(code)));
  }
  // Ctrl-Space and Ctrl-@ send NUL: a key, but none the field may take.
  keys.push_back(Unnamed(std::string(1, '\0')));
  keys.push_back({"\x1b", 27, std::nullopt, false, true});
  // Every named sequence, plain and with modifiers held: Shift, Ctrl and
  // Alt each give the key's own code, Shift with Ctrl counts as Ctrl, Ctrl
  // with Alt as Alt, and Meta has no code.
  struct Held {
    int Parameter;
    std::uint8_t ExtendedKey::*Code;
  };
  const Held modifiers[] = {{2, &ExtendedKey::Shift}, {5, &ExtendedKey::Ctrl},
                            {3, &ExtendedKey::Alt},   {6, &ExtendedKey::Ctrl},
                            {7, &ExtendedKey::Alt},   {9, nullptr}};
  for (const KeySequence& sequence : KeySequences) {
    const std::string plain(sequence.Bytes);
    keys.push_back(Named(plain, sequence.Key.Plain));
    for (const Held& held : modifiers) {
      const std::optional<std::string> modified = WithModifier(plain, held.Parameter);
      if (!modified) continue;
      keys.push_back(held.Code ? Named(*modified, sequence.Key.*held.Code) : Unnamed(*modified));
    }
  }
  // Keys we do not name: Shift-Tab, the start of a paste, Alt with marks.
  for (const char* bytes : {"\x1b[Z", "\x1b[200~", "\x1b.", "\x1b~", "\x1b "}) {
    keys.push_back(Unnamed(bytes));
  }
  // Alt with letters and digits, by their places on a PC keyboard; never
  // ESC [ or ESC O, which start sequences (octal 033 is ESC).
  const std::pair<const char*, std::uint8_t> altKeys[] = {
      {"\033q", 16}, {"\033a", 30}, {"\033x", 45},  {"\033K", 37}, {"\033S", 31},
      {"\033D", 32}, {"\033m", 50}, {"\0331", 120}, {"\0330", 129}};
  for (const auto& [bytes, scanCode] : altKeys) keys.push_back(Named(bytes, scanCode));
  // Characters beyond ASCII, as UTF-8: the key is the lead byte.
  keys.push_back(Plain("\xc3\xa9", 0xc3));
  keys.push_back(Plain("\xe2\x82\xac", 0xe2));
  keys.push_back(Plain("\xf0\x9f\x98\x80", 0xf0));
  return keys;
}

std::string JudgeTyped(const TypedKey& typed, const DecodedKey& key, std::size_t held) {
  const std::string which = "typed " + Show(typed.Bytes) + ": ";
  if (key.ByteCount != typed.Bytes.size() || key.ByteCount > held) {
    return which + "the key took " + std::to_string(key.ByteCount) + " bytes";
  }
  if (key.Code != typed.Code) return which + "code " + std::to_string(key.Code);
  if (typed.Code != 0) {
    if (key.SecondCode) return which + "a second code after a plain key";
    return {};
  }
  if (!key.SecondCode) return which + "no second code";
  if (typed.Unnamed) {
    if (*key.SecondCode == LeftScanCode || *key.SecondCode == DeleteScanCode) {
      return which + "an unnamed key deletes";
    }
  } else if (*key.SecondCode != *typed.ScanCode) {
    return which + "scan code " + std::to_string(*key.SecondCode);
  }
  return {};
}

// The input as a script of keys. Keys follow one another with no pause (a
// burst, as typed ahead or pasted), except that Esc is followed by silence,
// since only silence makes it a key by itself. The bursts arrive in pieces.
std::string CheckTypedKeys(std::string_view input) {
  static const std::vector<TypedKey> typedKeys = BuildTypedKeys();
  std::vector<const TypedKey*> script;
  for (const char character : input) {
    script.push_back(&typedKeys[static_cast<unsigned char>(character) % typedKeys.size()]);
  }

  std::string held;
  std::size_t next = 0;  // the next key of the script still to come out
  std::uint32_t cut = static_cast<std::uint32_t>(input.size()) * 2654435761u;
  auto takeKeys = [&](bool silence) -> std::string {
    while (!held.empty()) {
      const std::optional<DecodedKey> key = DecodeKey(Bytes(held), silence);
      if (!key) {
        if (silence) return "no key out of " + Show(held) + " in silence";
        return {};
      }
      if (next == script.size()) return "a key nobody typed out of " + Show(held);
      const std::string verdict = JudgeTyped(*script[next], *key, held.size());
      if (!verdict.empty()) return verdict;
      held.erase(0, key->ByteCount);
      ++next;
    }
    return {};
  };

  for (std::size_t index = 0; index < script.size(); ++index) {
    const TypedKey& typed = *script[index];
    std::string_view bytes = typed.Bytes;
    while (!bytes.empty()) {
      cut = cut * 1664525u + 1013904223u;
      const std::size_t piece = 1 + (cut >> 24) % 4;
      held.append(bytes.substr(0, piece));
      bytes.remove_prefix(std::min(piece, bytes.size()));
      const std::string verdict = takeKeys(false);
      if (!verdict.empty()) return "typed keys: " + verdict;
      if (!bytes.empty() && next > index) {
        return "typed keys: " + Show(typed.Bytes) + " came out before all its bytes were in";
      }
    }
    if (typed.Alone) {
      const std::string verdict = takeKeys(true);
      if (!verdict.empty()) return "typed keys: " + verdict;
    }
    if (!typed.Alone && next != index + 1) {
      return "typed keys: waits on the complete key " + Show(typed.Bytes);
    }
  }
  if (!held.empty()) return "typed keys: left over " + Show(held);
  return {};
}

}  // namespace

std::string CheckKeyDecoderProperty(std::string_view input) {
  if (std::string verdict = CheckRawBytes(input); !verdict.empty()) return verdict;
  return CheckTypedKeys(input);
}
