// Small programs on the real console, run by terminal_test in a pseudo-
// terminal: each scenario does what a part of velk does and shows what it
// got, so the test sees the console exactly as a user's terminal would.
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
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

// Without a terminal: what the keys were, on standard output.
[[noreturn]] void KeysFromStandardInput() {
  InitConsole();
  WriteText("dropped");
  for (int count = 0; count < 7; ++count) ToStandardOutput(std::to_string(getkey()) + " ");
  ToStandardOutput(DisplayIsMonochrome() ? "monochrome" : "colour");
  EndProgram(0);
}

bool SameModes(const termios& left, const termios& right) {
  return left.c_iflag == right.c_iflag && left.c_oflag == right.c_oflag &&
         left.c_cflag == right.c_cflag && left.c_lflag == right.c_lflag &&
         std::memcmp(left.c_cc, right.c_cc, sizeof left.c_cc) == 0;
}

// Runs another scenario as a foreground job, as a shell does, so that
// Ctrl-Z can stop it (an orphaned process group would not stop); tells on
// standard output what became of it.
[[noreturn]] void RunAsJob(const char* self, const char* scenario) {
  signal(SIGTTOU, SIG_IGN);
  const int terminal = open("/dev/tty", O_RDWR);
  termios userModes;
  tcgetattr(terminal, &userModes);
  int go[2];
  if (pipe(go) != 0) _exit(101);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    signal(SIGTTOU, SIG_DFL);
    close(go[1]);
    char byte;
    while (read(go[0], &byte, 1) > 0) {
    }
    execl(self, self, scenario, static_cast<char*>(nullptr));
    _exit(102);
  }
  setpgid(job, job);
  tcsetpgrp(terminal, job);
  close(go[1]);  // now in the foreground, the job may start

  int status = 0;
  waitpid(job, &status, WUNTRACED);
  if (!WIFSTOPPED(status)) _exit(103);
  termios stoppedModes;
  tcgetattr(terminal, &stoppedModes);
  ToStandardOutput(SameModes(stoppedModes, userModes) ? "stopped in the user's modes\n"
                                                      : "stopped in other modes\n");
  kill(-job, SIGCONT);
  waitpid(job, &status, 0);
  ToStandardOutput(WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status)) + "\n"
                                     : std::string("ended otherwise\n"));
  _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view scenario = argc > 1 ? argv[1] : "";
  if (scenario == "keys") EchoKeyCodes();
  if (scenario == "screen") DrawScreen();
  if (scenario == "break-before-output") BreakBeforeOutput();
  if (scenario == "standard-input") KeysFromStandardInput();
  if (scenario == "job" && argc > 2) RunAsJob(argv[0], argv[2]);
  return 99;
}
