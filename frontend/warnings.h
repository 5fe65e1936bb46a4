// The warnings after a completed conversion whose program no Pascal
// compiler will take, or that leaves out part of a colour screen: they go
// to standard error, once the dialogue is done.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "converter/convert_file.h"
#include "converter/program_name.h"

// The warning for a program name that cannot compile, or empty for None.
std::string ProgramNameWarning(std::string_view FileName, std::string_view BaseName,
                               ProgramNameFault fault);

// The warning for a line feed without a carriage return before it on line.
std::string LoneLineFeedWarning(std::string_view FileName, std::uint64_t line);

// Writes each warning that applies, the name's first.
void WarnOfWhatWillNotCompile(std::string_view FileName, std::string_view BaseName,
                              const InputFindings& findings);

// Writes a warning for each part of a colour screen that the program cannot
// show: art wider than 80 columns, a screen dump that ends inside a row,
// rows past the canvas's height limit.
void WarnOfWhatWasNotDrawn(std::string_view FileName, const InputFindings& findings);
