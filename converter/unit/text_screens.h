// A text screen file read as the screens a unit draws, by the rules its
// program follows: a line ends at a carriage return, with the line feed
// right after it; it keeps its first 80 characters; the first 1Ah ends the
// input. Each line that holds anything is a row, drawn from its first
// non-blank character to its end in the one attribute; a blank line moves
// the row on without a test, and the line that would pass row 25 starts the
// next screen, as its program's screen break does. Bytes may come in chunks
// of any size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "converter/unit/drawn_screen.h"

class TextScreens {
 public:
  explicit TextScreens(std::uint8_t attribute);

  // Reads the bytes; after a 1Ah nothing more is read.
  void Read(std::string_view bytes);
  bool Over() const { return over_; }
  // Whether the last byte read ended a line, so that the next read only
  // tells whether the input is over.
  bool BetweenLines() const { return betweenLines_; }
  // Ends a last line that has no line end.
  void Finish();

  // The screens, the first one however little the file holds, as its
  // program shows it; past UnitScreenLimit the screens are counted, not
  // kept.
  const std::vector<DrawnScreen>& Screens() const { return screens_; }
  std::uint64_t DroppedScreens() const { return droppedScreens_; }
  // The line of the first line feed that follows no carriage return, or 0.
  std::uint64_t LoneLineFeedLine() const { return loneLineFeedLine_; }

 private:
  void ReadByte(char byte);
  void EndLine();

  std::uint8_t attribute_;
  std::vector<DrawnScreen> screens_;
  std::uint64_t droppedScreens_ = 0;
  // The row of the last line on its screen, 8 bits wide as the program's,
  // so that a long run of blank lines wraps it as it wraps there.
  std::uint8_t row_ = 0;
  // The line in progress, its first 80 characters.
  std::array<char, ScreenColumns> line_{};
  std::size_t kept_ = 0;
  bool lineFeedMayFollow_ = false;
  bool betweenLines_ = false;
  bool over_ = false;
  std::uint64_t lineEnds_ = 0;
  std::uint64_t loneLineFeedLine_ = 0;
};
