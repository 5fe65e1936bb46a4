#include "converter/colour/ansi_reader.h"

#include <algorithm>
#include <cstring>

#include "pc/colour_order.h"
#include "pc/control_codes.h"

namespace {

constexpr std::uint8_t Blank = ' ';

}  // namespace

const std::array<AnsiReader::Action, 14> AnsiReader::Actions = {{
    {0, 'H', &AnsiReader::MoveTo},  // row;column, counted from 1
    {0, 'f', &AnsiReader::MoveTo},
    {0, 'A', &AnsiReader::MoveUp},
    {0, 'B', &AnsiReader::MoveDown},
    {0, 'C', &AnsiReader::MoveForward},
    {0, 'D', &AnsiReader::MoveBack},
    {0, 's', &AnsiReader::SavePosition},
    {0, 'u', &AnsiReader::RestorePosition},
    {0, 'J', &AnsiReader::EraseDisplay},        // 2 alone: clear and go home
    {0, 'K', &AnsiReader::EraseToRowEnd},       // from the cursor on
    {0, 'm', &AnsiReader::SelectRendition},     // the colours of the text that follows
    {0, 't', &AnsiReader::SelectDirectColour},  // PabloDraw's: 0 or 1;red;green;blue
    {'?', 'h', &AnsiReader::SetIceColours},     // 33: blink is a bright background
    {'?', 'l', &AnsiReader::ResetIceColours},   // 33: blink is blink again
}};

AnsiReader::AnsiReader(Canvas& canvas, const SauceLayout& layout)
    : AnsiReader(canvas, layout, {}) {}

AnsiReader::AnsiReader(Canvas& canvas, const SauceLayout& layout, std::span<const OwnCode> ownCodes)
    : TextArtReader(canvas, layout, TextCodes{.EscapeSequences = true, .Own = ownCodes}),
      iceColors_(layout.IceColors) {}

void AnsiReader::Sequence(const ControlSequence& sequence) {
  if (sequence.Unusual) return;
  if (sequence.AfterColon != 0 && sequence.Final != 'm') return;
  for (const Action& action : Actions) {
    if (static_cast<std::uint8_t>(action.PrivateMark) == sequence.PrivateMark &&
        static_cast<std::uint8_t>(action.Final) == sequence.Final) {
      (this->*action.Act)(sequence);
      return;
    }
  }
}

void AnsiReader::Text(std::string_view text) {
  if ((cursor_.Attribute & 0x80) != 0) SettleIceColours();
  TextArtReader::Text(text);
}

void AnsiReader::SettleIceColours() {
  if (iceColorsSettled_) return;
  iceColorsSettled_ = true;
  canvas_.SetIceColors(iceColors_);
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
  if ((cursor_.Attribute & 0x80) != 0) SettleIceColours();
  for (std::size_t column = cursor_.Column; column < end; ++column) {
    canvas_.Put(cursor_.Row, column, Cell{Blank, cursor_.Attribute}, cursor_.Colours);
  }
}

// A code's own numbers follow it after colons (38:5:1); codes other than
// the colours have none that draw.
void AnsiReader::SelectRendition(const ControlSequence& sequence) {
  if (sequence.Count == 0) {
    ApplyRendition(0);
  }
  const std::size_t count = std::min(sequence.Count, ControlSequence::MostNumbers);
  for (std::size_t index = 0; index < count; ++index) {
    const std::uint16_t code = sequence.Numbers[index];
    if (code == 38 || code == 48) {
      index += ApplyColour(sequence, index);
      continue;
    }
    ApplyRendition(code);
    while (index + 1 < count && (sequence.AfterColon >> (index + 1) & 1) != 0) ++index;
  }
  UpdateAttribute();
}

