// Standard error, written in full and unbuffered: the line that tells why a
// run-time error happened, and the warnings about an output that will not
// compile.
#pragma once

#include <string_view>

// Writes one line, text without its line end. The terminal may be in raw
// mode, where a line feed alone only moves down, so on a terminal the line
// ends with a carriage return as well; in a file or a pipe with a line feed
// alone, as Unix tools write. A line that cannot be written is dropped.
void WriteStandardErrorLine(std::string_view text);
