// The checks behind the warnings for UTF-8 text and colour screens read as
// text. They look at the first block read and at the file's last bytes
// only, so they cost the conversion nothing that grows with the input.
#include "converter/conversion/input_signs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "pc/control_codes.h"

namespace {

bool Continues(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at text[at], which begins with a
// byte above 7Fh: 2 to 4, 0 when it is no valid sequence, and -1 when the
// text ends inside what could still be one.
int SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  // The second byte's range, narrower after some leads: no overlong forms,
  // no surrogates, nothing past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (int index = 1; index < length; ++index) {
    const std::size_t position = at + static_cast<std::size_t>(index);
    if (position >= text.size()) return -1;
    const auto byte = static_cast<unsigned char>(text[position]);
    if (index == 1 ? (byte < low || byte > high) : !Continues(byte)) return 0;
  }
  return length;
}

// Text up to its end holds no control code but those that art is made of:
// escape, tab and the line ends. A screen dump's attributes are mostly
// below 20h (7 is light grey on black).
bool ReadsAsText(std::string_view block) {
  const std::string_view text = block.substr(0, block.find(EndOfText));
  return std::all_of(text.begin(), text.end(), [](char character) {
    const auto byte = static_cast<unsigned char>(character);
    return byte >= 0x20 || byte == Escape || byte == '\t' || byte == '\r' || byte == '\n';
  });
}

}  // namespace

bool LooksLikeUtf8(std::string_view text) {
  bool sequenceSeen = false;
  std::size_t at = 0;
  while (at < text.size()) {
    // ASCII eight bytes at a time: a byte at a time, the look at a read of
    // plain screens took longer than converting them.
    std::uint64_t eight = 0;
    if (at + sizeof eight <= text.size()) {
      std::memcpy(&eight, text.data() + at, sizeof eight);
      if ((eight & 0x8080808080808080u) == 0) {
        at += sizeof eight;
        continue;
      }
    }
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const int length = SequenceLength(text, at);
    if (length < 0) break;
    if (length == 0) return false;
    sequenceSeen = true;
    at += static_cast<std::size_t>(length);
  }
  return sequenceSeen;
}

ColourScreenSign SauceSign(std::string_view lastBytes) {
  if (lastBytes.size() != SauceRecordSize) return {};
  const std::optional<SauceRecord> sauce = ReadSauceRecord(lastBytes);
  if (!sauce) return {};
  const ColourFormat* format = FormatOfSauce(*sauce);
  if (format == nullptr) return {};
  return {format, true};
}

FirstBlockSigns LookAtFirstBlock(std::string_view block) {
  FirstBlockSigns signs;
  signs.Utf8 = LooksLikeUtf8(block.substr(0, block.find(EndOfText)));
  for (const ColourFormat& format : ColourFormats()) {
    if (format.ShowsIn != nullptr && format.ShowsIn(block)) {
      signs.Colour = {&format, false};
      break;
    }
  }
  return signs;
}

ColourScreenSign OtherFormatSign(std::string_view block, const ColourFormat& format) {
  if (format.ShowsIn != nullptr && format.ShowsIn(block)) return {};
  for (const ColourFormat& other : ColourFormats()) {
    if (&other == &format || other.OptionWord == format.AlsoDraws || other.ShowsIn == nullptr ||
        !other.ShowsIn(block))
      continue;
    if (other.Text && !format.Text && !ReadsAsText(block)) continue;
    return {&other, false};
  }
  return {};
}
