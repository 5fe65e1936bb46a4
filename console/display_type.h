// The display-type question on a terminal: can it show colour? Answered from
// the environment and the terminal's compiled terminfo entry, read here
// without any terminal library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The environment variables the answer depends on; unset ones are empty
// optionals, so a test can state any environment.
struct DisplayEnvironment {
  std::optional<std::string> NoColor;       // NO_COLOR
  std::optional<std::string> Term;          // TERM
  std::optional<std::string> TermInfo;      // TERMINFO
  std::optional<std::string> TermInfoDirs;  // TERMINFO_DIRS
  std::optional<std::string> Home;          // HOME
};

DisplayEnvironment CurrentDisplayEnvironment();

// Monochrome when the user asks for no colour (NO_COLOR set and not empty)
// or the terminal cannot show it: TERM unset, empty or "dumb", or its entry
// has fewer than 8 colours. A terminal without an entry we can read gets the
// benefit of the doubt.
bool DisplayTypeIsMonochrome(const DisplayEnvironment& environment);

// The folders searched for terminfo entries, in order.
std::vector<std::string> TerminfoDirectories(const DisplayEnvironment& environment);

// The colours (max_colors) of the first readable entry for the terminal
// named term, or nothing when there is none.
std::optional<std::int32_t> LookUpMaxColors(std::string_view term,
                                            const DisplayEnvironment& environment);

// The colours of a compiled terminfo entry, 0 when it names none; nothing
// when the bytes are not a compiled entry.
std::optional<std::int32_t> ReadMaxColors(std::string_view entry);
