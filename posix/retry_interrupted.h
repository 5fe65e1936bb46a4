// The one place where a system call that a signal interrupted is made
// again. Every signal whose handler returns only sets a note and is
// installed with SA_RESTART (the others end the process), but calls that
// the kernel never restarts (on a terminal, a read with a timeout, a
// pipe...) still fail with EINTR.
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
