// Converts one text file into the Pascal program that redraws it.
#pragma once

#include <string_view>

// Reads FileName, writes OutputName. Returns only when both files are closed
// and the output is complete; any failed file operation ends the run with
// the run-time error report. The input is never written.
void ConvertFile(std::string_view FileName, std::string_view BaseName, std::string_view OutputName,
                 std::string_view AttributeText);
