// A signal stack for the calling thread: a crash handler installed with
// SA_ONSTACK then runs even after the thread's own stack has overflowed.
// An alternate stack belongs to one thread, so each thread that may crash
// calls this once, from its own code.
#pragma once

// A thread that has one already keeps it. Returns false when the system
// refused the stack; the handlers then run on the thread's own stack, as
// without one.
bool UseAlternateSignalStack();
