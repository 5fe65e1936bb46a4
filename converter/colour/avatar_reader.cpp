#include "converter/colour/avatar_reader.h"

#include <algorithm>
#include <cstdint>

#include "pc/control_codes.h"

namespace {

constexpr char ClearScreenCode = '\x0c';  // Ctrl-L
constexpr char RepeatCode = '\x19';       // Ctrl-Y, a character, a count
constexpr char CommandCode = '\x16';      // Ctrl-V and a command

// The commands after Ctrl-V.
constexpr char SetAttribute = '\x01';  // and the attribute
constexpr char BlinkOn = '\x02';
constexpr char Up = '\x03';
constexpr char Down = '\x04';
constexpr char Left = '\x05';
constexpr char Right = '\x06';
constexpr char ClearToRowEnd = '\x07';
constexpr char MoveTo = '\x08';  // and a row and a column, counted from 1

// The attribute of a cleared screen, and of the art before any code:
// cyan on black.
constexpr std::uint8_t DefaultAttribute = 3;
constexpr std::uint8_t BlinkBit = 0x80;
constexpr std::uint8_t Blank = ' ';

// How many bytes a code takes, its first byte among them, once its
// command byte is there.
std::size_t LengthOf(std::string_view held) {
  switch (held[0]) {
    case RepeatCode:
      return 3;
    case CommandCode:
      if (held.size() < 2) return 2;
      if (held[1] == SetAttribute) return 3;
      if (held[1] == MoveTo) return 4;
      return 2;
    default:
      return 1;
  }
}

CodeMatch MatchCode(std::string_view held) {
  return held.size() == LengthOf(held) ? CodeMatch::Whole : CodeMatch::Unfinished;
}

// An argument is a byte of value, even 1Ah or a control code.
constexpr OwnCode AvatarCodes[] = {
    {.First = ClearScreenCode, .Match = &MatchCode, .Binary = true},
    {.First = RepeatCode, .Match = &MatchCode, .Binary = true},
    {.First = CommandCode, .Match = &MatchCode, .Binary = true},
};
constexpr TextCodes AvatarText = {.EscapeSequences = false, .Own = AvatarCodes};

std::uint8_t ByteAt(std::string_view code, std::size_t at) {
  return static_cast<std::uint8_t>(code[at]);
}

}  // namespace

AvatarReader::AvatarReader(Canvas& canvas, const SauceLayout& layout)
    : TextArtReader(canvas, layout, AvatarText) {
  cursor_.Attribute = DefaultAttribute;
}

// A repeated character is read as it would be alone, so that a control
// code among the repeats acts; it starts no code.
void AvatarReader::Code(std::string_view code) {
  switch (code[0]) {
    case ClearScreenCode:
      ClearScreen();
      cursor_.Attribute = DefaultAttribute;
      return;
    case RepeatCode:
      for (std::uint8_t count = ByteAt(code, 2); count > 0; --count) Text(code.substr(1, 1));
      return;
    default:
      Command(code);
  }
}

// The moves stop at the top row and at the first and last columns, and
// down goes on as far as the canvas does, as ANSI art's do.
void AvatarReader::Command(std::string_view code) {
  const std::uint32_t lastColumn = cursor_.Width() - 1u;
  switch (code[1]) {
    case SetAttribute:
      cursor_.Attribute = ByteAt(code, 2);
      return;
    case BlinkOn:
      cursor_.Attribute |= BlinkBit;
      return;
    case Up:
      if (cursor_.Row > 0) --cursor_.Row;
      return;
    case Down:
      ++cursor_.Row;
      return;
    case Left:
      if (cursor_.Column > 0) --cursor_.Column;
      return;
    case Right:
      cursor_.Column = std::min(cursor_.Column + 1u, lastColumn);
      return;
    case ClearToRowEnd: {
      const std::size_t end = std::min<std::size_t>(cursor_.Width(), Canvas::Columns);
      for (std::size_t column = cursor_.Column; column < end; ++column)
        canvas_.Put(cursor_.Row, column, Cell{Blank, cursor_.Attribute});
      return;
    }
    case MoveTo:
      // A 0 is taken as 1, as ANSI art takes it.
      cursor_.Row = std::max<std::uint8_t>(ByteAt(code, 2), 1) - 1u;
      cursor_.Column =
          std::min<std::uint32_t>(std::max<std::uint8_t>(ByteAt(code, 3), 1), cursor_.Width()) - 1u;
      return;
    default:
      otherCodeSeen_ = true;
  }
}

void AvatarReader::Report(ArtFindings& findings) const {
  TextArtReader::Report(findings);
  findings.CodesSkipped = otherCodeSeen_;
}

bool HoldsAvatarAttributes(std::string_view block) {
  const std::string_view text = block.substr(0, block.find(EndOfText));
  constexpr std::string_view Attribute = {"\x16\x01", 2};
  const std::size_t at = text.find(Attribute);
  return at != std::string_view::npos && at + Attribute.size() < text.size();
}
