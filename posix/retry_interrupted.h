// Where a system call that a signal interrupted is simply made again. The
// two loops that must act on the signal instead, the key wait's pselect
// and the write that gives the terminal back within a moment, both in
// console/terminal.cpp, look at EINTR themselves. Every signal whose
// handler returns only sets a note and is
// installed with SA_RESTART (the others end the process), so reads and
// writes on files, pipes and terminals go on by themselves; but the kernel
// never restarts some calls, whatever the flag says (a wait with a timeout
// such as poll or pselect, a read on a socket with a receive timeout), and
// those still fail with EINTR.
#pragma once

#include <cerrno>

// Calls systemCall until it succeeds or fails for another reason than an
// interruption, and returns its last result. A result of -1 is a failure.
template <typename SystemCall>
auto RetryInterrupted(SystemCall systemCall) {
  for (;;) {
    const auto result = systemCall();
    if (result != -1 || errno != EINTR) return result;
  }
}
