// Starts a helper thread that no signal from outside reaches: each is
// blocked in it from its first instruction on, so the handlers run on the
// thread that set them up, and only a fault of the thread's own (which the
// kernel would otherwise answer by ending the process at once) comes in.
#pragma once

#include <pthread.h>

// Starts run(argument) on a new thread, into thread; false when no thread
// could be made. The caller's own signal mask is as it was afterwards.
bool StartQuietThread(pthread_t& thread, void* (*run)(void*), void* argument);
