// Runs one command once and prints, as the kernel accounted them: its
// wall-clock time in seconds, its peak resident memory in KiB, the processor
// time it spent in user space and in the kernel in seconds, and the number
// of pages it touched for the first time (minor faults), which counts the
// memory it used exactly where the peak is only close. The command runs
// as velk runs in a build: in a session of its own (so it has no terminal),
// with standard input from /dev/null and standard output to /dev/null or to
// the named file, created anew. The clock runs from just before the fork to
// the return of wait4, so the cost of starting the program is counted and
// nothing of this tool's own start is.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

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
  std::fprintf(stderr, "usage: %s [--stdout FILE] -- COMMAND [ARGUMENT...]\n", self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const char* standardOutput = "/dev/null";
  int first = 1;
  if (first + 1 < argc && std::strcmp(argv[first], "--stdout") == 0) {
    standardOutput = argv[first + 1];
    first += 2;
  }
  if (first >= argc || std::strcmp(argv[first], "--") != 0 || first + 1 >= argc) {
    return Usage(argv[0]);
  }
  char** command = argv + first + 1;

  const double start = Now();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 1;
  }
  if (child == 0) {
    setsid();
    const int input = open("/dev/null", O_RDONLY);
    const int output = open(standardOutput, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (input < 0 || output < 0) _exit(126);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    close(input);
    close(output);
    execvp(command[0], command);
    _exit(127);
  }
  int status = 0;
  rusage usage;
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 1;
  }
  const double elapsed = Now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s: %s did not end with status 0\n", argv[0], command[0]);
    return 1;
  }
  std::printf("%.6f %ld %.6f %.6f %ld\n", elapsed, usage.ru_maxrss, Seconds(usage.ru_utime),
              Seconds(usage.ru_stime), usage.ru_minflt);
  return 0;
}
