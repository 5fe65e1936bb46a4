// Signs that a file is not the DOS text velk reads: UTF-8 text from a
// Unix editor, or a colour screen that an option would read. They only
// give warnings; the conversion is the same either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/sauce_record.h"

// What says that a file is a colour screen, if anything does.
enum class ColourScreenSign : std::uint8_t {
  None,
  EscapeSequences,  // ESC [ in the text: ANSI art
  AnsiSauce,        // a SAUCE record of ANSI art
  BinSauce,         // a SAUCE record of a binary screen dump
};

// Whether the text holds valid UTF-8 sequences of two bytes or more and no
// byte above 7Fh outside one. A sequence cut off at the end counts as
// neither. Code page 437 text seldom passes: a frame's corner and line
// (C9h CDh) are no UTF-8.
bool LooksLikeUtf8(std::string_view text);

// Whether the text holds an escape followed by a left bracket.
bool HoldsEscapeSequences(std::string_view text);

// What the last SauceRecordSize bytes of a file say it is, by the record's
// kind: ANSI art or a binary dump; None without a record or with one of
// another kind.
ColourScreenSign SauceSign(std::string_view lastBytes);

// The signs in the first bytes read: the text up to its first 1Ah, where
// the input ends.
struct FirstBlockSigns {
  bool Utf8 = false;
  bool EscapeSequences = false;
};
FirstBlockSigns LookAtFirstBlock(std::string_view block);
