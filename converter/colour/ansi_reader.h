// Draws ANSI art on a canvas as a PC with ANSI.SYS drew it on its screen:
// code page 437 bytes, the control codes the PC acted on, and the escape
// sequences ANSI.SYS knew, with those of the colours and iCE colours that
// art editors and terminals came to write after it. One rule is the art's editors' and not the
// PC's: a line feed also returns to column 1, as every editor and viewer of art draws it, since art
// kept with LF line ends would otherwise come out as a staircase that nobody ever saw. Bytes may
// come in chunks of any size; the tokenizer keeps the little state a sequence cut between two
// chunks needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "converter/colour/canvas.h"
#include "converter/colour/code_tokenizer.h"
#include "converter/colour/colour_reader.h"
#include "converter/colour/rendition.h"
#include "converter/colour/text_art_reader.h"

class AnsiReader : public TextArtReader {
 public:
  AnsiReader(Canvas& canvas, const SauceLayout& layout);

 protected:
  // For a format whose codes of its own stand among ANSI's sequences, as a
  // board's do: its reader adds their actions.
  AnsiReader(Canvas& canvas, const SauceLayout& layout, std::span<const OwnCode> ownCodes);

  // Draws as the text art reader does, once the canvas knows how it shows
  // bit 7 if the text is drawn with it.
  void Text(std::string_view text) override;

  // A sequence with anything but numbers and semicolons before its final
  // byte is one ANSI.SYS did not know, and is skipped; but for the colons
  // within a colour of SGR, and the ? of iCE colours. A board's codes act
  // through it as the sequences the board sends for them.
  void Sequence(const ControlSequence& sequence) override;

 private:
  void ApplyRendition(std::uint16_t code);
  // SGR 38 or 48 with the numbers after it: the code's own after a colon,
  // or the next after semicolons, as its form says; how many it took.
  std::size_t ApplyColour(const ControlSequence& sequence, std::size_t index);
  void SetColour(bool foreground, std::optional<Rgb> colour);
  void UpdateAttribute();
  // The canvas shows bit 7 one way in all its cells: as the art does where
  // it first draws a cell with bit 7.
  void SettleIceColours();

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
  void SelectDirectColour(const ControlSequence& sequence);
  void SetIceColours(const ControlSequence& sequence);
  void ResetIceColours(const ControlSequence& sequence);

  // Every sequence ESC [ numbers final that draws: its private mark (0 for
  // none), its final byte and its routine. Any other is skipped.
  struct Action {
    char PrivateMark;
    char Final;
    void (AnsiReader::*Act)(const ControlSequence& sequence);
  };
  static const std::array<Action, 14> Actions;

  std::uint64_t savedRow_ = 0;
  std::uint32_t savedColumn_ = 0;
  Rendition rendition_;
  // Whether the art is in iCE colours where it is read; whether the
  // canvas's way of showing bit 7 is settled.
  bool iceColors_;
  bool iceColorsSettled_ = false;
};

// Whether the text holds an escape followed by a left bracket.
bool HoldsEscapeSequences(std::string_view text);
// The same of the block's text up to its first 1Ah, where the input ends:
// ANSI art's sign in the first block read.
bool HoldsEscapeSequencesBeforeItsEnd(std::string_view block);
