// The signals a thread's own fault raises. Every thread must let them in:
// blocked, the kernel ends the process at once, without the handler that
// gives the terminal back.
#pragma once

#include <csignal>

inline constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
