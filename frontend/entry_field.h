// The one-line editor for a short file name of the 8.3 form: at most eight
// name characters, a dot, at most three extension characters. Editing
// happens only at the end of the text.
#pragma once

#include <array>
#include <cstdint>

#include "converter/base/bounded_text.h"

// The characters a short file name may hold, apart from the dot, which the
// field places itself. Letters arrive upper-cased, so only A to Z are here.
inline constexpr std::array<bool, 256> FileNameChars = [] {
  struct Range {
    std::uint8_t First;
    std::uint8_t Last;
  };
  constexpr Range Members[] = {
      {33, 33},    // !
      {35, 41},    // # $ % & ' ( )
      {45, 45},    // -
      {48, 57},    // 0 to 9
      {64, 90},    // @ and A to Z
      {94, 96},    // ^ _ `
      {123, 123},  // {
      {125, 126},  // } ~
  };
  std::array<bool, 256> set{};
  for (const Range& range : Members) {
    for (int code = range.First; code <= range.Last; ++code) {
      set[static_cast<std::size_t>(code)] = true;
    }
  }
  return set;
}();

// The field while it is being typed into. With no dot yet, EntryPosition is
// the name's length plus one (1 to 9, 9 meaning the next key brings the dot)
// and ExtensionCount is 0. Once the dot is in, ExtensionCount counts it and
// the characters after it (1 to 4) and EntryPosition is 9 plus that.
struct EntryField {
  FileNameText& Name;
  std::uint8_t EntryPosition = 1;
  std::uint8_t ExtensionCount = 0;
};

// Empties the name and draws the field's two lines from column, row on; the
// name is shown right after the second line's prompt.
void StartEntryField(EntryField& field, std::uint8_t column, std::uint8_t row);

// One key, as getkey gave it. An extended key (0) reads its scan code with a
// second getkey. Returns true when the key was Enter.
bool HandleEntryKey(EntryField& field, std::uint8_t key);

// Asks for the name until Enter; the name may come back empty.
void EnterFileName(FileNameText& FileName, std::uint8_t column, std::uint8_t row);
