// WriteFully: one write after another until nothing is left.
#include "posix/full_write.h"

#include <unistd.h>

#include <cstddef>

#include "posix/retry_interrupted.h"

bool WriteFully(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written =
        RetryInterrupted([&] { return ::write(descriptor, bytes.data(), bytes.size()); });
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}
