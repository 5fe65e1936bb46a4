// Signal handlers: notes for the signals the console acts on later, and an
// end on the spot, terminal first, for every signal that ends the process.
//
// Why an ending signal is not a note: a note is seen only where the program
// looks for it. velk may be anywhere when SIGTERM comes: in the open of a FIFO
// nobody opens, reading a device that never ends, waiting for its writer
// thread while that thread is stuck in a write to a full pipe. Making each of
// those waits notice an interruption would mean EINTR handled at every file
// call and a way to pull the writer out of its write, and one forgotten call
// would make velk deaf again. The handler instead gives the terminal back
// with a few async-signal-safe calls and ends the process by the signal
// itself, which no wait can hold up; this is what a crash signal needs
// anyway. Ctrl-C stays a note, since Ctrl-Break is acted on only at the next
// console operation: only a second Ctrl-C, while the first is still noted,
// ends the run from the handler.
#include "console/terminal_signals.h"

#include <unistd.h>

#include <atomic>
#include <cstddef>

#include "posix/fault_signals.h"

namespace {

// Read and cleared in one exchange, so a signal that comes between the
// two is never lost; lock-free, so the handler may touch them.
std::atomic<bool> InterruptNoted{false};
std::atomic<bool> StopNoted{false};
std::atomic<bool> ContinueNoted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

TerminalRescue Rescue = nullptr;

constexpr int NotedSignals[] = {SIGINT, SIGTSTP, SIGCONT};

// Every signal whose default action ends the process, SIGPIPE and SIGXFSZ
// aside. SIGQUIT (Ctrl-\) is one of them.
constexpr int EndingSignals[] = {
    SIGTERM,   SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPOLL,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// Room for the rescue after the main stack has overflowed.
constexpr std::size_t AlternateStackSize = 64 * 1024;
alignas(16) std::byte AlternateStack[AlternateStackSize];

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // The key wait is a pselect, which a signal always interrupts; every
  // other call, a file read of the converter among them, just goes on.
  action.sa_flags = SA_ONSTACK | (handler == SIG_DFL || handler == SIG_IGN ? 0 : SA_RESTART);
  // No other signal may cut a handler short: a rescue half written would
  // be worse than none.
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

[[noreturn]] void EndAsIfUncaught(int signal) {
  SetAction(signal, SIG_DFL);
  raise(signal);  // pending: this handler blocks it
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // Only if the signal could not end the process.
  _exit(128 + signal);
}

void EndAtOnce(int signal) {
  if (Rescue != nullptr) Rescue(false);
  EndAsIfUncaught(signal);
}

void NoteSignal(int signal) {
  switch (signal) {
    case SIGINT:
      // A velk stuck in an open or a read never reaches the console
      // operation that would act on the first Ctrl-C; the second one is
      // the user's way out.
      if (InterruptNoted.exchange(true)) {
        if (Rescue != nullptr) Rescue(true);
        _exit(BreakStatus);
      }
      break;
    case SIGTSTP:
      StopNoted = true;
      break;
    case SIGCONT:
      ContinueNoted = true;
      break;
    default:
      break;
  }
}

bool WasIgnoredAtStart(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

void UseAlternateStack() {
  stack_t stack{};
  stack.ss_sp = AlternateStack;
  stack.ss_size = AlternateStackSize;
  sigaltstack(&stack, nullptr);
}

}  // namespace

void InstallSignalHandlers(TerminalRescue rescue) {
  Rescue = rescue;
  UseAlternateStack();
  SetAction(SIGPIPE, SIG_IGN);
  // Past a file size limit a write fails with EFBIG, which the converter
  // reports as a full medium; the signal that comes with it would end the
  // run before it can.
  SetAction(SIGXFSZ, SIG_IGN);
  sigset_t caught;
  sigemptyset(&caught);
  for (const int signal : NotedSignals) {
    if (signal != SIGCONT && WasIgnoredAtStart(signal)) continue;
    SetAction(signal, NoteSignal);
    sigaddset(&caught, signal);
  }
  for (const int signal : EndingSignals) {
    if (WasIgnoredAtStart(signal)) continue;
    SetAction(signal, EndAtOnce);
    sigaddset(&caught, signal);
  }
  // Ignoring these cannot keep a fault from ending the process, only the
  // terminal from coming back.
  for (const int signal : FaultSignals) {
    SetAction(signal, EndAtOnce);
    sigaddset(&caught, signal);
  }
  // The mask comes from whoever started us. The key wait lets in only what
  // was let in before it, so a signal blocked at start would never be
  // acted on: Ctrl-C and a request to terminate would wait for ever. One
  // that is already pending is handled right here.
  sigprocmask(SIG_UNBLOCK, &caught, nullptr);
}

sigset_t HandledSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : NotedSignals) sigaddset(&signals, signal);
  return signals;
}

bool AnySignalNoted() {
  return InterruptNoted || StopNoted || ContinueNoted;
}

bool TakeInterruptNote() {
  return InterruptNoted.exchange(false);
}

bool TakeStopNote() {
  return StopNoted.exchange(false);
}

bool TakeContinueNote() {
  return ContinueNoted.exchange(false);
}

void StopAsForCtrlZ() {
  SetAction(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  SetAction(SIGTSTP, NoteSignal);
}
