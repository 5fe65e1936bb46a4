#include "converter/colour/xbin_reader.h"

#include <algorithm>

namespace {

constexpr std::string_view Identity = "XBIN\x1a";

// The header's flags.
constexpr std::uint8_t PaletteFlag = 0x01;
constexpr std::uint8_t FontFlag = 0x02;
constexpr std::uint8_t CompressedFlag = 0x04;
constexpr std::uint8_t NonBlinkFlag = 0x08;
constexpr std::uint8_t SecondFontFlag = 0x10;

// A run's first byte: its kind in the top two bits, its cells less one in
// the rest.
constexpr std::uint8_t RunKindBits = 0xc0;
constexpr std::uint8_t PlainRun = 0x00;         // character, attribute for each cell
constexpr std::uint8_t CharacterRun = 0x40;     // one character, then an attribute a cell
constexpr std::uint8_t AttributeRun = 0x80;     // one attribute, then a character a cell
constexpr std::uint8_t RepeatedCellRun = 0xc0;  // one character and attribute for all

// The palette's six bits a primary widened to eight, the top bits again at
// the bottom, so that 3Fh is full brightness.
std::uint8_t EightBits(std::uint8_t sixBits) {
  const auto value = static_cast<std::uint8_t>(sixBits & 0x3f);
  return static_cast<std::uint8_t>(value << 2 | value >> 4);
}

std::uint16_t Word(const std::array<std::uint8_t, XbinReader::PaletteSize>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

XbinReader::XbinReader(Canvas& canvas, const SauceLayout&) : canvas_(canvas) {}

void XbinReader::Read(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size() && stage_ != Stage::Over) {
    const auto byte = static_cast<std::uint8_t>(bytes[at]);
    switch (stage_) {
      case Stage::Header:
        ReadHeaderByte(byte);
        ++at;
        break;
      case Stage::OwnPalette:
        bytes_[have_++] = byte;
        ++at;
        if (have_ == PaletteSize) {
          Palette palette;
          for (std::size_t colour = 0; colour < palette.size(); ++colour) {
            palette[colour] = Rgb{EightBits(bytes_[3 * colour]), EightBits(bytes_[3 * colour + 1]),
                                  EightBits(bytes_[3 * colour + 2])};
          }
          canvas_.SetPalette(palette);
          stage_ = (flags_ & FontFlag) != 0 ? Stage::Font : Stage::Cells;
          if (stage_ == Stage::Cells) StartCells();
        }
        break;
      case Stage::Font: {
        // A font velk cannot show is passed over whole, however large.
        const std::size_t skipped = std::min<std::size_t>(fontLeft_, bytes.size() - at);
        fontLeft_ -= static_cast<std::uint32_t>(skipped);
        at += skipped;
        if (fontLeft_ == 0) StartCells();
        break;
      }
      case Stage::Cells:
        if ((flags_ & CompressedFlag) != 0) {
          ReadRunByte(byte);
        } else if (cellsLeft_ == 0) {
          cells_->Read(bytes.substr(at));
          at = bytes.size();
          break;
        } else {
          // Only the cells the header counts, a byte at a time as a dump's.
          const std::uint64_t bytesLeft =
              2 * cellsLeft_ - (cells_->EndsInACharacterAlone() ? 1 : 0);
          const std::size_t count =
              static_cast<std::size_t>(std::min<std::uint64_t>(bytesLeft, bytes.size() - at));
          const std::uint64_t before = cells_->Cells();
          cells_->Read(bytes.substr(at, count));
          cellsLeft_ -= cells_->Cells() - before;
          at += count;
          if (cellsLeft_ == 0) stage_ = Stage::Over;
          break;
        }
        ++at;
        break;
      case Stage::Over:
        break;
    }
  }
}

void XbinReader::ReadHeaderByte(std::uint8_t byte) {
  bytes_[have_++] = byte;
  if (have_ <= Identity.size() && byte != static_cast<std::uint8_t>(Identity[have_ - 1])) {
    stage_ = Stage::Over;  // no XBIN: nothing is drawn
    return;
  }
  if (have_ < HeaderSize) return;
  headerRead_ = true;
  width_ = Word(bytes_, 5);
  height_ = Word(bytes_, 7);
  const std::uint8_t fontHeight = bytes_[9];
  flags_ = bytes_[10];
  canvas_.SetIceColors((flags_ & NonBlinkFlag) != 0);
  fontLeft_ = static_cast<std::uint32_t>(fontHeight) * ((flags_ & SecondFontFlag) != 0 ? 512 : 256);
  have_ = 0;
  if ((flags_ & PaletteFlag) != 0) {
    stage_ = Stage::OwnPalette;
  } else if ((flags_ & FontFlag) != 0) {
    stage_ = Stage::Font;
  } else {
    StartCells();
  }
  if (stage_ == Stage::Font && fontLeft_ == 0) StartCells();
}

// A width of 0 is a screen dump's 80 columns; a height of 0 takes as many
// rows as the file holds.
void XbinReader::StartCells() {
  stage_ = Stage::Cells;
  cells_.emplace(canvas_, width_);
  cellsLeft_ = static_cast<std::uint64_t>(cells_->Width()) * height_;
}

void XbinReader::ReadRunByte(std::uint8_t byte) {
  if (runLeft_ == 0) {
    runKind_ = byte & RunKindBits;
    runLeft_ = static_cast<std::uint8_t>((byte & ~RunKindBits) + 1);
    character_.reset();
    attribute_.reset();
    return;
  }
  switch (runKind_) {
    case PlainRun:
      if (!character_) {
        character_ = byte;
      } else {
        Put(Cell{*character_, byte});
        character_.reset();
      }
      break;
    case CharacterRun:
      if (!character_) {
        character_ = byte;
      } else {
        Put(Cell{*character_, byte});
      }
      break;
    case AttributeRun:
      if (!attribute_) {
        attribute_ = byte;
      } else {
        Put(Cell{byte, *attribute_});
      }
      break;
    case RepeatedCellRun:
      if (!character_) {
        character_ = byte;
      } else {
        const Cell cell{*character_, byte};
        while (runLeft_ > 0 && stage_ != Stage::Over) Put(cell);
      }
      break;
  }
}

void XbinReader::Put(Cell cell) {
  cells_->Put(cell);
  --runLeft_;
  if (cellsLeft_ > 0 && --cellsLeft_ == 0) stage_ = Stage::Over;
}

void XbinReader::Report(ArtFindings& findings) const {
  if (!headerRead_) {
    findings.NoHeader = true;
    return;
  }
  if (!cells_) {
    findings.EndsBeforeItsCells = true;
    return;
  }
  cells_->Report(findings);
  findings.WidthInHeader = true;
  findings.OwnFont = (flags_ & FontFlag) != 0;
  findings.SecondFont = (flags_ & SecondFontFlag) != 0;
}

bool BeginsAsXbin(std::string_view block) {
  return block.starts_with(Identity);
}
