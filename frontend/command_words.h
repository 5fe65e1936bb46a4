// The words of the command line, and the second word read as a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Takes the words the system split, joined again with single blanks, cut to
// 127 characters and split by our own rule.
void SetCommandLine(int argc, char** argv);
void SetCommandLine(std::string_view line);

std::size_t ParamCount();
std::string_view ParamStr(std::size_t n);  // 1-based; empty past the last word

// Reads a word as a signed 32-bit number: an optional sign, then decimal
// digits or "$" and hexadecimal digits. False when the word is refused.
bool ReadAttributeNumber(std::string_view word, std::int32_t& value);
