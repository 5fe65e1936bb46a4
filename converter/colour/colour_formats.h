// The colour screen formats velk reads, one row each: what a user types,
// what the SAUCE record of such a file says, what the dialogue and the
// warnings call it, and its reader. Adding a format is its reader and its
// row; nothing else in velk asks which format a file is.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "converter/colour/colour_reader.h"
#include "converter/colour/sauce_record.h"

struct ColourFormat {
  // The command line's first word: "velk --ansi FILE".
  std::string_view OptionWord;
  // The extension its files have by custom: MENU.ANS.
  std::string_view Extension;
  // The SAUCE records of the format's kind, whose width and flags are the
  // art's: format.SauceKind(record) says whether a record is one.
  RecordKind SauceKind;
  // The dialogue's words where a text screen shows its attribute:
  // "Text Attributes  : from the ANSI file".
  std::string_view DialogueWords;
  // What the warnings call such a file: "ends in a SAUCE record of ANSI art".
  std::string_view WarningName;
  MakeColourReader MakeReader;
  // Whether the file is text of code page 437, which a UTF-8 editor would
  // have garbled, so that velk warns of UTF-8 in it as in a text screen.
  bool Text;
  // What in the first block read says a file is of the format, for the
  // warning when it is converted as a text screen, and those words of the
  // warning; no sign when it has none of its own but its SAUCE record.
  bool (*ShowsIn)(std::string_view firstBlock);
  std::string_view SignWords;
  // What the warnings call the codes of the format that the program cannot
  // act on, such as a board's macros: "holds @...@ codes other than @X and
  // @CLS@, ...; the program shows them as text".
  std::string_view UnreadCodes = {};
  // The option word of a format whose files this one draws whole, as that
  // one draws them (--pipe draws ANSI art as --ansi does), so that such a
  // file is no other format's to this one.
  std::string_view AlsoDraws = {};
  // Whether those codes are the placeholders a unit makes fields of (a
  // board's macros, @USER@), so that a unit has none of them to warn of.
  bool UnreadCodesAreFields = false;
};

std::span<const ColourFormat> ColourFormats();

// The format an option word names, or none.
const ColourFormat* FormatOfOption(std::string_view word);

// The format whose files a SAUCE record is of; none for other kinds.
const ColourFormat* FormatOfSauce(const SauceRecord& record);
