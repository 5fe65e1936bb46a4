// Draws ANSI art on a canvas as a PC with ANSI.SYS drew it on its screen:
// code page 437 bytes, the control codes the PC acted on, and the escape
// sequences ANSI.SYS knew. One rule is the art's editors' and not the PC's:
// a line feed also returns to column 1, as every editor and viewer of art
// draws it, since art kept with LF line ends would otherwise come out as a
// staircase that nobody ever saw. Bytes may come in chunks of any size; the
// reader keeps the little state a sequence cut between two chunks needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/colour/art_cursor.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_reader.h"

class AnsiReader : public ColourReader {
 public:
  // The SAUCE record's width goes to the cursor, which wraps a line as
  // ArtCursor says; its iCE colours are the canvas's.
  AnsiReader(Canvas& canvas, const SauceLayout& layout);

  // Draws the bytes; after the end-of-text byte (1Ah) nothing more is.
  void Read(std::string_view bytes) override;
  bool Over() const override { return over_; }
  void Report(ArtFindings& findings) const override;

  // The most that any number in a sequence counts: 9999 rows or columns
  // are more than any move across a canvas needs.
  static constexpr std::uint16_t LargestNumber = 9999;
  // Numbers past these in one sequence are read and ignored.
  static constexpr std::size_t MostNumbers = 16;

 private:
  enum class Mode : std::uint8_t { Text, Escape, Sequence };

  struct Rendition {
    std::uint8_t Foreground = 7;  // 0 to 15: 90-97 select the bright ones
    std::uint8_t Background = 0;
    bool Bold = false;
    bool Blink = false;
    bool Reverse = false;
    bool Concealed = false;
  };

  void ReadText(std::uint8_t byte);
  void ReadInSequence(std::uint8_t byte);
  void StartSequence();
  void EndSequence(std::uint8_t finalByte);

  void ApplyRendition(std::uint16_t code);
  void UpdateAttribute();
  std::uint16_t Number(std::size_t index, std::uint16_t absent) const;

  // The sequences, one routine each (the table in ansi_reader.cpp).
  void MoveTo();
  void MoveUp();
  void MoveDown();
  void MoveForward();
  void MoveBack();
  void SavePosition();
  void RestorePosition();
  void EraseDisplay();
  void EraseToRowEnd();
  void SelectRendition();

  // Every sequence ESC [ numbers final that draws: its final byte and its
  // routine. Any other is skipped.
  struct Sequence {
    char Final;
    void (AnsiReader::*Act)();
  };
  static const std::array<Sequence, 11> Sequences;

  Canvas& canvas_;
  ArtCursor cursor_;
  std::uint16_t sauceWidth_;

  std::uint64_t savedRow_ = 0;
  std::uint32_t savedColumn_ = 0;
  Rendition rendition_;

  Mode mode_ = Mode::Text;
  bool over_ = false;
  // The numbers of the sequence being read. A sequence with anything but
  // digits and semicolons before its final byte is one ANSI.SYS did not
  // know, and is skipped.
  std::array<std::uint16_t, MostNumbers> numbers_{};
  std::size_t numberCount_ = 0;
  bool unknownSequence_ = false;
};

// Whether the text holds an escape followed by a left bracket.
bool HoldsEscapeSequences(std::string_view text);
// The same of the block's text up to its first 1Ah, where the input ends:
// ANSI art's sign in the first block read.
bool HoldsEscapeSequencesBeforeItsEnd(std::string_view block);
