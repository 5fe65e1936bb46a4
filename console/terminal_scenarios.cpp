// Small programs on the real console, run by terminal_test in a pseudo-
// terminal: each scenario does what a part of velk does and shows what it
// got, so the test sees the console exactly as a user's terminal would.
#include <unistd.h>

#include <csignal>
#include <string>
#include <string_view>

#include "console/console.h"

namespace {

void ToStandardOutput(std::string_view text) {
  if (write(STDOUT_FILENO, text.data(), text.size()) < 0) _exit(100);
}

// Shows each key's code until q.
[[noreturn]] void EchoKeyCodes() {
  InitConsole();
  WriteText("ready");
  for (;;) {
    const std::uint8_t code = getkey();
    WriteText(" " + std::to_string(code));
    if (code == 'q') EndProgram(0);
  }
}

[[noreturn]] void DrawScreen() {
  InitConsole();
  clrscr();
  fastwrite("Sample\xdb", 4, 40, 112);  // a PC block after the text
  movecursor(1, 19);
  movecursor(1, 26);  // off the screen: no move, nothing sent
  WriteText("a\rb");
  WriteLineEnd();
  normvideo();
  WriteText(DisplayIsMonochrome() ? "monochrome" : "colour");
  EndProgram(3);
}

[[noreturn]] void BreakBeforeOutput() {
  InitConsole();
  WriteText("before");
  raise(SIGINT);
  WriteText("after");
  EndProgram(0);
}

// Recurses until the stack runs out; every frame is kept, so the compiler
// cannot turn the recursion into a loop.
int Deeper(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (depth < 0) return 0;
  return Deeper(depth + 1) + frame[0];
}

[[noreturn]] void OverflowTheStack() {
  InitConsole();
  WriteText("ready");
  Deeper(0);
  EndProgram(0);
}

// Draws a long text again and again, for a signal to cut one short.
[[noreturn]] void DrawForEver() {
  InitConsole();
  const std::string text(1500, 'x');
  for (;;) fastwrite(text, 2, 1, 31);
}

// Without a terminal: what the keys were, on standard output.
[[noreturn]] void KeysFromStandardInput() {
  InitConsole();
  WriteText("dropped");
  for (int count = 0; count < 7; ++count) ToStandardOutput(std::to_string(getkey()) + " ");
  ToStandardOutput(DisplayIsMonochrome() ? "monochrome" : "colour");
  EndProgram(0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view scenario = argc > 1 ? argv[1] : "";
  if (scenario == "keys") EchoKeyCodes();
  if (scenario == "screen") DrawScreen();
  if (scenario == "break-before-output") BreakBeforeOutput();
  if (scenario == "standard-input") KeysFromStandardInput();
  if (scenario == "overflow-stack") OverflowTheStack();
  if (scenario == "draw-for-ever") DrawForEver();
  return 99;
}
