// Standard error, written in full.
#include "converter/files/standard_error.h"

#include <unistd.h>

#include <string>

#include "posix/full_write.h"

void WriteStandardErrorLine(std::string_view text) {
  std::string line(text);
  line.append(isatty(STDERR_FILENO) != 0 ? "\r\n" : "\n");
  WriteFully(STDERR_FILENO, line);
}
