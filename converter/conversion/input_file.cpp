// The input's open and reads.
#include "converter/conversion/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "converter/colour/sauce_record.h"
#include "converter/conversion/file_operations.h"
#include "posix/retry_interrupted.h"

int OpenInput(std::string_view FileName, struct stat& status) {
  const PathText path(FileName);
  const int input = OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (input < 0) FailToOpen(path, FailedOperation::OpenInput, Transfer::Reading);
  if (::fstat(input, &status) != 0) FailWithErrno(FailedOperation::OpenInput, Transfer::Reading);
  // Reading a directory gives nothing sensible.
  if (S_ISDIR(status.st_mode)) {
    RunTimeError(ErrorCodeFor(EISDIR, Transfer::Reading), FailedOperation::OpenInput, EISDIR);
  }
  return input;
}

std::size_t ReadChunk(int input, char* buffer, FailedOperation place, OutputWriter& writer) {
  const ssize_t count = RetryInterrupted([&] { return ::read(input, buffer, ReadSize); });
  if (count < 0) {
    const int reason = errno;
    writer.WriteHanded();
    errno = reason;
    FailWithErrno(place, Transfer::Reading);
  }
  return static_cast<std::size_t>(count);
}

FileTail ReadTail(int input, const struct stat& status) {
  FileTail tail;
  if (!S_ISREG(status.st_mode) || status.st_size <= 0) return tail;
  tail.FileSize = static_cast<std::uint64_t>(status.st_size);
  const std::size_t size =
      static_cast<std::size_t>(std::min<std::uint64_t>(tail.FileSize, LargestSauceTrailer + 1));
  tail.Bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = RetryInterrupted([&] {
      return ::pread(input, tail.Bytes.data() + done, size - done,
                     static_cast<off_t>(tail.FileSize - size + done));
    });
    if (count < 0) FailWithErrno(FailedOperation::ReadLine, Transfer::Reading);
    if (count == 0) break;  // the file was cut short meanwhile
    done += static_cast<std::size_t>(count);
  }
  tail.Bytes.resize(done);
  return tail;
}
