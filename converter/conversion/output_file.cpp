// OpenOutput and FinishOutput: the lock, the choice between replacing the
// output and writing it in place, and the new program's way into place.
#include "converter/conversion/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "converter/conversion/file_operations.h"
#include "converter/files/standard_error.h"
#include "posix/retry_interrupted.h"
#include "posix/unfinished_file.h"

namespace {

[[noreturn]] void RefuseSameFile() {
  RunTimeError(ErrorCodeFor(EACCES, Transfer::Writing), FailedOperation::RefuseSameFile, EACCES);
}

// A wait that would look like a hang says why, once (told), unless what it
// waits for comes within a moment, as it does behind a run that is only
// finishing. tryOnce answers at once, and false (or 0) when it must wait;
// waitForIt waits as long as it takes. An ending signal ends the run from
// its handler in either, and a second Ctrl-C too.
template <typename TryOnce, typename WaitForIt>
auto WaitSayingWhy(TryOnce tryOnce, WaitForIt waitForIt, std::string_view why, bool& told) {
  constexpr int QuietWaitMilliseconds = 200;
  constexpr int LookEveryMilliseconds = 10;
  for (int waited = 0; waited < QuietWaitMilliseconds; waited += LookEveryMilliseconds) {
    if (const auto done = tryOnce()) return done;
    ::poll(nullptr, 0, LookEveryMilliseconds);
  }
  if (!told) WriteStandardErrorLine(why);
  told = true;
  return waitForIt();
}

// A FIFO's open for writing waits for a reader.
int OpenFifo(const PathText& path) {
  // Nothing when nobody reads the FIFO yet; else the open's result.
  const auto opened = [&path](int flags) {
    return [&path, flags]() -> std::optional<int> {
      const int descriptor = OpenRetrying(path.c_str(), flags | O_WRONLY | O_CLOEXEC);
      if (descriptor < 0 && errno == ENXIO) return std::nullopt;
      return descriptor;
    };
  };
  std::string why = "velk: waiting for a program to read the FIFO '";
  bool told = false;
  const int descriptor =
      *WaitSayingWhy(opened(O_NONBLOCK), opened(0), why.append(path.view()).append("'"), told);
  if (descriptor < 0) FailToOpen(path, FailedOperation::CreateOutput, Transfer::Writing);
  const int flags = ::fcntl(descriptor, F_GETFL);
  if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    FailWithErrno(FailedOperation::CreateOutput, Transfer::Writing);
  }
  return descriptor;
}

// Runs that write the same output (two inputs with one name before the dot,
// a batch started side by side) take turns: each holds the file under the
// name locked from before it writes to after its program is in place. The
// lock belongs to the open file, not to the process, so closing another
// descriptor of the file does not let it go. Each run says at most once
// that it waits.
void LockOutput(int output, const PathText& path, bool& toldOfTheWait) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // from the start, and a length of 0: to any end
  const auto locked = [&] {
    if (::fcntl(output, F_OFD_SETLK, &whole) == 0) return true;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
      FailWithErrno(FailedOperation::LockOutput, Transfer::Writing);
    }
    return false;
  };
  const auto waited = [&] {
    if (RetryInterrupted([&] { return ::fcntl(output, F_OFD_SETLKW, &whole); }) != 0) {
      FailWithErrno(FailedOperation::LockOutput, Transfer::Writing);
    }
    return true;
  };
  std::string why = "velk: waiting for another run writing '";
  WaitSayingWhy(locked, waited, why.append(path.view()).append("' to finish"), toldOfTheWait);
}

bool Empty(int descriptor) {
  return RetryInterrupted([&] { return ::ftruncate(descriptor, 0); }) == 0;
}

