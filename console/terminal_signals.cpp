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
//
// Ctrl-Z has no handler: a stop raised again from one would be a new stop,
// and the kernel throws a pending continue away when a stop is sent, so a
// continue sent while the handler ran would be lost and velk left stopped.
// SIGTSTP is blocked instead, in every thread; a thread of its own sees it
// pending, gives the terminal back and lets it in, so that the stop the user
// sent is the one that stops velk, and a continue sent before it is let in
// takes it away, as it would from any program.
#include "console/terminal_signals.h"

#include <poll.h>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>

#include "posix/alternate_stack.h"
#include "posix/fault_signals.h"
#include "posix/quiet_thread.h"
#include "posix/retry_interrupted.h"
#include "posix/unfinished_file.h"

namespace {

// Read and cleared in one exchange, so a signal that comes between the
// two is never lost; lock-free, so the handler may touch them.
std::atomic<bool> InterruptNoted{false};
std::atomic<bool> ContinueNoted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

TerminalRescue Rescue = nullptr;
TerminalRelease Release = nullptr;
// The thread the handlers run on, which the stop thread wakes.
pthread_t ConversionThread;
// A signalfd for SIGTSTP, readable while one is pending; never read.
int PendingStops = -1;

constexpr int NotedSignals[] = {SIGINT, SIGCONT};

// Every signal whose default action ends the process, SIGPIPE and SIGXFSZ
// aside, with the real-time ones, whose numbers are known only at run time.
// SIGQUIT (Ctrl-\\) is one of them.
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
  // be worse than none.
  sigfillset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

sigset_t OnlyStop() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  return stop;
}

bool StopPending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGTSTP) == 1;
}

// The stop thread: waits for a SIGTSTP to be pending, without taking it,
// and lets it in once the terminal is given back. Every other signal is
// blocked here, a fault of its own excepted, so that the handlers run on
// the conversion's thread.
void* WatchForStops(void* /*unused*/) {
  UseAlternateSignalStack();
  const sigset_t stop = OnlyStop();
  for (;;) {
    pollfd pending{PendingStops, POLLIN, 0};
    // A descriptor gone bad would only make the wait spin.
    if (RetryInterrupted([&] { return poll(&pending, 1, -1); }) < 0 ||
        (pending.revents & (POLLERR | POLLNVAL)) != 0) {
      break;
    }
    // A continue may have taken the stop away since.
    if (!StopPending()) continue;
    if (Release != nullptr) Release();
    // Stopped here, by the user's SIGTSTP, until continued; at once past it
    // when a continue took the stop away meanwhile, or when the kernel drops
    // it (nobody could continue an orphaned job).
    pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    // Stopped or not, the terminal was given back: the conversion's thread
    // takes it again, as after any continue, even one that came before the
    // release or one that never came. Taking it here instead could come
    // after that thread had given it back for good at its end.
    pthread_kill(ConversionThread, SIGCONT);
  }
  return nullptr;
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

// Every end from a handler leaves the output as the run found it: a program
// written beside it, or an output the run created, goes.
[[noreturn]] void EndAtOnce(int signal) {
  RemoveUnfinishedFile();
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
        RemoveUnfinishedFile();
        if (Rescue != nullptr) Rescue(true);
        _exit(BreakStatus);
      }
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

void InstallSignalHandlers(TerminalRescue rescue) {
  Rescue = rescue;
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
    SetAction(signal, NoteSignal);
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

void WatchStops(TerminalRelease release) {
  if (WasIgnoredAtStart(SIGTSTP)) return;
  Release = release;
  ConversionThread = pthread_self();
  const sigset_t stop = OnlyStop();
  PendingStops = signalfd(-1, &stop, SFD_CLOEXEC | SFD_NONBLOCK);
  if (PendingStops < 0) return;
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  pthread_t thread;
  if (!StartQuietThread(thread, WatchForStops, nullptr)) {
    pthread_sigmask(SIG_UNBLOCK, &stop, nullptr);
    close(PendingStops);
    PendingStops = -1;
    return;
  }
  pthread_detach(thread);
}

sigset_t HandledSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : NotedSignals) sigaddset(&signals, signal);
  return signals;
}

bool AnySignalNoted() {
  return InterruptNoted || ContinueNoted;
}

bool TakeInterruptNote() {
  return InterruptNoted.exchange(false);
}

bool TakeContinueNote() {
  return ContinueNoted.exchange(false);
}

[[noreturn]] void EndAsHungUp() {
  if (WasIgnoredAtStart(SIGHUP)) {
    // Told to outlive its terminal, velk still cannot read a name from one
    // that is gone: it ends with the status a hang-up gives.
    RemoveUnfinishedFile();
    if (Rescue != nullptr) Rescue(false);
    _exit(128 + SIGHUP);
  }
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, nullptr);
  EndAtOnce(SIGHUP);
}
