// WriteFully: one write after another until nothing is left.
#include "posix/full_write.h"

#include <cerrno>

#include "posix/retry_interrupted.h"

bool WriteFully(int descriptor, std::string_view bytes, WriteCall write) {
  while (!bytes.empty()) {
    const ssize_t written =
        RetryInterrupted([&] { return write(descriptor, bytes.data(), bytes.size()); });
    if (written < 0) return false;
    if (written == 0) {
      // The kernel sets no errno for this, and one left from an earlier
      // call would tell the wrong reason.
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}
