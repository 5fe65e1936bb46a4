// The signals the console answers. Ctrl-C, Ctrl-Z and the continue after it
// are only noted, and the console acts on them at its next operation; every
// other signal that would end the process ends it at once, from its handler,
// wherever velk is, with the terminal given back first.
#pragma once

#include <signal.h>

// The status Ctrl-Break ends the run with.
inline constexpr int BreakStatus = 255;

// What an ending signal does to the terminal before the process ends, run
// inside the handler: async-signal-safe calls only, and never a wait on a
// terminal that does not take bytes. With breaking, it also shows what
// Ctrl-Break shows and drops the keys typed ahead.
using TerminalRescue = void (*)(bool breaking);

// Notes for SIGINT, SIGTSTP and SIGCONT. SIGTERM, SIGHUP, SIGQUIT and every
// other signal whose default is to end the process run the rescue and end it
// by the same signal; so do the crash signals, on a stack of their own, so
// that a stack overflow is rescued too and a core is still dumped. A signal
// the program was started with ignored (nohup, a background job) stays
// ignored, a crash signal excepted. SIGPIPE is ignored, so a report written
// to a closed pipe cannot change the exit status, and SIGXFSZ, so a write
// past the file size limit fails and is reported instead of ending the run.
// The caught signals are unblocked, whatever mask the program was started
// with.
void InstallSignalHandlers(TerminalRescue rescue);

// The noted signals, to block while looking at the notes before a wait.
sigset_t HandledSignals();

// Whether any note is waiting. Meant to be asked with HandledSignals
// blocked, so no note can come between the question and the wait.
bool AnySignalNoted();

// Each takes its note away, in one step, and tells whether it was there.
bool TakeInterruptNote();
bool TakeStopNote();
bool TakeContinueNote();

// Stops the process as Ctrl-Z does when not caught; returns once it is
// continued, with the handler back in place.
void StopAsForCtrlZ();
