// Converts one text file into the Pascal program that redraws it.
#pragma once

#include <cstdint>
#include <string_view>

// What the conversion found in its input that the output carries as it is
// but no Pascal compiler takes.
struct InputFindings {
  // The line of the first line feed that follows no carriage return, or 0.
  std::uint64_t LoneLineFeedLine = 0;
};

// Reads FileName, writes OutputName. Returns only when both files are closed
// and the output is complete; any failed file operation ends the run with
// the run-time error report. The input is never written.
InputFindings ConvertFile(std::string_view FileName, std::string_view BaseName,
                          std::string_view OutputName, std::string_view AttributeText);
