#include "converter/colour/ansi_reader.h"

#include <algorithm>
#include <cstring>

#include "pc/colour_order.h"
#include "pc/control_codes.h"

namespace {

constexpr std::uint8_t Blank = ' ';

}  // namespace

const std::array<AnsiReader::Action, 11> AnsiReader::Actions = {{
    {'H', &AnsiReader::MoveTo},  // row;column, counted from 1
    {'f', &AnsiReader::MoveTo},
    {'A', &AnsiReader::MoveUp},
    {'B', &AnsiReader::MoveDown},
    {'C', &AnsiReader::MoveForward},
    {'D', &AnsiReader::MoveBack},
    {'s', &AnsiReader::SavePosition},
    {'u', &AnsiReader::RestorePosition},
    {'J', &AnsiReader::EraseDisplay},     // 2 alone: clear and go home
    {'K', &AnsiReader::EraseToRowEnd},    // from the cursor on
    {'m', &AnsiReader::SelectRendition},  // the colours of the text that follows
}};

AnsiReader::AnsiReader(Canvas& canvas, const SauceLayout& layout)
    : AnsiReader(canvas, layout, {}) {}

AnsiReader::AnsiReader(Canvas& canvas, const SauceLayout& layout, std::span<const OwnCode> ownCodes)
    : TextArtReader(canvas, layout, TextCodes{.EscapeSequences = true, .Own = ownCodes}) {}

void AnsiReader::Sequence(const ControlSequence& sequence) {
  if (sequence.Unusual || sequence.PrivateMark != 0 || sequence.AfterColon != 0) return;
  for (const Action& action : Actions) {
    if (static_cast<std::uint8_t>(action.Final) == sequence.Final) {
      (this->*action.Act)(sequence);
      return;
    }
  }
}

void AnsiReader::MoveTo(const ControlSequence& sequence) {
  cursor_.Row = sequence.Number(0, 1) - 1u;
  cursor_.Column = std::min<std::uint32_t>(sequence.Number(1, 1), cursor_.Width()) - 1u;
}
void AnsiReader::MoveUp(const ControlSequence& sequence) {
  cursor_.Row -= std::min<std::uint64_t>(sequence.Number(0, 1), cursor_.Row);
}
void AnsiReader::MoveDown(const ControlSequence& sequence) {
  cursor_.Row += sequence.Number(0, 1);
}
void AnsiReader::MoveForward(const ControlSequence& sequence) {
  cursor_.Column =
      std::min<std::uint32_t>(cursor_.Column + sequence.Number(0, 1), cursor_.Width() - 1u);
}
void AnsiReader::MoveBack(const ControlSequence& sequence) {
  cursor_.Column -= std::min<std::uint32_t>(sequence.Number(0, 1), cursor_.Column);
}
void AnsiReader::SavePosition(const ControlSequence&) {
  savedRow_ = cursor_.Row;
  savedColumn_ = cursor_.Column;
}
void AnsiReader::RestorePosition(const ControlSequence&) {
  cursor_.Row = savedRow_;
  cursor_.Column = savedColumn_;
}

void AnsiReader::EraseDisplay(const ControlSequence& sequence) {
  if (sequence.Count != 1 || sequence.Numbers[0] != 2) return;
  ClearScreen();
}

// The rest of the row, up to the art's own width, takes blanks in the
// colours in force.
void AnsiReader::EraseToRowEnd(const ControlSequence& sequence) {
  if (sequence.Number(0, 0) != 0) return;
  const std::size_t end = std::min<std::size_t>(cursor_.Width(), Canvas::Columns);
  for (std::size_t column = cursor_.Column; column < end; ++column) {
    canvas_.Put(cursor_.Row, column, Cell{Blank, cursor_.Attribute});
  }
}

void AnsiReader::SelectRendition(const ControlSequence& sequence) {
  if (sequence.Count == 0) {
    ApplyRendition(0);
  }
  for (std::size_t index = 0; index < std::min(sequence.Count, ControlSequence::MostNumbers);
       ++index) {
    ApplyRendition(sequence.Numbers[index]);
  }
  UpdateAttribute();
}

void AnsiReader::ApplyRendition(std::uint16_t code) {
  Rendition& rendition = rendition_;
  if (code >= 30 && code <= 37) {
    rendition.Foreground = AnsiToPcColor[code - 30];
  } else if (code >= 90 && code <= 97) {
    rendition.Foreground = static_cast<std::uint8_t>(AnsiToPcColor[code - 90] + 8);
  } else if (code >= 40 && code <= 47) {
    rendition.Background = AnsiToPcColor[code - 40];
  } else {
    switch (code) {
      case 0:
        rendition = Rendition{};
        break;
      case 1:
        rendition.Bold = true;
        break;
      case 5:
        rendition.Blink = true;
        break;
      case 7:
        rendition.Reverse = true;
        break;
      case 8:
        rendition.Concealed = true;
        break;
      case 22:
        rendition.Bold = false;
        break;
      case 25:
        rendition.Blink = false;
        break;
      case 27:
        rendition.Reverse = false;
        break;
      case 28:
        rendition.Concealed = false;
        break;
      case 39:
        rendition.Foreground = 7;
        break;
      case 49:
        rendition.Background = 0;
        break;
      default:
        break;  // underline and the rest: a PC's colour screen had none
    }
  }
}

// Reverse swaps the two colours and leaves brightness and blink where they
// are, in bits 3 and 7; concealed text takes the colour of its background.
void AnsiReader::UpdateAttribute() {
  const Rendition& rendition = rendition_;
  const auto colour = static_cast<std::uint8_t>(rendition.Foreground & 7);
  std::uint8_t foreground = rendition.Reverse ? rendition.Background : colour;
  const std::uint8_t background = rendition.Reverse ? colour : rendition.Background;
  bool bright = rendition.Bold || rendition.Foreground >= 8;
  if (rendition.Concealed) {
    foreground = background;
    bright = rendition.Blink && canvas_.IceColors();
  }
  cursor_.Attribute = static_cast<std::uint8_t>((rendition.Blink ? 0x80 : 0) | background << 4 |
                                                (bright ? 8 : 0) | foreground);
}

bool HoldsEscapeSequences(std::string_view text) {
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (at < end) {
    const void* found = std::memchr(at, Escape, static_cast<std::size_t>(end - at));
    if (found == nullptr) return false;
    at = static_cast<const char*>(found) + 1;
    if (at < end && *at == '[') return true;
  }
  return false;
}

bool HoldsEscapeSequencesBeforeItsEnd(std::string_view block) {
  return HoldsEscapeSequences(block.substr(0, block.find(EndOfText)));
}
