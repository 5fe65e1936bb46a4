// The option that says what kind of screen file velk reads: "velk --ansi
// FILE", "velk --bin FILE". It is read before the terminal is taken, so that a command line
// they refuse leaves the terminal and every file alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "converter/colour/colour_formats.h"

// The status of a refused command line: sysexits.h's EX_USAGE, which is
// none of the run-time error codes and no status a signal leaves.
inline constexpr int UsageErrorStatus = 64;

// Reads the option into the state: State.Source the colour format whose
// option word ("--ansi", "--bin" and the others of the table of formats) is
// exactly the first word; State.OptionWords how many words it took. The words stay as
// they are: the words after the options follow the rules of a text
// screen's command line. After a colour option, a second word after it,
// where a text screen's attribute would stand, ends the run with a line on
// standard error and UsageErrorStatus.
void ReadScreenOption();

// The words after the options: the file name is the first, the attribute
// the second; empty past the last word.
std::size_t WordCountAfterOptions();
std::string_view WordAfterOptions(std::size_t n);

// The options as a command that keeps them types them again: "--bin", or empty
// for a text screen.
std::string ScreenOptionWords();
