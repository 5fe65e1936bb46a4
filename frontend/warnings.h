// The warnings after a completed conversion whose program no Pascal
// compiler will take, will show other than its user meant, or leave out
// part of a colour screen: they go to standard error, once the dialogue is
// done.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "converter/colour/colour_formats.h"
#include "converter/conversion/convert_file.h"
#include "converter/conversion/input_signs.h"
#include "converter/files/output_names.h"
#include "converter/pascal/program_name.h"

// Each warning's command keeps what words says of the command line: the
// options before the name and the attribute after it. output is what the
// conversion wrote, the program or the unit.

// The warning for a program name that cannot compile, or empty for None.
std::string ProgramNameWarning(std::string_view FileName, std::string_view BaseName,
                               ProgramNameFault fault, const TypedWords& words,
                               OutputKind output = OutputKind::Program);

// The warning for a line feed without a carriage return before it, on the
// line findings name: no program with one compiles, and a unit draws it as
// a character; with the command that mends the file and converts it again.
// For a colour screen read as text, or UTF-8 text, whose warnings say what
// to do, it points to those instead.
std::string LoneLineFeedWarning(std::string_view FileName, const TypedWords& words,
                                const InputFindings& findings,
                                OutputKind output = OutputKind::Program);
// The warning for a text program of more lines than any that compiles.
std::string TooLargeToCompileWarning(std::string_view FileName);

// Writes each warning that applies, the name's first.
void WarnOfWhatWillNotCompile(std::string_view FileName, std::string_view BaseName,
                              const TypedWords& words, OutputKind output,
                              const InputFindings& findings);

// Writes a warning for what a unit leaves out or cuts: the screens past the
// most it holds, the fields the screen's edge cuts, and the placeholders
// past the most fields it makes.
void WarnOfTheUnitsFields(std::string_view FileName, const InputFindings& findings);

// The warning for text drawn in the colour of its background, or empty.
// words.Attribute is the word the attribute was read from.
std::string SameColourWarning(std::string_view FileName, std::uint8_t TextAttribute,
                              const TypedWords& words);

// The warning for an attribute word whose number is past 255 or below 0,
// of which only the low 8 bits count, or empty: what the attribute became.
std::string AttributeRangeWarning(std::string_view FileName, std::uint8_t TextAttribute,
                                  std::string_view attributeWord);

// The warning for a file that looks like UTF-8 text, with the command that
// prepares it as a text screen or as ANSI art.
// source: the colour format read, none for a text screen.
std::string Utf8Warning(std::string_view FileName, const ColourFormat* source = nullptr);

// The warning for a colour screen converted as a text screen, or empty
// without a sign: the command with the option that reads its colours,
// after --unit for a unit.
std::string ColourScreenWarning(std::string_view FileName, ColourScreenSign sign,
                                const TypedWords& words, OutputKind output = OutputKind::Program);

// The warning for colour art read as another format than the one its sign
// or SAUCE record names, or empty without a sign: what the program or unit
// draws instead (nothing, when the format read found no header), and the
// command with the right option.
std::string OtherFormatWarning(std::string_view FileName, const ColourFormat& source,
                               const InputFindings& findings, const TypedWords& words,
                               OutputKind output = OutputKind::Program);

// Writes the warning that the file is of another kind than it was read
// as, first of all, since the others are of the wrong reading.
void WarnOfTheFilesKind(std::string_view FileName, const ColourFormat* source, OutputKind output,
                        const TypedWords& words, const InputFindings& findings);

// The warning for an attribute word velk could not read, which left the
// default TextAttribute, or empty when the word was read or none was typed.
std::string UnreadAttributeWarning(std::string_view FileName, std::uint8_t TextAttribute,
                                   bool defaultUsed, std::string_view attributeWord);

// Writes each warning of a program that compiles but shows other than
// meant: the attribute's, then the file's encoding's.
void WarnOfWhatWillShowOtherwise(std::string_view FileName, const ColourFormat* source,
                                 std::uint8_t TextAttribute, bool defaultUsed,
                                 const TypedWords& words, const InputFindings& findings);

// Writes a warning for each part of a colour screen of the format that the
// program does not show as its file says: a file without its format's
// header; a SAUCE record of another kind, whose width and colours were not
// taken (both unless the file is of another format velk reads, which
// WarnOfTheFilesKind says); art wider than 80 columns; a screen dump that ends inside a row;
// rows past the canvas's height limit; a palette of the file's own on a
// terminal without 24-bit colour; a font of its own; codes drawn as text.
void WarnOfWhatWasNotDrawn(std::string_view FileName, const ColourFormat& format,
                           const InputFindings& findings);

// The warning for a name whose part before the first dot was cut to 8
// characters, which names the output velk wrote, or empty when nothing was
// cut.
std::string CutBaseNameWarning(std::string_view FileName, std::string_view OutputName);

// The warning for a name typed longer than velk takes, which was cut to
// FileName, or empty when typedName was not cut. The run that converts the
// cut name may have read another file than the one meant.
std::string CutFileNameWarning(std::string_view typedName, std::string_view FileName);

// Writes the warnings of how the input and the output were named, when
// velk cut a name: typedName is the name as typed (empty from the entry
// field, which takes no more than velk does).
void WarnOfTheOutputsName(std::string_view typedName, std::string_view FileName,
                          std::string_view OutputName);
