// Converts one screen file, a text screen or a colour screen of one of the
// formats, into the Pascal program that redraws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "converter/colour/colour_formats.h"
#include "converter/colour/colour_reader.h"
#include "converter/conversion/input_signs.h"
#include "converter/files/output_names.h"
#include "converter/unit/screen_fields.h"

// What the conversion found in its input that the output carries as it is
// but no Pascal compiler takes, or that shows other than the user meant;
// for a colour screen, what its reader found.
struct InputFindings : ArtFindings {
  // The line of the first line feed that follows no carriage return, or 0.
  std::uint64_t LoneLineFeedLine = 0;
  // What says that the file is a colour screen, when it is read as a text
  // screen, or of another format than the one it is read as: its SAUCE
  // record, or else that format's sign in the first block read.
  ColourScreenSign ColourSign;
  // Text screens only.
  // The first block read is UTF-8 text, which shows as other characters.
  // Also for ANSI art without a SAUCE record: one with a record is code
  // page 437 by the record's own definition.
  bool LooksLikeUtf8 = false;
  // The program is longer than the Pascal compiler takes in reasonable
  // time and memory (see screen_groups.h).
  bool TooLargeToCompile = false;

  // Colour screens only.
  // The art went past the canvas's last row, and the reading stopped
  // there: DroppedRows counts the rows past it that were read, not all.
  bool StoppedPastTheRowLimit = false;
  // A SAUCE record of another kind than the art read, whose width and
  // flags were not taken: its data type and file type.
  bool OtherKindOfRecord = false;
  std::uint8_t RecordDataType = 0;
  std::uint8_t RecordFileType = 0;

  // Units only.
  // Text screens past UnitScreenLimit, which the unit leaves out.
  std::uint64_t DroppedScreens = 0;
  // The fields the screen's edge cut: how many, and the first of them.
  std::size_t CutFields = 0;
  std::optional<ScreenField> FirstCutField;
  // Placeholders past UnitFieldLimit, drawn as text.
  std::uint64_t UnmadeFields = 0;
};

// Reads FileName, writes OutputName: the program that shows its screens,
// or the unit BaseName of them. AttributeText is the attribute of a text
// screen; a colour screen of the format colourFormat takes its attributes
// from the file, and a text screen has no colourFormat. Returns only when
// both files are closed and the output is complete; any failed file
// operation ends the run with the run-time error report, leaving the
// output as the run found it. The input is never written.
InputFindings ConvertFile(std::string_view FileName, std::string_view BaseName,
                          std::string_view OutputName, std::string_view AttributeText,
                          const ColourFormat* colourFormat,
                          OutputKind output = OutputKind::Program);
