// The signals the console answers: Ctrl-C, Ctrl-Z, Ctrl-\, the end of the
// terminal and a request to terminate. Their handlers only take note; the console
// acts on the notes at its next operation, outside any handler.
#pragma once

#include <signal.h>

// Handlers for SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP and SIGCONT, except for a
// signal the program was started with ignored (nohup, a background job),
// which stays ignored. SIGPIPE is ignored, so a report written to a closed
// pipe cannot change the exit status, and SIGXFSZ, so a write past the file
// size limit fails and is reported instead of ending the run. The caught
// signals are unblocked, whatever mask the program was started with.
void InstallSignalHandlers();

// The signals above, to block while looking at the notes before a wait.
sigset_t HandledSignals();

// Whether any note is waiting. Meant to be asked with HandledSignals
// blocked, so no note can come between the question and the wait.
bool AnySignalNoted();

// Each takes its note away and tells whether it was there.
bool TakeInterruptNote();
int TakeTerminationNote();  // the signal number, or 0
bool TakeStopNote();
bool TakeContinueNote();

// Ends the process the way the signal itself does when not caught.
[[noreturn]] void EndBySignal(int signal);

// Stops the process as Ctrl-Z does when not caught; returns once it is
// continued, with the handler back in place.
void StopAsForCtrlZ();
