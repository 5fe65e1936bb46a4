// Runs one command once and prints, as the kernel accounted them: its
// wall-clock time in seconds, its peak resident memory in KiB, the processor
// time it spent in user space and in the kernel in seconds, and the number
// of pages it touched for the first time (minor faults), which counts the
// memory it used exactly where the peak is only close. The command runs
// as velk runs in a build: in a session of its own (so it has no terminal),
// with standard input from /dev/null and standard output to /dev/null or to
// the named file, created anew; or, with --terminal, with a new 80x25
// pseudo-terminal as its terminal and all three standard streams, which this
// tool reads out as a terminal window would. The clock runs from just before
// the fork to the return of wait4, so the cost of starting the program is
// counted and nothing of this tool's own start is.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

double Now() {
  timespec moment;
  clock_gettime(CLOCK_MONOTONIC, &moment);
  return static_cast<double>(moment.tv_sec) + static_cast<double>(moment.tv_nsec) * 1e-9;
}

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

int Usage(const char* self) {
  std::fprintf(stderr, "usage: %s [--stdout FILE | --terminal] -- COMMAND [ARGUMENT...]\n", self);
  return 2;
}

// The terminal's side that a terminal window holds, 80x25, and its other
// side's name. Made before the clock starts.
int OpenTerminal(const char*& name) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  const winsize size{25, 80, 0, 0};
  ioctl(master, TIOCSWINSZ, &size);
  name = ptsname(master);
  return name != nullptr ? master : -1;
}

// In the child: the named terminal becomes its controlling terminal and its
// three standard streams.
void UseTerminal(const char* name) {
  const int terminal = open(name, O_RDWR);
  if (terminal < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) _exit(126);
  for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(terminal, stream);
  if (terminal > STDERR_FILENO) close(terminal);
}

// In the child: standard input from /dev/null, standard output to the file.
void UseFiles(const char* standardOutput) {
  const int input = open("/dev/null", O_RDONLY);
  const int output = open(standardOutput, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (input < 0 || output < 0) _exit(126);
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  close(input);
  close(output);
}

}  // namespace

int main(int argc, char** argv) {
  const char* standardOutput = "/dev/null";
  bool inTerminal = false;
  int first = 1;
  if (first + 1 < argc && std::strcmp(argv[first], "--stdout") == 0) {
    standardOutput = argv[first + 1];
    first += 2;
  } else if (first < argc && std::strcmp(argv[first], "--terminal") == 0) {
    inTerminal = true;
    first += 1;
  }
  if (first >= argc || std::strcmp(argv[first], "--") != 0 || first + 1 >= argc) {
    return Usage(argv[0]);
  }
  char** command = argv + first + 1;

  const char* terminalName = nullptr;
  const int master = inTerminal ? OpenTerminal(terminalName) : -1;
  if (inTerminal && master < 0) {
    std::perror("posix_openpt");
    return 1;
  }

  const double start = Now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    setsid();
    if (inTerminal) {
      UseTerminal(terminalName);
    } else {
      UseFiles(standardOutput);
    }
    execvp(command[0], command);
    _exit(127);
  }
  // What the command shows is read as it comes, so it never waits for room;
  // the read fails once its last descriptor of the terminal is closed.
  std::thread window;
  if (inTerminal) {
    window = std::thread([master] {
      char shown[4096];
      while (read(master, shown, sizeof shown) > 0) {
      }
    });
  }
  int status = 0;
  rusage usage;
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 1;
  }
  const double elapsed = Now() - start;
  if (window.joinable()) window.join();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: %s did not end with status 0\n", argv[0], command[0]);
    return 1;
  }
  std::printf("%.6f %ld %.6f %.6f %ld\n", elapsed, usage.ru_maxrss, Seconds(usage.ru_utime),
              Seconds(usage.ru_stime), usage.ru_minflt);
  return 0;
}
