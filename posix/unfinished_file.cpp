// The unfinished file: a fixed buffer and a flag, so that a signal handler
// may read them at any moment without a lock or an allocation.
#include "posix/unfinished_file.h"

#include <limits.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

char UnfinishedPath[PATH_MAX];
// Set once the path is whole, cleared before it changes: a handler that
// finds it set finds the whole path.
std::atomic<bool> Noted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

bool NoteUnfinishedFile(const char* path) {
  Noted = false;
  const std::size_t length = std::strlen(path);
  if (length >= sizeof UnfinishedPath) return false;
  std::memcpy(UnfinishedPath, path, length + 1);
  Noted = true;
  return true;
}

void ForgetUnfinishedFile() {
  Noted = false;
}

void RemoveUnfinishedFile() {
  if (Noted.exchange(false)) ::unlink(UnfinishedPath);
}