// ext4 marks a file truncated to nothing so that its next close writes all
// of its new content to disk, lest a program that rewrites a file in place
// leave it empty after a crash, and the close waits for that (figures in
// bench/README.md, "Figures behind the code's choices": "Emptying"). So the
// emptying goes through a descriptor of its own, closed before any byte is
// written: the mark is spent on that close, which finds nothing to write.
// If the name no longer leads to the same file, the writing descriptor
// empties it itself.
bool EmptyThroughAnotherDescriptor(const PathText& path, const struct stat& outputStatus) {
  const int emptier = OpenRetrying(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (emptier < 0) return false;
  struct stat status;
  if (::fstat(emptier, &status) != 0 || !SameFile(status, outputStatus)) {
    ::close(emptier);
    return false;
  }
  if (!Empty(emptier) || (::close(emptier) != 0 && errno != EINTR)) {
    FailWithErrno(FailedOperation::CreateOutput, Transfer::Writing);
  }
  return true;
}

// The path a name leads to once every symbolic link is followed, or empty.
std::string FollowedPath(const PathText& path) {
  const std::unique_ptr<char, decltype(&std::free)> followed(::realpath(path.c_str(), nullptr),
                                                             &std::free);
  return followed ? std::string(followed.get()) : std::string();
}

// The new program's file, beside the old one and named after it, hidden,
// with the run's process number: ".MENU.TP.4711". Created only, never
// opened when it is there, so no file of another's is written. Noted before
// it exists, so that no end can leave it behind; the only file of that name
// a note could remove is one a run of the same number left.
int CreateBeside(const std::string& oldPath, std::string& newPath) {
  const std::size_t slash = oldPath.rfind('/');
  const std::string folder = oldPath.substr(0, slash + 1);
  const std::string name = oldPath.substr(slash + 1);
  for (int attempt = 0;; ++attempt) {
    newPath = folder + "." + name + "." + std::to_string(::getpid());
    if (attempt > 0) newPath.append("-").append(std::to_string(attempt));
    if (!NoteUnfinishedFile(newPath.c_str())) {
      errno = ENAMETOOLONG;
      return -1;
    }
    const int descriptor =
        OpenRetrying(newPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor >= 0 || errno != EEXIST) {
      if (descriptor < 0) ForgetUnfinishedFile();
      return descriptor;
    }
    ForgetUnfinishedFile();
  }
}

// The new program takes the old one's mode, owner and group. A run that
// cannot give it the owner and group (they are another's, and the run has
// no right to hand a file over) does not replace the output: false.
bool TakeOwnerAndMode(int descriptor, const struct stat& old) {
  struct stat status;
  if (::fstat(descriptor, &status) != 0) return false;
  if ((status.st_uid != old.st_uid || status.st_gid != old.st_gid) &&
      ::fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  // After the owner, which takes the set-user and set-group bits away.
  return ::fchmod(descriptor, old.st_mode & 07777) == 0;
}

// A regular output that holds anything, or that was there before the run,
// is replaced: a failed run must leave the user what they had. Not so, and
// written in place as before, when replacing would change what the output
// is: when it has other names (hard links), which would keep the old
// program, or when the new file could not keep its owner and group; nor
// where no file may be created beside it (a folder the run cannot write).
bool Replace(OutputFile& output, const PathText& path, const struct stat& status) {
  if (status.st_nlink != 1) return false;
  const std::string oldPath = FollowedPath(path);
  if (oldPath.empty()) return false;
  output.OldPath = oldPath;
  const int descriptor = CreateBeside(output.OldPath, output.NewPath);
  if (descriptor < 0) {
    if (errno == EACCES || errno == EPERM || errno == EROFS) {
      output.NewPath.clear();
      output.OldPath.clear();
      return false;
    }
    FailWithErrno(FailedOperation::CreateOutput, Transfer::Writing);
  }
  if (!TakeOwnerAndMode(descriptor, status)) {
    RemoveUnfinishedFile();
    ::close(descriptor);
    output.NewPath.clear();
    output.OldPath.clear();
    return false;
  }
  output.Descriptor = descriptor;
  return true;
}

}  // namespace

// The check before the open names the refusal of the input as the output
// even when the input is read-only; the check on the opened file is the one
// that holds, since the name could change in between. Once the lock is
// held, the name must still lead to the locked file: the run before may
// have put its new program there, or removed the output it had created,
// and then it is that file's turn to be taken. The file's length is looked
// at then too, as the run before may have written into a file that was new.
OutputFile OpenOutput(std::string_view OutputName, const struct stat& inputStatus) {
  const PathText path(OutputName);
  bool toldOfTheWait = false;
  for (;;) {
    struct stat status;
    const bool existed = ::stat(path.c_str(), &status) == 0;
    if (existed && SameFile(status, inputStatus)) RefuseSameFile();
    const int locked = existed && S_ISFIFO(status.st_mode)
                           ? OpenFifo(path)
                           : OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC);
    if (locked < 0) FailToOpen(path, FailedOperation::CreateOutput, Transfer::Writing);
    LockOutput(locked, path, toldOfTheWait);
    struct stat named;
    if (::fstat(locked, &status) != 0) {
      FailWithErrno(FailedOperation::CreateOutput, Transfer::Writing);
    }
    if (SameFile(status, inputStatus)) RefuseSameFile();
    if (::stat(path.c_str(), &named) != 0 || !SameFile(named, status)) {
      ::close(locked);
      continue;
    }

    OutputFile output;
    output.Locked = locked;
    output.Descriptor = locked;
    // Outputs that are not regular files (a FIFO, a device) are written as
    // they are: they cannot be emptied and need not be.
    if (!S_ISREG(status.st_mode)) return output;
    if ((existed || status.st_size > 0) && Replace(output, path, status)) return output;
    if (!existed && status.st_size == 0) {
      // The run's own new output: gone again if the run fails.
      const std::string created = FollowedPath(path);
      if (!created.empty()) NoteUnfinishedFile(created.c_str());
      return output;
    }
    if (status.st_size > 0 && !EmptyThroughAnotherDescriptor(path, status) && !Empty(locked)) {
      FailWithErrno(FailedOperation::CreateOutput, Transfer::Writing);
    }
    return output;
  }
}

// RENAME_EXCHANGE puts the new program under the name in one step, and
// leaves the old one under the new one's name to be removed. A plain
// rename over the old file would do the same, but ext4 then writes all of
// the new file to disk before it returns, lest a crash leave the name empty,
// and that took as long as the conversion's own writes (figures in
// bench/README.md: "Replacing"). After a crash the output is then what a new
// one would be, as it is when a file is written in place.
void FinishOutput(OutputFile& output) {
  if (output.NewPath.empty()) {
    Close(output.Descriptor, FailedOperation::CloseOutput, Transfer::Writing);
    ForgetUnfinishedFile();
    return;
  }
  Close(output.Descriptor, FailedOperation::CloseOutput, Transfer::Writing);
  const char* const newPath = output.NewPath.c_str();
  const char* const oldPath = output.OldPath.c_str();
  if (::renameat2(AT_FDCWD, newPath, AT_FDCWD, oldPath, RENAME_EXCHANGE) == 0) {
    // The old program, now under the new one's name: the note removes it
    // whatever ends the run from here on.
    if (::unlink(newPath) != 0) FailWithErrno(FailedOperation::ReplaceOutput, Transfer::Writing);
  } else if (::rename(newPath, oldPath) != 0) {
    FailWithErrno(FailedOperation::ReplaceOutput, Transfer::Writing);
  }
  ForgetUnfinishedFile();
  Close(output.Locked, FailedOperation::CloseOutput, Transfer::Writing);
}
