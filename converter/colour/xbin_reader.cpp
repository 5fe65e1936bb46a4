#include "converter/colour/xbin_reader.h"

#include <algorithm>

#include "converter/colour/six_bit_palette.h"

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

}  // namespace

XbinReader::XbinReader(Canvas& canvas, const SauceLayout&) : canvas_(canvas) {
  block_.Start(HeaderSize);
}

void XbinReader::Read(std::string_view bytes) {
  while (!bytes.empty() && stage_ != Stage::Over) {
    std::size_t taken = 0;
    switch (stage_) {
      case Stage::Header:
        taken = ReadHeader(bytes);
        break;
      case Stage::OwnPalette:
        taken = ReadPalette(bytes);
        break;
      case Stage::Font:
        taken = PassOverFont(bytes);
        break;
      case Stage::Cells:
        taken = (flags_ & CompressedFlag) != 0 ? ReadRuns(bytes) : ReadPlainCells(bytes);
        break;
      case Stage::Over:
        break;
    }
    bytes.remove_prefix(taken);
  }
}

std::size_t XbinReader::ReadHeader(std::string_view bytes) {
  const std::size_t taken = block_.Take(bytes);
  const std::string_view gathered = block_.Gathered();
  const std::size_t identityBytes = std::min(gathered.size(), Identity.size());
  if (gathered.substr(0, identityBytes) != Identity.substr(0, identityBytes)) {
    stage_ = Stage::Over;  // no XBIN: nothing is drawn
    return taken;
  }
  if (!block_.Complete()) return taken;
  headerRead_ = true;
  width_ = block_.Word(5);
  height_ = block_.Word(7);
  const std::uint8_t fontHeight = block_.Byte(9);
  flags_ = block_.Byte(10);
  canvas_.SetIceColors((flags_ & NonBlinkFlag) != 0);
  fontLeft_ = static_cast<std::uint32_t>(fontHeight) * ((flags_ & SecondFontFlag) != 0 ? 512 : 256);
  if ((flags_ & PaletteFlag) != 0) {
    stage_ = Stage::OwnPalette;
    block_.Start(PaletteSize);
  } else {
    StartFontOrCells();
  }
  return taken;
}

std::size_t XbinReader::ReadPalette(std::string_view bytes) {
  const std::size_t taken = block_.Take(bytes);
  if (!block_.Complete()) return taken;
  canvas_.SetPalette(SixBitPalette(block_.Gathered(), SixteenRegisters));
  StartFontOrCells();
  return taken;
}

void XbinReader::StartFontOrCells() {
  if ((flags_ & FontFlag) != 0 && fontLeft_ > 0) {
    stage_ = Stage::Font;
  } else {
    StartCells();
  }
}

// A font velk cannot show is passed over whole, however large.
std::size_t XbinReader::PassOverFont(std::string_view bytes) {
  const std::size_t skipped = std::min<std::size_t>(fontLeft_, bytes.size());
  fontLeft_ -= static_cast<std::uint32_t>(skipped);
  if (fontLeft_ == 0) StartCells();
  return skipped;
}

// Only the cells the header counts, as a dump's; all the file holds for a
// height of 0.
std::size_t XbinReader::ReadPlainCells(std::string_view bytes) {
  if (cellsLeft_ == 0) {
    cells_->Read(bytes);
    return bytes.size();
  }
  const std::uint64_t bytesLeft = 2 * cellsLeft_ - (cells_->EndsInACharacterAlone() ? 1 : 0);
  const std::string_view cellBytes =
      bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(bytesLeft, bytes.size())));
  const std::uint64_t before = cells_->Cells();
  cells_->Read(cellBytes);
  cellsLeft_ -= cells_->Cells() - before;
  if (cellsLeft_ == 0) stage_ = Stage::Over;
  return cellBytes.size();
}

std::size_t XbinReader::ReadRuns(std::string_view bytes) {
  std::size_t taken = 0;
  while (taken < bytes.size() && stage_ == Stage::Cells) {
    ReadRunByte(static_cast<std::uint8_t>(bytes[taken++]));
  }
  return taken;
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
  // A run's first byte read, and not all of its cells: what the file did not
  // hold is not drawn.
  if (stage_ != Stage::Over && runLeft_ > 0) {
    findings.EndsInsideARun = true;
    findings.RunCellsLeft = runLeft_;
  } else if (cells_->Cells() == 0) {
    findings.NoCells = true;
  }
  findings.WidthInHeader = true;
  findings.OwnFont = (flags_ & FontFlag) != 0;
  findings.SecondFont = (flags_ & SecondFontFlag) != 0;
}

bool BeginsAsXbin(std::string_view block) {
  return block.starts_with(Identity);
}
