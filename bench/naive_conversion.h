// The conversion written the obvious way, as the yardstick velk is measured
// against and as the reference its fast path is tested against: the input
// read line by line with getline, each literal put together by string
// concatenation, each call line written with one formatted write.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

// Writes the program for the whole of input to output. Returns the line of
// the first line feed that follows no carriage return, or 0 if none does.
std::uint64_t NaiveConvert(std::istream& input, std::ostream& output, const std::string& BaseName,
                           const std::string& AttributeText);
