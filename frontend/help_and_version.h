// The two words a Unix user tries first: "velk --help" and "velk --version".
// They print on standard output and end the run before the terminal is
// taken, so they draw nothing and touch no file.
#pragma once

#include <string_view>

inline constexpr std::string_view HelpOption = "--help";
inline constexpr std::string_view VersionOption = "--version";

// The usage text and the version line, as printed.
std::string_view UsageText();
std::string_view VersionText();

// When the first word is exactly "--help" or "--version", prints the text
// and ends the run: 0, or 1 when standard output cannot take it. Any other
// first word, however like an option it looks, returns here and stays a
// file name.
void AnswerHelpOrVersion();
