// Converts one text file into the Pascal program that redraws it.
#pragma once

#include <cstdint>
#include <string_view>

#include "converter/input_signs.h"
#include "converter/screen_source.h"

// What the conversion found in its input that the output carries as it is
// but no Pascal compiler takes, or that shows other than the user meant.
struct InputFindings {
  // The line of the first line feed that follows no carriage return, or 0.
  std::uint64_t LoneLineFeedLine = 0;
  // Text screens only.
  // The first block read is UTF-8 text, which shows as other characters.
  // Also for ANSI art without a SAUCE record: one with a record is code
  // page 437 by the record's own definition.
  bool LooksLikeUtf8 = false;
  // What says the file is a colour screen: its SAUCE record, or else ESC [
  // in the first block read.
  ColourScreenSign ColourSign = ColourScreenSign::None;
  // The program is longer than the Pascal compiler takes in reasonable
  // time and memory (see screen_groups.h).
  bool TooLargeToCompile = false;

  // Colour screens only.
  // The width the SAUCE record gave when it was wider than 80 columns, and
  // the art reached past column 80, where it was cut; else 0.
  std::uint16_t CutWidth = 0;
  // A screen dump whose last row ends before the program's last column:
  // the program shows its LastRowCells whole cells and the rest of the row
  // blank, and leaves out a character without its attribute after them.
  bool IncompleteLastRow = false;
  std::uint32_t LastRowCells = 0;
  bool CharacterAlone = false;
  // A SAUCE record of another kind than the art read, whose width and
  // flags were not taken: its data type and file type.
  bool OtherKindOfRecord = false;
  std::uint8_t RecordDataType = 0;
  std::uint8_t RecordFileType = 0;
  // The rows past the canvas's height limit, which are not drawn.
  std::uint64_t DroppedRows = 0;
};

// Reads FileName, writes OutputName. AttributeText is the attribute of a
// text screen; a colour screen takes its attributes from the file. Returns only when both files are
// closed and the output is complete; any failed file operation ends the run with the run-time error
// report. The input is never written.
InputFindings ConvertFile(std::string_view FileName, std::string_view BaseName,
                          std::string_view OutputName, std::string_view AttributeText,
                          ScreenSource source);
