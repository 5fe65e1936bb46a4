// The signals the console answers. Ctrl-C and a continue are only noted, and
// the console acts on them at its next operation; Ctrl-Z stops velk at once,
// wherever velk is, with the terminal given back first; every other signal
// that would end the process ends it at once, from its handler, wherever
// velk is, with the terminal given back first.
#pragma once

#include <signal.h>

// The status Ctrl-Break ends the run with.
inline constexpr int BreakStatus = 255;

// What an ending signal does to the terminal before the process ends, run
// inside the handler: async-signal-safe calls only, and never a wait on a
// terminal that does not take bytes. With breaking, it also shows what
// Ctrl-Break shows and drops the keys typed ahead.
using TerminalRescue = void (*)(bool breaking);

// What Ctrl-Z does to the terminal just before velk stops: gives it back.
// Called from a thread of its own while the others go on, with the same
// care as a rescue. Once velk goes on, a continue is noted, whether or not
// it was stopped after all.
using TerminalRelease = void (*)();

// Notes for SIGINT and SIGCONT; SIGTSTP keeps its default until WatchStops.
// SIGTERM, SIGHUP, SIGQUIT, the real-time signals and every other signal whose
// default is to end the process run the rescue and end it by the same signal;
// so do the crash signals, on a stack of the thread's own, so that a stack
// overflow is rescued too and a core is still dumped (a thread of velk's own
// that may crash gives itself such a stack: UseAlternateSignalStack). A signal
// the program was started with ignored (nohup, a background job) stays ignored,
// a crash signal excepted. SIGPIPE is ignored, so a report written to a closed
// pipe cannot change the exit status, and SIGXFSZ, so a write past the file
// size limit fails and is reported instead of ending the run. The caught
// signals are unblocked, whatever mask the program was started with.
void InstallSignalHandlers(TerminalRescue rescue);

// Once there is a terminal to give back, from the thread the handlers run
// on: SIGTSTP is blocked there, and so in every thread started later, and a
// thread of its own lets it in once the terminal is released, so that it
// stops velk wherever velk is, and a continue sent before it stopped velk
// takes it away. Without that thread (none could be had, or SIGTSTP was
// ignored at start) Ctrl-Z does what it does to any program.
void WatchStops(TerminalRelease release);

// The noted signals, to block while looking at the notes before a wait.
sigset_t HandledSignals();

// Whether any note is waiting. Meant to be asked with HandledSignals
// blocked, so no note can come between the question and the wait.
bool AnySignalNoted();

// Each takes its note away, in one step, and tells whether it was there. A
// continue is noted after every stop, and after one from outside: the
// shell has had the terminal in between.
bool TakeInterruptNote();
bool TakeContinueNote();

// Ends the run as the terminal's hang-up does, by SIGHUP, with the terminal
// given back; with SIGHUP ignored, with the status SIGHUP would give.
[[noreturn]] void EndAsHungUp();
