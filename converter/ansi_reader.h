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

#include "converter/canvas.h"

class AnsiReader {
 public:
  // Width is the art's own, where its editor wrapped its lines: a line
  // wraps there, narrower or wider than 80 columns, and whatever lies past
  // column 80 is not drawn. A width of 0 is taken as 80 columns.
  // iceColors: blink is a bright background.
  AnsiReader(Canvas& canvas, std::uint16_t width, bool iceColors);

  // Draws the bytes; after the end-of-text byte (1Ah) nothing more is.
  void Read(std::string_view bytes);
  bool Over() const { return over_; }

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

  void Draw(std::uint8_t character);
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
  std::uint16_t width_;
  bool iceColors_;

  // Wide enough for a step past the widest art a SAUCE record gives.
  std::uint64_t row_ = 0;
  std::uint32_t column_ = 0;
  std::uint64_t savedRow_ = 0;
  std::uint32_t savedColumn_ = 0;
  Rendition rendition_;
  std::uint8_t attribute_ = 7;

  Mode mode_ = Mode::Text;
  bool over_ = false;
  // The numbers of the sequence being read. A sequence with anything but
  // digits and semicolons before its final byte is one ANSI.SYS did not
  // know, and is skipped.
  std::array<std::uint16_t, MostNumbers> numbers_{};
  std::size_t numberCount_ = 0;
  bool unknownSequence_ = false;
};
