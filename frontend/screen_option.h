// The option word that names a colour screen file: "velk --ansi FILE" and
// "velk --bin FILE". It is read before the terminal is taken, so that a
// command line it refuses leaves the terminal and every file alone.
#pragma once

#include <string_view>

#include "converter/colour/colour_formats.h"

// The status of a refused command line: sysexits.h's EX_USAGE, which is
// none of the run-time error codes and no status a signal leaves.
inline constexpr int UsageErrorStatus = 64;

// When the first word is exactly a colour format's option word ("--ansi",
// "--bin" and the others of the table of formats), sets State.Source to
// the format and drops the word, so that the words after it follow the
// rules of a text screen's command line; a second word after it, where a
// text screen's attribute would stand, ends the run with a line on
// standard error and UsageErrorStatus. Any other first word sets no format
// and changes nothing.
void ReadScreenOption();

// The option word that reads source: "--ansi", "--bin", or empty for a
// text screen.
std::string_view ScreenOptionWord(const ColourFormat* source);
