// The options that say what kind of screen file velk reads and what it
// writes of it: "velk --ansi FILE", "velk --unit FILE", "velk --unit --bin
// FILE". They are read before the terminal is taken, so that a command line
// they refuse leaves the terminal and every file alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "converter/colour/colour_formats.h"
#include "converter/files/output_names.h"

// The status of a refused command line: sysexits.h's EX_USAGE, which is
// none of the run-time error codes and no status a signal leaves.
inline constexpr int UsageErrorStatus = 64;

// The option word that writes a unit; it stands first.
inline constexpr std::string_view UnitOption = "--unit";

// Reads the options into the state: State.Output is a unit when the first
// word is exactly --unit; State.Source the colour format whose option word
// ("--ansi", "--bin" and the others of the table of formats) is exactly the
// next word; State.OptionWords how many words they took. The words stay as
// they are: the words after the options follow the rules of a text
// screen's command line. After a colour option, a second word after it,
// where a text screen's attribute would stand, ends the run with a line on
// standard error and UsageErrorStatus.
void ReadScreenOption();

// The words after the options: the file name is the first, the attribute
// the second; empty past the last word.
std::size_t WordCountAfterOptions();
std::string_view WordAfterOptions(std::size_t n);

// The options as a command that keeps them types them again: "--unit
// --ansi", "--bin", or empty for a text screen's program; those of the
// state, or those that write output of source.
std::string ScreenOptionWords();
std::string OptionWordsFor(OutputKind output, const ColourFormat* source);
