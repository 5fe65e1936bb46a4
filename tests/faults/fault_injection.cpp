// A shim for the fault tests, loaded into velk with LD_PRELOAD: it makes one
// kind of system call fail on one file, the way a failing disk, a full quota
// or a read-only medium would, so that every failure code can be seen coming
// out of the built program. velk itself knows nothing of it.
//
//   VELK_FAULT_CALL   open, read, write, close, stat (by name), lock (a
//                     record lock set on an open descriptor, waiting or not)
//                     or rename (by the name renamed, either way of renaming)
//   VELK_FAULT_PATH   the file, exactly as velk names it when it opens it;
//                     ending in *, every file whose name in its folder
//                     begins with what comes before the * (the new program
//                     velk writes beside an output bears its process number)
//   VELK_FAULT_ERRNO  the error number the call fails with
//   VELK_FAULT_AFTER  how many such calls on that file succeed first (0)
//
// A failing close still closes, as a close that reports a deferred write
// error does.
//
// velk writes its output from a thread of its own, which calls write through
// this shim as the main thread does. It opens its files before that thread
// starts and closes them after it ends, and only one thread makes the chosen
// kind of call on the chosen file, so the tables below need no lock.

// The shim defines read itself, which glibc's fortified headers define
// inline as well: Clang refuses the second definition. Nothing here needs
// fortifying, so the headers are read without it.
#undef _FORTIFY_SOURCE

#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

enum class Call { None, Open, Read, Write, Close, Stat, Lock, Rename };

struct Fault {
  Call FailingCall = Call::None;
  const char* Path = nullptr;
  int ErrorNumber = 0;
  long CallsToLetThrough = 0;
};

const Fault& TheFault() {
  static const Fault fault = [] {
    Fault chosen;
    const char* call = std::getenv("VELK_FAULT_CALL");
    const char* path = std::getenv("VELK_FAULT_PATH");
    const char* number = std::getenv("VELK_FAULT_ERRNO");
    const char* after = std::getenv("VELK_FAULT_AFTER");
    if (call == nullptr || path == nullptr || number == nullptr) return chosen;
    if (std::strcmp(call, "open") == 0) chosen.FailingCall = Call::Open;
    if (std::strcmp(call, "read") == 0) chosen.FailingCall = Call::Read;
    if (std::strcmp(call, "write") == 0) chosen.FailingCall = Call::Write;
    if (std::strcmp(call, "close") == 0) chosen.FailingCall = Call::Close;
    if (std::strcmp(call, "stat") == 0) chosen.FailingCall = Call::Stat;
    if (std::strcmp(call, "lock") == 0) chosen.FailingCall = Call::Lock;
    if (std::strcmp(call, "rename") == 0) chosen.FailingCall = Call::Rename;
    chosen.Path = path;
    chosen.ErrorNumber = std::atoi(number);
    chosen.CallsToLetThrough = after != nullptr ? std::atol(after) : 0;
    return chosen;
  }();
  return fault;
}

// The descriptors that stand for the chosen file.
constexpr int Descriptors = 1024;
bool Chosen[Descriptors];
long CallsSeen = 0;

bool IsChosenPath(const char* path) {
  const char* const chosen = TheFault().Path;
  if (chosen == nullptr || path == nullptr) return false;
  const std::size_t length = std::strlen(chosen);
  if (length == 0 || chosen[length - 1] != '*') return std::strcmp(path, chosen) == 0;
  const char* const slash = std::strrchr(path, '/');
  const char* const name = slash == nullptr ? path : slash + 1;
  return std::strncmp(name, chosen, length - 1) == 0;
}

bool IsChosenDescriptor(int descriptor) {
  return descriptor >= 0 && descriptor < Descriptors && Chosen[descriptor];
}

// Whether this call, of the chosen kind on the chosen file, is the one to fail.
bool FailsNow(Call call, bool onChosenFile) {
  if (call != TheFault().FailingCall || !onChosenFile) return false;
  return CallsSeen++ >= TheFault().CallsToLetThrough;
}

