// Draws ANSI art on a canvas as a PC with ANSI.SYS drew it on its screen:
// code page 437 bytes, the control codes the PC acted on, and the escape
// sequences ANSI.SYS knew. One rule is the art's editors' and not the PC's:
// a line feed also returns to column 1, as every editor and viewer of art
// draws it, since art kept with LF line ends would otherwise come out as a
// staircase that nobody ever saw. Bytes may come in chunks of any size; the
// tokenizer keeps the little state a sequence cut between two chunks needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "converter/colour/canvas.h"
#include "converter/colour/code_tokenizer.h"
#include "converter/colour/colour_reader.h"
#include "converter/colour/text_art_reader.h"

class AnsiReader : public TextArtReader {
 public:
  AnsiReader(Canvas& canvas, const SauceLayout& layout);

 protected:
  // For a format whose codes of its own stand among ANSI's sequences, as a
  // board's do: its reader adds their actions.
  AnsiReader(Canvas& canvas, const SauceLayout& layout, std::span<const OwnCode> ownCodes);

 private:
  struct Rendition {
    std::uint8_t Foreground = 7;  // 0 to 15: 90-97 select the bright ones
    std::uint8_t Background = 0;
    bool Bold = false;
    bool Blink = false;
    bool Reverse = false;
    bool Concealed = false;
  };

  // A sequence with anything but numbers and semicolons before its final
  // byte is one ANSI.SYS did not know, and is skipped.
  void Sequence(const ControlSequence& sequence) override;

  void ApplyRendition(std::uint16_t code);
  void UpdateAttribute();

  // The sequences, one routine each (the table in ansi_reader.cpp).
  void MoveTo(const ControlSequence& sequence);
  void MoveUp(const ControlSequence& sequence);
  void MoveDown(const ControlSequence& sequence);
  void MoveForward(const ControlSequence& sequence);
  void MoveBack(const ControlSequence& sequence);
  void SavePosition(const ControlSequence& sequence);
  void RestorePosition(const ControlSequence& sequence);
  void EraseDisplay(const ControlSequence& sequence);
  void EraseToRowEnd(const ControlSequence& sequence);
  void SelectRendition(const ControlSequence& sequence);

  // Every sequence ESC [ numbers final that draws: its final byte and its
  // routine. Any other is skipped.
  struct Action {
    char Final;
    void (AnsiReader::*Act)(const ControlSequence& sequence);
  };
  static const std::array<Action, 11> Actions;

  std::uint64_t savedRow_ = 0;
  std::uint32_t savedColumn_ = 0;
  Rendition rendition_;
};

// Whether the text holds an escape followed by a left bracket.
bool HoldsEscapeSequences(std::string_view text);
// The same of the block's text up to its first 1Ah, where the input ends:
// ANSI art's sign in the first block read.
bool HoldsEscapeSequencesBeforeItsEnd(std::string_view block);
