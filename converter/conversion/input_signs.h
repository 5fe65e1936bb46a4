// Signs that a file is not the DOS text velk reads: UTF-8 text from a
// Unix editor, or a colour screen that an option would read. They only
// give warnings; the conversion is the same either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "converter/colour/colour_formats.h"
#include "converter/colour/sauce_record.h"

// What says that a file is a colour screen, if anything does: its SAUCE
// record, or the format's own sign in the first block read.
struct ColourScreenSign {
  const ColourFormat* Format = nullptr;  // none when nothing does
  bool FromSauce = false;

  friend bool operator==(const ColourScreenSign&, const ColourScreenSign&) = default;
};

// Whether the text holds valid UTF-8 sequences of two bytes or more and no
// byte above 7Fh outside one. A sequence cut off at the end counts as
// neither. Code page 437 text seldom passes: a frame's corner and line
// (C9h CDh) are no UTF-8.
bool LooksLikeUtf8(std::string_view text);

// What the last SauceRecordSize bytes of a file say it is, by the record's
// kind; no sign without a record or with one of no format velk reads.
ColourScreenSign SauceSign(std::string_view lastBytes);

// The signs in the first bytes read: UTF-8 in the text up to its first
// 1Ah, where the input ends, and the first format whose sign it shows.
struct FirstBlockSigns {
  bool Utf8 = false;
  ColourScreenSign Colour;
};
FirstBlockSigns LookAtFirstBlock(std::string_view block);

// What in the first block read says that a file read as format is of
// another: that format's sign, where the block shows none of format's own.
// For a format of binary cells, a text format's sign counts only in a
// block that reads as text, since one cell's attribute and the next cell's
// character may well be ESC and [.
ColourScreenSign OtherFormatSign(std::string_view block, const ColourFormat& format);
