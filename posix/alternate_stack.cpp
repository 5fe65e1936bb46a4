// UseAlternateSignalStack: one stack per thread, in the thread's own storage,
// so that it lives exactly as long as the thread that signals on it.
#include "posix/alternate_stack.h"

#include <signal.h>

#include <cstddef>

namespace {

// Room for the terminal's rescue and the end by the signal, with margin.
constexpr std::size_t AlternateStackSize = 64 * 1024;
alignas(16) thread_local std::byte AlternateStack[AlternateStackSize];

}  // namespace

bool UseAlternateSignalStack() {
  stack_t stack{};
  stack.ss_sp = AlternateStack;
  stack.ss_size = AlternateStackSize;
  return sigaltstack(&stack, nullptr) == 0;
}
