// Signal handlers that only set flags, and the conventional ends they lead to.
#include "console/terminal_signals.h"

#include <csignal>
#include <cstdlib>

namespace {

volatile std::sig_atomic_t InterruptNoted = 0;
volatile std::sig_atomic_t TerminationNoted = 0;
volatile std::sig_atomic_t StopNoted = 0;
volatile std::sig_atomic_t ContinueNoted = 0;

// SIGQUIT (Ctrl-\) too: it should not leave the terminal raw behind it.
constexpr int CaughtSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT};

void NoteSignal(int signal) {
  switch (signal) {
    case SIGINT:
      InterruptNoted = 1;
      break;
    case SIGTSTP:
      StopNoted = 1;
      break;
    case SIGCONT:
      ContinueNoted = 1;
      break;
    default:
      TerminationNoted = signal;
      break;
  }
}

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // The key wait is a pselect, which a signal always interrupts; every
  // other call, a file read of the converter among them, just goes on.
  action.sa_flags = handler == NoteSignal ? SA_RESTART : 0;
  action.sa_mask = HandledSignals();
  sigaction(signal, &action, nullptr);
}

bool WasIgnoredAtStart(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

bool Take(volatile std::sig_atomic_t& note) {
  const bool noted = note != 0;
  note = 0;
  return noted;
}

}  // namespace

void InstallSignalHandlers() {
  SetAction(SIGPIPE, SIG_IGN);
  // Past a file size limit a write fails with EFBIG, which the converter
  // reports as a full medium; the signal that comes with it would end the
  // run before it can.
  SetAction(SIGXFSZ, SIG_IGN);
  for (const int signal : CaughtSignals) {
    if (signal != SIGCONT && WasIgnoredAtStart(signal)) continue;
    SetAction(signal, NoteSignal);
  }
  // The mask comes from whoever started us. The key wait lets in only what
  // was let in before it, so a signal blocked at start would never be
  // noted: Ctrl-C and a request to terminate would wait for ever. One that
  // is already pending is noted right here.
  const sigset_t handled = HandledSignals();
  sigprocmask(SIG_UNBLOCK, &handled, nullptr);
}

sigset_t HandledSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : CaughtSignals) sigaddset(&signals, signal);
  return signals;
}

bool AnySignalNoted() {
  return InterruptNoted != 0 || TerminationNoted != 0 || StopNoted != 0 || ContinueNoted != 0;
}

bool TakeInterruptNote() {
  return Take(InterruptNoted);
}

int TakeTerminationNote() {
  const int signal = TerminationNoted;
  TerminationNoted = 0;
  return signal;
}

bool TakeStopNote() {
  return Take(StopNoted);
}
bool TakeContinueNote() {
  return Take(ContinueNoted);
}

void EndBySignal(int signal) {
  SetAction(signal, SIG_DFL);
  raise(signal);
  // Only if the signal could not end the process.
  std::_Exit(128 + signal);
}

void StopAsForCtrlZ() {
  SetAction(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  SetAction(SIGTSTP, NoteSignal);
}