std::size_t AnsiReader::ApplyColour(const ControlSequence& sequence, std::size_t index) {
  const std::size_t count = std::min(sequence.Count, ControlSequence::MostNumbers);
  const bool foreground = sequence.Numbers[index] == 38;
  std::size_t own = 0;
  while (index + own + 1 < count && (sequence.AfterColon >> (index + own + 1) & 1) != 0) ++own;
  // A number left out is 0, as in every sequence; with colons, the code's
  // own numbers are all it has.
  const std::size_t end = own != 0 ? index + own + 1 : count;
  const auto number = [&](std::size_t at) -> unsigned {
    return index + at < end ? sequence.Numbers[index + at] : 0;
  };
  const unsigned form = number(1);
  // With colons, 38:2 may name a colour space before red (38:2::r:g:b).
  const std::size_t red = own >= 5 ? 3 : 2;
  if (form == 2) {
    const unsigned r = number(red), g = number(red + 1), b = number(red + 2);
    if (r <= 255 && g <= 255 && b <= 255) {
      SetColour(foreground, Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                static_cast<std::uint8_t>(b)});
    }
    return own != 0 ? own : 4;
  }
  if (form == 5) {
    const unsigned colour = number(2);
    if (colour <= 255) {
      const auto indexed = static_cast<std::uint8_t>(colour);
      // The sixteen are the attributes' own colours, as 30-37 and 90-97
      // are, and bold brightens them as it does those.
      if (foreground && indexed < 16) {
        ApplyRendition(static_cast<std::uint16_t>(indexed < 8 ? 30 + indexed : 82 + indexed));
      } else if (!foreground && indexed < 8) {
        ApplyRendition(static_cast<std::uint16_t>(40 + indexed));
      } else {
        SetColour(foreground, IndexedColour(indexed));
      }
    }
    return own != 0 ? own : 2;
  }
  return own != 0 ? own : 1;
}

void AnsiReader::SetColour(bool foreground, std::optional<Rgb> colour) {
  (foreground ? rendition_.OwnForeground : rendition_.OwnBackground) = colour;
}

// ESC [ 0 ; red ; green ; blue t is a background, ESC [ 1 ; ... t a
// foreground, as PabloDraw writes them after the sixteen-colour SGR.
void AnsiReader::SelectDirectColour(const ControlSequence& sequence) {
  const std::size_t count = std::min(sequence.Count, ControlSequence::MostNumbers);
  if (count == 0 || sequence.Numbers[0] > 1) return;
  std::array<std::uint8_t, 3> primaries{};
  for (std::size_t primary = 0; primary < primaries.size(); ++primary) {
    const std::uint16_t value = primary + 1 < count ? sequence.Numbers[primary + 1] : 0;
    if (value > 255) return;
    primaries[primary] = static_cast<std::uint8_t>(value);
  }
  SetColour(sequence.Numbers[0] == 1, Rgb{primaries[0], primaries[1], primaries[2]});
  UpdateAttribute();
}

namespace {

bool NamesIceColours(const ControlSequence& sequence) {
  for (std::size_t index = 0; index < std::min(sequence.Count, ControlSequence::MostNumbers);
       ++index) {
    if (sequence.Numbers[index] == 33) return true;
  }
  return false;
}

}  // namespace

void AnsiReader::SetIceColours(const ControlSequence& sequence) {
  if (!NamesIceColours(sequence)) return;
  iceColors_ = true;
  UpdateAttribute();
}

void AnsiReader::ResetIceColours(const ControlSequence& sequence) {
  if (!NamesIceColours(sequence)) return;
  iceColors_ = false;
  UpdateAttribute();
}

void AnsiReader::ApplyRendition(std::uint16_t code) {
  Rendition& rendition = rendition_;
  if (code >= 30 && code <= 37) {
    rendition.Foreground = AnsiToPcColor[code - 30];
    rendition.OwnForeground.reset();
  } else if (code >= 90 && code <= 97) {
    rendition.Foreground = static_cast<std::uint8_t>(AnsiToPcColor[code - 90] + 8);
    rendition.OwnForeground.reset();
  } else if (code >= 40 && code <= 47) {
    rendition.Background = AnsiToPcColor[code - 40];
    rendition.OwnBackground.reset();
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
        rendition.OwnForeground.reset();
        break;
      case 49:
        rendition.Background = 0;
        rendition.OwnBackground.reset();
        break;
      default:
        break;  // underline and the rest: a PC's colour screen had none
    }
  }
}

void AnsiReader::UpdateAttribute() {
  const Look look =
      LookOf(rendition_, iceColors_, iceColorsSettled_ ? canvas_.IceColors() : iceColors_);
  cursor_.Attribute = look.Attribute;
  cursor_.Colours = look.Colours;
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
