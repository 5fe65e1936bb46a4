#include "converter/colour/adf_reader.h"

#include <algorithm>
#include <array>

#include "converter/colour/six_bit_palette.h"

namespace {

// The registers that hold the attributes' sixteen colours: the EGA's
// colour numbers, which a VGA's sixteen point at, brown's among them.
constexpr std::array<std::uint8_t, 16> AttributeRegisters = {0,  1,  2,  3,  4,  5,  20, 7,
                                                             56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

AdfReader::AdfReader(Canvas& canvas, const SauceLayout&)
    : canvas_(canvas), cells_(canvas, Canvas::Columns) {
  canvas.SetIceColors(true);
}

void AdfReader::Read(std::string_view bytes) {
  if (stage_ == Stage::Header) {
    bytes.remove_prefix(header_.Take(bytes));
    if (!header_.Complete()) return;
    stage_ = Stage::Font;
  }
  if (stage_ == Stage::Font) {
    // The font is passed over: a terminal shows code page 437's glyphs.
    const std::size_t skipped = std::min<std::size_t>(fontLeft_, bytes.size());
    fontLeft_ -= static_cast<std::uint32_t>(skipped);
    bytes.remove_prefix(skipped);
    if (fontLeft_ > 0) return;
    // A file that ends before its cells draws nothing, in no colours of its
    // own; registers that hold the VGA's own colours bring none either.
    const Palette palette = SixBitPalette(header_.Gathered().substr(1), AttributeRegisters);
    if (palette != VgaColors) canvas_.SetPalette(palette);
    stage_ = Stage::Cells;
  }
  cells_.Read(bytes);
}

void AdfReader::Report(ArtFindings& findings) const {
  if (header_.Gathered().empty()) {
    findings.NoHeader = true;
    return;
  }
  if (stage_ != Stage::Cells) {
    findings.EndsBeforeItsCells = true;
    return;
  }
  cells_.Report(findings);
  findings.OwnFont = true;
}
