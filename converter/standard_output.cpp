// Standard output, written in full.
#include "converter/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

bool WriteStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t result = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (result < 0 && errno == EINTR) continue;
    if (result <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(result));
  }
  return true;
}
