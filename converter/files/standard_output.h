// Standard output, written in full and unbuffered: the run-time error report
// and the answers to --help and --version go there, each just before the
// process ends.
#pragma once

#include <string_view>

// False when standard output is closed, full or gone before all of it went.
bool WriteStandardOutput(std::string_view bytes);
