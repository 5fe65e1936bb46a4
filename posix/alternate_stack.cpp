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
  // A stack the thread already has stays: a sanitizer's runtime gives each
  // thread one, and frees it itself when the thread ends.
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return true;
  stack_t stack{};
  stack.ss_sp = AlternateStack;
  stack.ss_size = AlternateStackSize;
  return sigaltstack(&stack, nullptr) == 0;
}