void Remember(int descriptor, const char* path) {
  if (descriptor >= 0 && descriptor < Descriptors) Chosen[descriptor] = IsChosenPath(path);
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t ModeArgument(int flags, va_list arguments) {
  if ((flags & (O_CREAT | O_TMPFILE)) == 0) return 0;
  return static_cast<mode_t>(va_arg(arguments, int));
}

int OpenAt(const char* name, int directory, const char* path, int flags, mode_t mode) {
  if (FailsNow(Call::Open, IsChosenPath(path))) {
    errno = TheFault().ErrorNumber;
    return -1;
  }
  using OpenAtFunction = int (*)(int, const char*, int, ...);
  static const OpenAtFunction next = Next<OpenAtFunction>(name);
  const int descriptor = next(directory, path, flags, mode);
  Remember(descriptor, path);
  return descriptor;
}

int Open(const char* name, const char* path, int flags, mode_t mode) {
  if (FailsNow(Call::Open, IsChosenPath(path))) {
    errno = TheFault().ErrorNumber;
    return -1;
  }
  using OpenFunction = int (*)(const char*, int, ...);
  static const OpenFunction next = Next<OpenFunction>(name);
  const int descriptor = next(path, flags, mode);
  Remember(descriptor, path);
  return descriptor;
}

bool SetsALock(int command) {
  return command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK ||
         command == F_OFD_SETLKW;
}

// fcntl's third argument is an int or a pointer, which the ABI passes alike.
int Control(const char* name, int descriptor, int command, void* argument) {
  if (SetsALock(command) && FailsNow(Call::Lock, IsChosenDescriptor(descriptor))) {
    errno = TheFault().ErrorNumber;
    return -1;
  }
  using ControlFunction = int (*)(int, int, ...);
  static const ControlFunction next = Next<ControlFunction>(name);
  return next(descriptor, command, argument);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return Open("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return Open("open64", path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return OpenAt("openat", directory, path, flags, mode);
}

int openat64(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeArgument(flags, arguments);
  va_end(arguments);
  return OpenAt("openat64", directory, path, flags, mode);
}

ssize_t read(int descriptor, void* buffer, size_t count) {
  if (FailsNow(Call::Read, IsChosenDescriptor(descriptor))) {
    errno = TheFault().ErrorNumber;
    return -1;
  }
  using ReadFunction = ssize_t (*)(int, void*, size_t);
  static const ReadFunction next = Next<ReadFunction>("read");
  return next(descriptor, buffer, count);
}

ssize_t write(int descriptor, const void* buffer, size_t count) {
  if (FailsNow(Call::Write, IsChosenDescriptor(descriptor))) {
    errno = TheFault().ErrorNumber;
    return -1;
  }
  using WriteFunction = ssize_t (*)(int, const void*, size_t);
  static const WriteFunction next = Next<WriteFunction>("write");
  return next(descriptor, buffer, count);
}

int stat(const char* path, struct stat* status) {
  if (FailsNow(Call::Stat, IsChosenPath(path))) {
    errno = TheFault().ErrorNumber;
    return -1;
  }
  using StatFunction = int (*)(const char*, struct stat*);
  static const StatFunction next = Next<StatFunction>("stat");
  return next(path, status);
}

int fcntl(int descriptor, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  void* const argument = va_arg(arguments, void*);
  va_end(arguments);
  return Control("fcntl", descriptor, command, argument);
}

int fcntl64(int descriptor, int command, ...) {
  va_list arguments;
  va_start(arguments, command);
  void* const argument = va_arg(arguments, void*);
  va_end(arguments);
  return Control("fcntl64", descriptor, command, argument);
}

int rename(const char* from, const char* to) {
  if (FailsNow(Call::Rename, IsChosenPath(from))) {
    errno = TheFault().ErrorNumber;
    return -1;
  }
  using RenameFunction = int (*)(const char*, const char*);
  static const RenameFunction next = Next<RenameFunction>("rename");
  return next(from, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  if (FailsNow(Call::Rename, IsChosenPath(from))) {
    errno = TheFault().ErrorNumber;
    return -1;
  }
  using RenameFunction = int (*)(int, const char*, int, const char*, unsigned);
  static const RenameFunction next = Next<RenameFunction>("renameat2");
  return next(fromFolder, from, toFolder, to, flags);
}

int close(int descriptor) {
  const bool fails = FailsNow(Call::Close, IsChosenDescriptor(descriptor));
  if (descriptor >= 0 && descriptor < Descriptors) Chosen[descriptor] = false;
  using CloseFunction = int (*)(int);
  static const CloseFunction next = Next<CloseFunction>("close");
  const int result = next(descriptor);
  if (fails) {
    errno = TheFault().ErrorNumber;
    return -1;
  }
  return result;
}

}  // extern "C"
