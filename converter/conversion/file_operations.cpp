// The operations both files share.
#include "converter/conversion/file_operations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "posix/retry_interrupted.h"

namespace {

// ENOENT means a missing file or a missing directory on the way to it; the
// report tells them apart.
bool DirectoryOfPathIsMissing(const PathText& path) {
  const std::string_view name = path.view();
  const std::size_t separator = name.rfind('/');
  if (separator == std::string_view::npos || separator == 0) return false;
  const std::string directory(name.substr(0, separator));
  struct stat status;
  return ::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode);
}

}  // namespace

void FailWithErrno(FailedOperation place, Transfer transfer) {
  const int reason = errno;
  RunTimeError(ErrorCodeFor(reason, transfer), place, reason);
}

void FailToOpen(const PathText& path, FailedOperation place, Transfer transfer) {
  const int reason = errno;
  const bool directoryMissing = reason == ENOENT && DirectoryOfPathIsMissing(path);
  RunTimeError(ErrorCodeFor(directoryMissing ? ENOTDIR : reason, transfer), place, reason);
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
  return RetryInterrupted([&] { return ::open(path, flags, mode); });
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void Close(int descriptor, FailedOperation place, Transfer transfer) {
  if (::close(descriptor) != 0 && errno != EINTR) FailWithErrno(place, transfer);
}
