// Child processes for the tests: a program started with exactly the
// arguments and environment given, its output captured, and its end told
// as an exit status or the signal that ended it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The NULL-terminated array of C strings that exec wants, pointing into
// strings that must outlive it.
std::vector<char*> ExecArray(const std::vector<std::string>& strings);

// Forks; the child runs inChild (to set up its streams, its terminal, its
// directory) and then becomes the program, arguments[0], with exactly this
// environment ("NAME=value" entries). The child's pid. A child that cannot
// start the program ends with 127.
pid_t StartProcess(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment,
                   const std::function<void()>& inChild);

// Whether the signal waits to be delivered to the process or a thread of
// it: once it no longer does, another of its kind is a signal of its own,
// not one with the first.
bool SignalPending(pid_t pid, int signal);

// A wait status as the tests compare it: the exit status, or minus the
// signal that ended the process.
int StatusOf(int waitStatus);

struct FinishedProcess {
  int Status = -1;                  // exit status, or minus the signal that ended it
  std::string Output;               // standard output and standard error together
  long PeakMemoryKib = 0;           // the largest resident set the process had
  bool Hung = false;                // it outlived its patience and was killed
  std::string StandardOutput = {};  // each alone
  std::string ErrorOutput = {};
};

struct RunOptions {
  // Runs in the child just before the program starts, its standard streams
  // already in place: to set a limit, drop privileges, close a stream.
  std::function<void()> InChild;
  // Past this the program is killed and counts as hung.
  std::chrono::milliseconds Patience = std::chrono::milliseconds::max();
};

// Runs a program in the directory, standard input empty, to its end.
FinishedProcess RunToEnd(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         const std::filesystem::path& directory, const RunOptions& options = {});

// The same in a session of its own, so that it finds no terminal to fall
// back on, and killed as hung after half a minute.
FinishedProcess RunWithoutTerminal(const std::vector<std::string>& arguments,
                                   const std::vector<std::string>& environment,
                                   const std::filesystem::path& directory,
                                   const std::function<void()>& inChild = {});
