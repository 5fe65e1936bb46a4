// The ArtWorx reader: the cells after the registers and the font, which
// registers are the attributes' colours, and files that end too soon. How
// the cells show is held to ansilove by the end-to-end comparison.
#include "converter/colour/adf_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The VGA's registers as a PC starts with them: the sixteen colours at the
// EGA's colour numbers, six bits a primary; the other registers black.
std::string VgaRegisters() {
  std::string registers(64 * 3, '\0');
  const int numbers[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  const char sixBits[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                               {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                               {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                               {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int colour = 0; colour < 16; ++colour)
    registers.replace(3 * static_cast<std::size_t>(numbers[colour]), 3, sixBits[colour], 3);
  return registers;
}

// A file: its version byte, registers, a font and what follows.
std::string Adf(const std::string& cells, const std::string& registers = VgaRegisters()) {
  return "\x01" + registers + std::string(4096, '\x55') + cells;
}

std::string Cells(int count, char character, char attribute) {
  std::string cells;
  for (int cell = 0; cell < count; ++cell) cells += std::string{character, attribute};
  return cells;
}

struct ReadAdf {
  Canvas Drawn;
  ArtFindings Findings;
};

ReadAdf Read(const std::string& bytes, std::size_t chunk) {
  ReadAdf read;
  AdfReader reader(read.Drawn, SauceLayout{});
  for (std::size_t at = 0; at < bytes.size(); at += chunk) reader.Read(bytes.substr(at, chunk));
  reader.Finish();
  reader.Report(read.Findings);
  return read;
}

// The cells come after 4289 bytes, 80 a row whatever the file holds; a
// header or font cut between two reads is read as it would be whole.
TEST(AdfReader, CellsAfterTheRegistersAndTheFont) {
  const std::string cells = Cells(80, 'a', '\x1e') + Cells(3, 'b', '\x9f');
  for (const std::size_t chunk :
       {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{4096}, std::size_t{100000}}) {
    SCOPED_TRACE("in chunks of " + std::to_string(chunk));
    const ReadAdf read = Read(Adf(cells), chunk);
    ASSERT_EQ(read.Drawn.Height(), 2u);
    EXPECT_EQ(read.Drawn.At(0, 0), (Cell{'a', 0x1e}));
    EXPECT_EQ(read.Drawn.At(0, 79), (Cell{'a', 0x1e}));
    EXPECT_EQ(read.Drawn.At(1, 2), (Cell{'b', 0x9f}));
    EXPECT_EQ(read.Drawn.At(1, 3), Cell{});
    // Sixteen backgrounds, always: the format has no blink.
    EXPECT_TRUE(read.Drawn.IceColors());
    EXPECT_FALSE(read.Drawn.OwnPalette()) << "the VGA's own registers are no palette of the file's";
    EXPECT_TRUE(read.Findings.OwnFont);
    EXPECT_TRUE(read.Findings.IncompleteLastRow);
    EXPECT_EQ(read.Findings.LastRowCells, 3u);
  }
}

// Of the 64 registers, the attributes show 0 to 5, 20, 7 and 56 to 63:
// brown is register 20, and the bright colours the last eight.
TEST(AdfReader, AttributesShowTheEgasRegisters) {
  std::string registers;
  for (int number = 0; number < 64; ++number) registers += std::string{char(number), 0, 63};
  const ReadAdf read = Read(Adf(Cells(80, '#', '\x07'), registers), 100000);
  ASSERT_TRUE(read.Drawn.OwnPalette());
  const Palette& palette = *read.Drawn.OwnPalette();
  const std::uint8_t reds[16] = {0x00, 0x04, 0x08, 0x0c, 0x10, 0x14, 0x51, 0x1c,
                                 0xe3, 0xe7, 0xeb, 0xef, 0xf3, 0xf7, 0xfb, 0xff};
  for (std::size_t colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE("colour " + std::to_string(colour));
    EXPECT_EQ(palette[colour], (Rgb{reds[colour], 0x00, 0xff}));
  }
}

// Files that end too soon draw what they hold, or nothing, and say so.
TEST(AdfReader, FilesThatEndTooSoon) {
  struct Case {
    std::string Name;
    std::string Bytes;
    std::size_t Height;
    ArtFindings Findings;
  };
  const std::string ownRegisters(64 * 3, '\x2a');
  const std::vector<Case> cases = {
      {"Empty", "", 0, {.NoHeader = true}},
      {"InsideTheRegisters", Adf("", ownRegisters).substr(0, 100), 0, {.EndsBeforeItsCells = true}},
      {"InsideTheFont", Adf("", ownRegisters).substr(0, 4288), 0, {.EndsBeforeItsCells = true}},
      {"NoCells", Adf(""), 0, {.OwnFont = true}},
      {"ACharacterWithoutItsAttribute",
       Adf("x"),
       0,
       {.IncompleteLastRow = true, .CharacterAlone = true, .OwnFont = true}},
      {"WholeRows", Adf(Cells(160, '=', '\x4f')), 2, {.OwnFont = true}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    const ReadAdf read = Read(test.Bytes, 3);
    EXPECT_EQ(read.Drawn.Height(), test.Height);
    EXPECT_EQ(read.Findings.NoHeader, test.Findings.NoHeader);
    EXPECT_EQ(read.Findings.EndsBeforeItsCells, test.Findings.EndsBeforeItsCells);
    EXPECT_EQ(read.Findings.IncompleteLastRow, test.Findings.IncompleteLastRow);
    EXPECT_EQ(read.Findings.CharacterAlone, test.Findings.CharacterAlone);
    EXPECT_EQ(read.Findings.OwnFont, test.Findings.OwnFont);
    // Nothing drawn, in no colours of the file's.
    if (test.Height == 0) {
      EXPECT_FALSE(read.Drawn.OwnPalette());
    }
  }
}

}  // namespace
