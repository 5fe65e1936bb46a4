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

#include "posix/alternate_stack.h"
#include "posix/fault_signals.h"

namespace {

// Read and cleared in one exchange, so a signal that comes between the
// two is never lost; lock-free, so the handler may touch them.
std::atomic<bool> InterruptNoted{false};
std::atomic<bool> ContinueNoted{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// Every continue counts, so that a stop can tell whether one came after the
// SIGTSTP it answers: stopping then would lose the continue.
std::atomic<unsigned> Continues{0};
// A stop that waits for the end of a screen operation: the count of
// continues when SIGTSTP came, plus one; 0 when none waits.
std::atomic<unsigned> WaitingStop{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);

TerminalRescue Rescue = nullptr;
TerminalRelease Release = nullptr;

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

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // The key wait is a pselect, which a signal always interrupts; every
  // other call, a file read of the converter among them, just goes on.
  action.sa_flags = SA_ONSTACK | (handler == SIG_DFL || handler == SIG_IGN ? 0 : SA_RESTART);
  // No other signal may cut a handler short: a rescue half written would
  // be worse than none. A stop lets the continue in, which must be seen
  // while the stop is on its way (StopUnlessContinued).
  sigfillset(&action.sa_mask);
  if (signal == SIGTSTP) sigdelset(&action.sa_mask, SIGCONT);
  sigaction(signal, &action, nullptr);
}

void OnStop(int signal);

// Stops as an uncaught SIGTSTP does, unless a continue came since the count
// was continuesBefore. The kernel throws a pending stop away when a continue
// is sent, and a pending continue when a stop is: so the stop is raised
// first, blocked, and let in only once no continue has come, and a continue
// between that look and the letting in takes the raised stop away itself.
void StopUnlessContinued(unsigned continuesBefore) {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &stop, &previous);
  SetAction(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  if (Continues != continuesBefore) {
    SetAction(SIGTSTP, SIG_IGN);  // throws the raised stop away
  } else {
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stopped here until continued
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  SetAction(SIGTSTP, OnStop);
  // Continued, or never stopped (a job nobody could continue is not
  // stopped): either way the terminal is to be taken back.
  ContinueNoted = true;
}

// Ctrl-Z is obeyed at once, wherever velk is, so that a velk stuck in an
// open or a read stops too; only a screen operation half sent is let end
// first, since a shell's prompt after half a sequence would be drawn in it.
void OnStop(int /*signal*/) {
  const unsigned continuesBefore = Continues;
  if (Release != nullptr && !Release()) {
    WaitingStop = continuesBefore + 1;
    return;
  }
  StopUnlessContinued(continuesBefore);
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

[[noreturn]] void EndAtOnce(int signal) {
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
    case SIGCONT:
      ++Continues;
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

// The signals of EndingSignals and the real-time ones, which end the process
// as well, though no compile-time list can name them.
sigset_t EndingSignalSet() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : EndingSignals) sigaddset(&signals, signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&signals, signal);
  return signals;
}

}  // namespace

void InstallSignalHandlers(TerminalRescue rescue, TerminalRelease release) {
  Rescue = rescue;
  Release = release;
  UseAlternateSignalStack();
  SetAction(SIGPIPE, SIG_IGN);
  // Past a file size limit a write fails with EFBIG, which the converter
  // reports as a full medium; the signal that comes with it would end the
  // run before it can.
  SetAction(SIGXFSZ, SIG_IGN);
  sigset_t caught;
  sigemptyset(&caught);
  for (const int signal : NotedSignals) {
    if (signal != SIGCONT && WasIgnoredAtStart(signal)) continue;
    SetAction(signal, signal == SIGTSTP ? OnStop : NoteSignal);
    sigaddset(&caught, signal);
  }
  const sigset_t ending = EndingSignalSet();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (sigismember(&ending, signal) != 1 || WasIgnoredAtStart(signal)) continue;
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
  return InterruptNoted || WaitingStop != 0 || ContinueNoted;
}

bool TakeInterruptNote() {
  return InterruptNoted.exchange(false);
}

bool TakeContinueNote() {
  return ContinueNoted.exchange(false);
}

void StopIfWaiting() {
  const unsigned waiting = WaitingStop.exchange(0);
  if (waiting == 0) return;
  if (Release != nullptr) Release();
  StopUnlessContinued(waiting - 1);
}

[[noreturn]] void EndAsHungUp() {
  if (WasIgnoredAtStart(SIGHUP)) {
    // Told to outlive its terminal, velk still cannot read a name from one
    // that is gone: it ends with the status a hang-up gives.
    if (Rescue != nullptr) Rescue(false);
    _exit(128 + SIGHUP);
  }
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  EndAtOnce(SIGHUP);
}
