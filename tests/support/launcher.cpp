// Starts a program in the terminal the way the tests need it started, then
// becomes it or waits for it:
//
//   launcher job STATUS-FILE PROGRAM ARGS...
//     runs the program as a shell's foreground job, so Ctrl-Z can stop it.
//     When it stops, writes "stopped" to STATUS-FILE, takes the terminal
//     back and reads a line from it, as a shell reads its next command;
//     then gives the terminal back and continues the job, as fg does. Ends
//     with the job's exit status (128 plus the signal, if one ended it).
//   launcher pending SIGNAL PROGRAM ARGS...
//     becomes the program with the signal already sent, so it is waiting
//     before the program's first instruction.
//   launcher ignoring SIGNAL PROGRAM ARGS...
//     becomes the program with the signal ignored, as nohup starts one.
//   launcher background STATUS-FILE PROGRAM ARGS...
//     runs the program as a background job, the terminal staying with the
//     launcher. Once the job has stopped (taking the terminal, it gets
//     SIGTTOU), turns echo off, as the job in front would for a password,
//     writes the job's process id to STATUS-FILE and waits for the job's
//     end, which it ends with.
//   launcher sheltering - PROGRAM ARGS...
//     runs the program as a foreground job, as job does, under a parent
//     that ignores SIGHUP and never passes a hang-up on: the program, which
//     keeps SIGHUP's default, learns of one only by what its reads find.
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void Become(char** program) {
  execv(program[0], program);
  _exit(127);
}

// Without a status file, a stopped job is left stopped.
[[noreturn]] void RunAsJob(const char* statusFile, char** program) {
  signal(SIGTTOU, SIG_IGN);
  const int terminal = open("/dev/tty", O_RDWR);
  if (terminal < 0) _exit(120);
  int go[2];
  if (pipe(go) != 0) _exit(121);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    signal(SIGTTOU, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
    close(go[1]);
    char byte;
    while (read(go[0], &byte, 1) > 0) {
    }
    Become(program);
  }
  setpgid(job, job);
  tcsetpgrp(terminal, job);
  close(go[1]);  // in the foreground now, the job may start

  int status = 0;
  for (;;) {
    if (waitpid(job, &status, WUNTRACED) != job) _exit(122);
    if (!WIFSTOPPED(status)) break;
    if (statusFile == nullptr) continue;
    tcsetpgrp(terminal, getpgrp());
    const int file = open(statusFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || write(file, "stopped\n", 8) != 8) _exit(123);
    close(file);
    char line[256];
    if (read(terminal, line, sizeof line) <= 0) _exit(124);
    tcsetpgrp(terminal, job);
    kill(-job, SIGCONT);
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

[[noreturn]] void RunInBackground(const char* statusFile, char** program) {
  const int terminal = open("/dev/tty", O_RDWR);
  if (terminal < 0) _exit(120);
  const pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    Become(program);
  }
  setpgid(job, job);
  int status = 0;
  if (waitpid(job, &status, WUNTRACED) != job) _exit(122);
  if (WIFSTOPPED(status)) {
    termios modes{};
    tcgetattr(terminal, &modes);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(terminal, TCSANOW, &modes);
    const std::string pid = std::to_string(job);
    const int file = open(statusFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || write(file, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) {
      _exit(123);
    }
    close(file);
    if (waitpid(job, &status, 0) != job) _exit(122);
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string mode = argv[1];
  if (mode == "job") RunAsJob(argv[2], argv + 3);
  if (mode == "background") RunInBackground(argv[2], argv + 3);
  if (mode == "sheltering") {
    signal(SIGHUP, SIG_IGN);
    RunAsJob(nullptr, argv + 3);
  }
  const int signalNumber = std::atoi(argv[2]);
  if (mode == "pending") {
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, signalNumber);
    sigprocmask(SIG_BLOCK, &blocked, nullptr);
    raise(signalNumber);
    Become(argv + 3);
  }
  if (mode == "ignoring") {
    signal(signalNumber, SIG_IGN);
    Become(argv + 3);
  }
  return 2;
}
