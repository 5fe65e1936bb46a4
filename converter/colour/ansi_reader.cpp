#include "converter/colour/ansi_reader.h"

#include <algorithm>
#include <cstring>

#include "pc/colour_order.h"
#include "pc/control_codes.h"
#include "pc/control_sequence_bytes.h"

namespace {

constexpr std::uint8_t Blank = ' ';

bool IsNumberByte(std::uint8_t byte) {
  return (byte >= '0' && byte <= '9') || byte == ';';
}

}  // namespace

const std::array<AnsiReader::Sequence, 11> AnsiReader::Sequences = {{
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
    : canvas_(canvas), cursor_(canvas, layout.Width), sauceWidth_(layout.Width) {
  canvas.SetIceColors(layout.IceColors);
}

void AnsiReader::Report(ArtFindings& findings) const {
  if (sauceWidth_ > Canvas::Columns) findings.CutWidth = sauceWidth_;
}

void AnsiReader::Read(std::string_view bytes) {
  for (const char character : bytes) {
    if (over_) return;
    const auto byte = static_cast<std::uint8_t>(character);
    if (byte == EndOfText) {
      over_ = true;
      return;
    }
    switch (mode_) {
      case Mode::Text:
        ReadText(byte);
        break;
      case Mode::Escape:
        if (byte == '[') {
          StartSequence();
        } else if (byte == Escape) {
          // the first escape led nowhere; this one may
        } else {
          mode_ = Mode::Text;
          // ESC and a character is a sequence of its own, which ANSI.SYS
          // did not know; ESC before a control code is dropped alone.
          if (byte < Blank) ReadText(byte);
        }
        break;
      case Mode::Sequence:
        ReadInSequence(byte);
        break;
    }
  }
}

void AnsiReader::ReadText(std::uint8_t byte) {
  if (byte == Escape) {
    mode_ = Mode::Escape;
  } else if (!cursor_.Control(byte)) {
    cursor_.Draw(byte);
  }
}

// A byte that cannot belong to a sequence cuts it off: the sequence is
// skipped, and the byte is read as it would be outside one.
void AnsiReader::ReadInSequence(std::uint8_t byte) {
  if (IsParameterByte(byte)) {
    if (!IsNumberByte(byte)) {
      unknownSequence_ = true;
    } else if (byte == ';') {
      if (numberCount_ == 0) numberCount_ = 1;
      if (numberCount_ < MostNumbers) numbers_[numberCount_] = 0;
      ++numberCount_;
    } else {
      if (numberCount_ == 0) numberCount_ = 1;
      if (numberCount_ <= MostNumbers) {
        std::uint16_t& number = numbers_[numberCount_ - 1];
        number = static_cast<std::uint16_t>(
            std::min<unsigned>(number * 10u + (byte - '0'), LargestNumber));
      }
    }
    // a count past MostNumbers only grows while semicolons keep coming
    numberCount_ = std::min(numberCount_, MostNumbers + 1);
  } else if (IsIntermediateByte(byte)) {
    unknownSequence_ = true;
  } else if (IsFinalByte(byte)) {
    EndSequence(byte);
  } else {
    mode_ = Mode::Text;
    ReadText(byte);
  }
}

void AnsiReader::StartSequence() {
  mode_ = Mode::Sequence;
  numbers_.fill(0);
  numberCount_ = 0;
  unknownSequence_ = false;
}

void AnsiReader::EndSequence(std::uint8_t finalByte) {
  mode_ = Mode::Text;
  if (unknownSequence_) return;
  for (const Sequence& sequence : Sequences) {
    if (static_cast<std::uint8_t>(sequence.Final) == finalByte) {
      (this->*sequence.Act)();
      return;
    }
  }
}

std::uint16_t AnsiReader::Number(std::size_t index, std::uint16_t absent) const {
  if (index >= std::min(numberCount_, MostNumbers) || numbers_[index] == 0) return absent;
  return numbers_[index];
}

void AnsiReader::MoveTo() {
  cursor_.Row = Number(0, 1) - 1u;
  cursor_.Column = std::min<std::uint32_t>(Number(1, 1), cursor_.Width()) - 1u;
}
void AnsiReader::MoveUp() {
  cursor_.Row -= std::min<std::uint64_t>(Number(0, 1), cursor_.Row);
}
void AnsiReader::MoveDown() {
  cursor_.Row += Number(0, 1);
}
void AnsiReader::MoveForward() {
  cursor_.Column = std::min<std::uint32_t>(cursor_.Column + Number(0, 1), cursor_.Width() - 1u);
}
void AnsiReader::MoveBack() {
  cursor_.Column -= std::min<std::uint32_t>(Number(0, 1), cursor_.Column);
}
void AnsiReader::SavePosition() {
  savedRow_ = cursor_.Row;
  savedColumn_ = cursor_.Column;
}
void AnsiReader::RestorePosition() {
  cursor_.Row = savedRow_;
  cursor_.Column = savedColumn_;
}

void AnsiReader::EraseDisplay() {
  if (numberCount_ != 1 || numbers_[0] != 2) return;
  canvas_.Clear();
  cursor_.Row = 0;
  cursor_.Column = 0;
}

// The rest of the row, up to the art's own width, takes blanks in the
// colours in force.
void AnsiReader::EraseToRowEnd() {
  if (Number(0, 0) != 0) return;
  const std::size_t end = std::min<std::size_t>(cursor_.Width(), Canvas::Columns);
  for (std::size_t column = cursor_.Column; column < end; ++column) {
    canvas_.Put(cursor_.Row, column, Cell{Blank, cursor_.Attribute});
  }
}

void AnsiReader::SelectRendition() {
  if (numberCount_ == 0) {
    ApplyRendition(0);
  }
  for (std::size_t index = 0; index < std::min(numberCount_, MostNumbers); ++index) {
    ApplyRendition(numbers_[index]);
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
