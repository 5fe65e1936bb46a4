// The one file a run may be writing that must not outlive it: a program
// written beside the output until it is renamed into place, or an output
// the run created itself. Every end that is not a success removes it,
// whatever ends the run: a failure's report, a signal's handler, a
// terminal that hangs up.
#pragma once

// Notes path (NUL-terminated, at most PATH_MAX bytes) as the unfinished
// file, in place of any noted before. False when the path is too long to
// note; the caller must not then create the file.
bool NoteUnfinishedFile(const char* path);

// The file is finished, or no longer this run's to remove.
void ForgetUnfinishedFile();

// Removes the noted file, if any, and forgets it. Async-signal-safe: the
// handlers of the signals that end the run call it, on any thread.
void RemoveUnfinishedFile();
