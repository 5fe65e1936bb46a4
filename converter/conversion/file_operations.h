// What the input's and the output's operations share: a name as the system
// calls take it, the open retried after a signal, the checked close, and
// the end of the run when an operation fails.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string_view>

#include "converter/base/bounded_text.h"
#include "converter/files/error_codes.h"
#include "converter/files/run_time_error.h"

// A name as the system calls want it: NUL-terminated. Names are at most 14
// characters throughout the program.
class PathText {
 public:
  explicit PathText(std::string_view name) {
    const FileNameText bounded = name;
    std::size_t length = 0;
    for (char character : bounded.view()) characters_[length++] = character;
    characters_[length] = '\0';
  }
  const char* c_str() const { return characters_; }
  std::string_view view() const { return characters_; }

 private:
  char characters_[FileNameText::capacity() + 1];
};

// Ends the run with the code for errno.
[[noreturn]] void FailWithErrno(FailedOperation place, Transfer transfer);

// Ends the run after a failed open of path: the code tells a missing
// directory from a missing file; the line on standard error keeps the
// system's own reason.
[[noreturn]] void FailToOpen(const PathText& path, FailedOperation place, Transfer transfer);

// open, made again after a signal. A file it creates gets mode, less the
// umask.
int OpenRetrying(const char* path, int flags, mode_t mode = 0666);

bool SameFile(const struct stat& a, const struct stat& b);

// close, which is not retried: after EINTR the descriptor is gone all the
// same. A failure ends the run.
void Close(int descriptor, FailedOperation place, Transfer transfer);
