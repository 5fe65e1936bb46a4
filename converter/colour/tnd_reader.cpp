#include "converter/colour/tnd_reader.h"

#include "converter/colour/rendition.h"

namespace {

constexpr std::string_view Identity = "\x18TUNDRA24";

// The codes, and how many bytes follow each.
constexpr std::uint8_t Position = 1;
constexpr std::uint8_t Foreground = 2;
constexpr std::uint8_t Background = 4;
constexpr std::uint8_t BothColours = 6;

std::size_t OperandBytes(std::uint8_t code) {
  switch (code) {
    case Position:
      return 8;
    case Foreground:
    case Background:
      return 5;
    case BothColours:
      return 9;
    default:
      return 0;
  }
}

// Four bytes, high first.
std::uint32_t Number(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
         std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// A colour of four bytes: the high one is not read.
Rgb Colour(const std::uint8_t* bytes) {
  return Rgb{bytes[1], bytes[2], bytes[3]};
}

}  // namespace

TndReader::TndReader(Canvas& canvas, const SauceLayout& layout)
    : canvas_(canvas), width_(layout.Width == 0 ? Canvas::Columns : layout.Width) {
  canvas.SetIceColors(true);
}

void TndReader::Read(std::string_view bytes) {
  if (!header_.Complete()) {
    bytes.remove_prefix(header_.Take(bytes));
    const std::string_view gathered = header_.Gathered();
    identity_ = Identity.starts_with(gathered);
    if (!identity_ || !header_.Complete()) return;
  }
  for (const char byte : bytes) ReadByte(static_cast<std::uint8_t>(byte));
}

void TndReader::ReadByte(std::uint8_t byte) {
  if (code_ == 0) {
    if (OperandBytes(byte) == 0) {
      Draw(byte);
    } else {
      code_ = byte;
      operandBytes_ = 0;
    }
    return;
  }
  operands_[operandBytes_++] = byte;
  if (operandBytes_ == OperandBytes(code_)) Act();
}

void TndReader::Act() {
  const std::uint8_t code = code_;
  code_ = 0;
  if (code == Position) {
    row_ = Number(&operands_[0]);
    column_ = Number(&operands_[4]);
    return;
  }
  // A colour code's character is drawn whatever it is, a code's byte too:
  // it can stand nowhere else.
  if (code == Foreground || code == BothColours) foreground_ = Colour(&operands_[1]);
  if (code == Background) background_ = Colour(&operands_[1]);
  if (code == BothColours) background_ = Colour(&operands_[5]);
  Draw(operands_[0]);
}

// The cursor goes to the next row before a character that would stand
// past the art's last column, so that a line as wide as the art leaves no
// empty row after it.
void TndReader::Draw(std::uint8_t character) {
  if (column_ >= width_) {
    column_ = 0;
    ++row_;
  }
  Rendition rendition;
  rendition.OwnForeground = foreground_;
  rendition.OwnBackground = background_;
  const Look look = LookOf(rendition, true, true);
  canvas_.Put(row_, column_, Cell{character, look.Attribute}, look.Colours);
  ++column_;
}

void TndReader::Report(ArtFindings& findings) const {
  if (!identity_ || !header_.Complete()) {
    findings.NoHeader = true;
    return;
  }
  if (width_ > Canvas::Columns) findings.CutWidth = width_;
  if (code_ != 0) findings.EndsInsideACode = true;
}

bool BeginsAsTnd(std::string_view block) {
  return block.starts_with(Identity);
}
