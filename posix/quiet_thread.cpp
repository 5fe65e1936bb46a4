#include "posix/quiet_thread.h"

#include <signal.h>

#include "posix/fault_signals.h"

bool StartQuietThread(pthread_t& thread, void* (*run)(void*), void* argument) {
  // A new thread takes the mask of the one that makes it.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  for (const int fault : FaultSignals) sigdelset(&all, fault);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  const bool started = pthread_create(&thread, nullptr, run, argument) == 0;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return started;
}
