// Child processes for the tests.
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <string>

std::vector<char*> ExecArray(const std::vector<std::string>& strings) {
  std::vector<char*> array;
  for (const std::string& string : strings) array.push_back(const_cast<char*>(string.c_str()));
  array.push_back(nullptr);
  return array;
}

pid_t StartProcess(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment,
                   const std::function<void()>& inChild) {
  // Made before the fork: the child only calls what is safe there.
  std::vector<char*> argv = ExecArray(arguments);
  std::vector<char*> envp = ExecArray(environment);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (inChild) inChild();
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return child;
}

bool SignalPending(pid_t pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const unsigned long long bit = 1ull << (signal - 1);
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("SigPnd:") || line.starts_with("ShdPnd:")) {
      if (std::stoull(line.substr(7), nullptr, 16) & bit) return true;
    }
  }
  return false;
}

int StatusOf(int waitStatus) {
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -WTERMSIG(waitStatus);
}

FinishedProcess RunToEnd(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::filesystem::path& directory, const RunOptions& options) {
  // One pipe for each stream, read side by side, so that each is had alone
  // and both together in about the order they came.
  int outputEnds[2];
  int errorEnds[2];
  if (pipe(outputEnds) != 0) throw std::runtime_error("pipe failed");
  if (pipe(errorEnds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = StartProcess(arguments, environment, [&] {
    int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(outputEnds[1], STDOUT_FILENO);
    dup2(errorEnds[1], STDERR_FILENO);
    for (const int end : {outputEnds[0], outputEnds[1], errorEnds[0], errorEnds[1]}) close(end);
    if (chdir(directory.c_str()) != 0) _exit(126);
    if (options.InChild) options.InChild();
  });
  close(outputEnds[1]);
  close(errorEnds[1]);

  using Clock = std::chrono::steady_clock;
  const bool patient = options.Patience == std::chrono::milliseconds::max();
  const Clock::time_point deadline =
      patient ? Clock::time_point::max() : Clock::now() + options.Patience;
  auto millisecondsLeft = [&] {
    if (patient) return -1;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
  };

  FinishedProcess finished;
  char bytes[4096];
  pollfd streams[2] = {{.fd = outputEnds[0], .events = POLLIN, .revents = 0},
                       {.fd = errorEnds[0], .events = POLLIN, .revents = 0}};
  std::string* const alone[2] = {&finished.StandardOutput, &finished.ErrorOutput};
  while (streams[0].fd >= 0 || streams[1].fd >= 0) {
    const int ready = poll(streams, 2, millisecondsLeft());
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;  // out of patience
    for (int stream = 0; stream < 2; ++stream) {
      if (streams[stream].fd < 0 || streams[stream].revents == 0) continue;
      const ssize_t count = read(streams[stream].fd, bytes, sizeof bytes);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) {
        close(streams[stream].fd);
        streams[stream].fd = -1;  // poll passes over it from now on
        continue;
      }
      finished.Output.append(bytes, static_cast<std::size_t>(count));
      alone[stream]->append(bytes, static_cast<std::size_t>(count));
    }
  }
  for (const pollfd& stream : streams) {
    if (stream.fd >= 0) close(stream.fd);
  }
  int status = 0;
  rusage usage{};
  // The output may end before the process does; it still has the time left.
  while (wait4(child, &status, patient ? 0 : WNOHANG, &usage) == 0) {
    if (millisecondsLeft() == 0) {
      finished.Hung = true;
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      break;
    }
    poll(nullptr, 0, 5);
  }
  finished.Status = StatusOf(status);
  finished.PeakMemoryKib = usage.ru_maxrss;
  return finished;
}

FinishedProcess RunWithoutTerminal(const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& environment,
                                   const std::filesystem::path& directory,
                                   const std::function<void()>& inChild) {
  RunOptions options;
  options.Patience = std::chrono::seconds(30);
  options.InChild = [&] {
    setsid();
    if (inChild) inChild();
  };
  return RunToEnd(arguments, environment, directory, options);
}
