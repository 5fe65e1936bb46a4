// What an end-to-end case works with besides the screen: a fresh folder of
// its own, the files in it, and the Pascal compiler.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A new empty folder under the system's temporary directory, removed with
// everything in it when the case is over.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  bool Holds(std::string_view name) const;
  // The names of everything in the folder, sorted.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

struct FinishedProcess {
  int status = -1;           // exit status, or minus the signal that ended it
  std::string output;        // standard output and standard error together
  long peak_memory_kib = 0;  // the largest resident set the process had
  bool hung = false;         // it outlived its patience and was killed
};

// Runs a program without a terminal, standard input empty, to its end.
FinishedProcess RunToEnd(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::filesystem::path& directory);

// The same, with a say in the child and a limit to the wait.
struct RunOptions {
  // Runs in the child just before the program starts, its standard streams
  // already in place: to set a limit, drop privileges, close a stream.
  std::function<void()> in_child;
  // Past this the program is killed and counts as hung.
  std::chrono::milliseconds patience = std::chrono::milliseconds::max();
};
FinishedProcess RunToEnd(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::filesystem::path& directory, const RunOptions& options);

// The NULL-terminated array of C strings that exec wants, pointing into
// strings that must outlive it.
std::vector<char*> ExecArray(const std::vector<std::string>& strings);

// Compiles a Pascal source in the folder in Turbo Pascal mode against our
// tpcrt unit, every product of the compiler staying in the folder. The
// program is then the source's name without its extension.
FinishedProcess CompilePascal(const ScratchFolder& folder, std::string_view source_name);
