// Standard output, written in full.
#include "converter/files/standard_output.h"

#include <unistd.h>

#include "posix/full_write.h"

bool WriteStandardOutput(std::string_view bytes) {
  return WriteFully(STDOUT_FILENO, bytes);
}
