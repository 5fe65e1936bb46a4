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

// The warning for a program name that cannot compile, or empty for None.
// optionWord is the options typed before the name, which its advice keeps;
// output is what the name names, the program or the unit.
std::string ProgramNameWarning(std::string_view FileName, std::string_view BaseName,
                               ProgramNameFault fault, std::string_view optionWord,
                               OutputKind output = OutputKind::Program);

// The warning for a line feed without a carriage return before it on line:
// no program with one compiles; a unit draws it as a character.
std::string LoneLineFeedWarning(std::string_view FileName, std::uint64_t line,
                                OutputKind output = OutputKind::Program);
// The warning for a text program of more lines than any that compiles.
std::string TooLargeToCompileWarning(std::string_view FileName);

// Writes each warning that applies, the name's first.
void WarnOfWhatWillNotCompile(std::string_view FileName, std::string_view BaseName,
                              std::string_view optionWord, OutputKind output,
                              const InputFindings& findings);

// Writes a warning for what a unit leaves out or cuts: the screens past the
// most it holds, the fields the screen's edge cuts, and the placeholders
// past the most fields it makes.
void WarnOfTheUnitsFields(std::string_view FileName, const InputFindings& findings);

// The warning for text drawn in the colour of its background, or empty.
// attributeWord is the word the attribute was read from.
std::string SameColourWarning(std::string_view FileName, std::uint8_t TextAttribute,
                              std::string_view attributeWord);

// The warning for a file that looks like UTF-8 text, with the command that
// prepares it as a text screen or as ANSI art.
// source: the colour format read, none for a text screen.
std::string Utf8Warning(std::string_view FileName, const ColourFormat* source = nullptr);

// The warning for a colour screen converted as a text screen, or empty
// without a sign: the option that would read its colours, after --unit for
// a unit.
std::string ColourScreenWarning(std::string_view FileName, ColourScreenSign sign,
                                OutputKind output = OutputKind::Program);

// The warning for an attribute word velk could not read, which left the
// default TextAttribute, or empty when the word was read or none was typed.
std::string UnreadAttributeWarning(std::string_view FileName, std::uint8_t TextAttribute,
                                   bool defaultUsed, std::string_view attributeWord);

// Writes each warning of a program that compiles but shows other than
// meant: the attribute's, then the file's encoding's and kind's.
void WarnOfWhatWillShowOtherwise(std::string_view FileName, const ColourFormat* source,
                                 OutputKind output, std::uint8_t TextAttribute, bool defaultUsed,
                                 std::string_view attributeWord, const InputFindings& findings);

// Writes a warning for each part of a colour screen of the format that the
// program does not show as its file says: a file without its format's
// header; a SAUCE record of another kind, whose width and colours were not
// taken; art wider than 80 columns; a screen dump that ends inside a row;
// rows past the canvas's height limit; a palette of the file's own on a
// terminal without 24-bit colour; a font of its own; codes drawn as text.
void WarnOfWhatWasNotDrawn(std::string_view FileName, const ColourFormat& format,
                           const InputFindings& findings);

// The warning for a name whose part before the first dot was cut to 8
// characters, which names the output velk wrote, or empty when nothing was
// cut.
std::string CutBaseNameWarning(std::string_view FileName, std::string_view OutputName);

// Writes the warning of how the output was named, when velk cut the name.
void WarnOfTheOutputsName(std::string_view FileName, std::string_view OutputName);
