#include "converter/colour/idf_reader.h"

#include <algorithm>

#include "converter/colour/six_bit_palette.h"

namespace {

// Two versions wrote the one layout.
constexpr std::string_view Identities[] = {
    "\x04"
    "1.4",
    "\x04"
    "1.3"};
constexpr std::size_t IdentitySize = 4;
// The header's third word: the art's last column, counted from 0.
constexpr std::size_t LastColumnAt = 8;

bool AgreesWithAnIdentity(std::string_view bytes) {
  const std::string_view start = bytes.substr(0, IdentitySize);
  return std::any_of(std::begin(Identities), std::end(Identities),
                     [&](std::string_view identity) { return identity.starts_with(start); });
}

}  // namespace

IdfReader::IdfReader(Canvas& canvas, const SauceLayout& layout)
    : canvas_(canvas), artSize_(layout.ArtSize) {
  canvas.SetIceColors(true);
}

void IdfReader::Read(std::string_view bytes) {
  if (!header_.Complete()) {
    ReadHeader(bytes);
    if (!cells_) return;
  }
  if (cellBytesLeft_) {
    const auto cellBytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(*cellBytesLeft_, bytes.size()));
    ReadCells(bytes.substr(0, cellBytes));
    *cellBytesLeft_ -= cellBytes;
    bytes.remove_prefix(cellBytes);
    trailer_.append(bytes.substr(0, TrailerSize - std::min(TrailerSize, trailer_.size())));
    return;
  }
  // The art's length unknown, its last bytes are held back: those that
  // more bytes push out are cells.
  trailer_.append(bytes);
  if (trailer_.size() > TrailerSize) {
    const std::size_t cellBytes = trailer_.size() - TrailerSize;
    ReadCells(std::string_view(trailer_).substr(0, cellBytes));
    trailer_.erase(0, cellBytes);
  }
}

void IdfReader::ReadHeader(std::string_view& bytes) {
  bytes.remove_prefix(header_.Take(bytes));
  identity_ = AgreesWithAnIdentity(header_.Gathered());
  if (!identity_ || !header_.Complete()) return;
  // The cells fill the art's rows from the first column to its last; the
  // other corners change nothing of that.
  cells_.emplace(canvas_, std::uint32_t{header_.Word(LastColumnAt)} + 1);
  if (artSize_) {
    const std::uint64_t before = HeaderSize + TrailerSize;
    cellBytesLeft_ = *artSize_ > before ? *artSize_ - before : 0;
  }
}

void IdfReader::ReadCells(std::string_view bytes) {
  for (const char byte : bytes) {
    code_[codeBytes_++] = static_cast<std::uint8_t>(byte);
    if (codeBytes_ < 2) continue;
    const bool run = code_[0] == 1 && code_[1] == 0;
    if (!run) {
      cells_->Put(Cell{code_[0], code_[1]});
      codeBytes_ = 0;
    } else if (codeBytes_ == code_.size()) {
      cells_->Put(Cell{code_[4], code_[5]}, static_cast<std::uint32_t>(code_[2] | code_[3] << 8));
      codeBytes_ = 0;
    }
  }
}

void IdfReader::Finish() {
  if (!cells_ || trailer_.size() < TrailerSize) return;
  // A character without its attribute before the font is left out, as a
  // dump's is.
  if (codeBytes_ == 1) cells_->Read(std::string(1, static_cast<char>(code_[0])));
  const Palette palette = SixBitPalette(trailer_.substr(FontSize), SixteenRegisters);
  // The VGA's own colours are no palette of the file's.
  if (palette != VgaColors) canvas_.SetPalette(palette);
}

void IdfReader::Report(ArtFindings& findings) const {
  if (!cells_) {
    findings.NoHeader = true;
    return;
  }
  if (trailer_.size() < TrailerSize) {
    findings.EndsBeforeItsCells = true;
    return;
  }
  cells_->Report(findings);
  findings.WidthInHeader = true;
  findings.OwnFont = true;
  if (codeBytes_ > 1) findings.EndsInsideACode = true;
}

bool BeginsAsIdf(std::string_view block) {
  return block.size() >= IdentitySize && AgreesWithAnIdentity(block);
}
