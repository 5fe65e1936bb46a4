#include "converter/colour/art_cursor.h"

#include <algorithm>

#include "pc/control_codes.h"

namespace {

constexpr std::uint32_t TabStop = 8;

}  // namespace

ArtCursor::ArtCursor(Canvas& canvas, std::uint16_t width)
    : canvas_(canvas), width_(width == 0 ? static_cast<std::uint16_t>(Canvas::Columns) : width) {}

bool ArtCursor::Control(std::uint8_t byte) {
  switch (byte) {
    case CarriageReturn:
      Column = 0;
      return true;
    case LineFeed:
      Column = 0;
      ++Row;
      return true;
    case Backspace:
      if (Column > 0) --Column;
      return true;
    case Tab:
      Column = std::min<std::uint32_t>((Column / TabStop + 1) * TabStop, width_ - 1u);
      return true;
    case Bell:
      return true;
    default:
      return false;
  }
}

void ArtCursor::Draw(std::uint8_t character) {
  canvas_.Put(Row, Column, Cell{character, Attribute}, Colours);
  if (++Column == width_) {
    Column = 0;
    ++Row;
  }
}
