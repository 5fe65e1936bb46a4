// Scratch folders and plain child processes for the end-to-end cases.
#include "tests/e2e/workbench.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velk-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
  std::ofstream file(path_ / name, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + std::string(name));
}

std::string ScratchFolder::Read(std::string_view name) const {
  std::ifstream file(path_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool ScratchFolder::Holds(std::string_view name) const {
  return std::filesystem::exists(path_ / name);
}

std::vector<std::string> ScratchFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<char*> ExecArray(const std::vector<std::string>& strings) {
  std::vector<char*> array;
  for (const std::string& string : strings) array.push_back(const_cast<char*>(string.c_str()));
  array.push_back(nullptr);
  return array;
}

FinishedProcess RunToEnd(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::filesystem::path& directory) {
  return RunToEnd(arguments, environment, directory, RunOptions{});
}

FinishedProcess RunToEnd(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::filesystem::path& directory, const RunOptions& options) {
  std::vector<char*> argv = ExecArray(arguments);
  std::vector<char*> envp = ExecArray(environment);

  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    int nothing = open("/dev/null", O_RDONLY);
    dup2(nothing, STDIN_FILENO);
    dup2(pipe_ends[1], STDOUT_FILENO);
    dup2(pipe_ends[1], STDERR_FILENO);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    if (chdir(directory.c_str()) != 0) _exit(126);
    if (options.in_child) options.in_child();
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(pipe_ends[1]);

  using Clock = std::chrono::steady_clock;
  const bool patient = options.patience == std::chrono::milliseconds::max();
  const Clock::time_point deadline =
      patient ? Clock::time_point::max() : Clock::now() + options.patience;
  auto milliseconds_left = [&] {
    if (patient) return -1;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
  };

  FinishedProcess finished;
  char bytes[4096];
  for (;;) {
    pollfd readable{.fd = pipe_ends[0], .events = POLLIN, .revents = 0};
    const int ready = poll(&readable, 1, milliseconds_left());
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) break;  // out of patience
    ssize_t count = read(pipe_ends[0], bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    finished.output.append(bytes, static_cast<std::size_t>(count));
  }
  close(pipe_ends[0]);
  int status = 0;
  rusage usage{};
  // The output may end before the process does; it still has the time left.
  while (wait4(child, &status, patient ? 0 : WNOHANG, &usage) == 0) {
    if (milliseconds_left() == 0) {
      finished.hung = true;
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      break;
    }
    poll(nullptr, 0, 5);
  }
  finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  finished.peak_memory_kib = usage.ru_maxrss;
  return finished;
}

FinishedProcess CompilePascal(const ScratchFolder& folder, std::string_view source_name) {
  std::filesystem::create_directory(folder.Path() / "units");
  // The compiler is a tool of the test, not the program under test, so it
  // runs in the test's own environment.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  return RunToEnd(
      {FPC_PATH, "-Mtp", "-Fu" TPCRT_SOURCE_DIR, "-FU" + (folder.Path() / "units").string(),
       "-FE" + folder.Path().string(), std::string(source_name)},
      environment, folder.Path());
}
