// The built velk run headless for the fault tests: in a session of its own,
// so it finds no terminal, with only its three standard streams open, the
// fault shim beside it, and a time limit that turns a hang into a failure.
#pragma once

#include <grp.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"

// velk and the fault shim copied into a folder anyone may read and run
// from, so a run may drop its privileges, and may even be its own output.
class VelkCopy {
 public:
  VelkCopy() {
    std::filesystem::permissions(folder_.Path(), std::filesystem::perms(0755));
    std::filesystem::copy_file(VELK_PATH, Velk());
    std::filesystem::copy_file(VELK_FAULTS_PATH, Shim());
    std::filesystem::permissions(Velk(), std::filesystem::perms(0755));
    std::filesystem::permissions(Shim(), std::filesystem::perms(0755));
  }
  std::filesystem::path Velk() const { return folder_.Path() / "velk"; }
  std::filesystem::path Shim() const { return folder_.Path() / "libvelk_faults.so"; }

 private:
  ScratchFolder folder_;
};

// A sanitized velk must not take the shim's place in the loading order for
// a fault, and its leak check at exit needs files of its own that a limit
// set for the run may not leave it. ThreadSanitizer writes a file in TMPDIR
// as it starts, which a file size limit of 0 punishes with SIGXFSZ before
// velk can ignore it; pointed at no folder, it does without. velk itself
// never looks at TMPDIR.
inline std::vector<std::string> HeadlessEnvironment(const std::vector<std::string>& more = {}) {
  std::vector<std::string> environment = {"PATH=/usr/bin:/bin",
                                          "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
                                          "TMPDIR=/nonexistent/velk-tests"};
  environment.insert(environment.end(), more.begin(), more.end());
  return environment;
}

// The environment that makes one call on one file fail with errorNumber.
inline std::vector<std::string> FaultEnvironment(const VelkCopy& velk, const std::string& call,
                                                 const std::string& path, int errorNumber,
                                                 int callsToLetThrough = 0) {
  return HeadlessEnvironment({"LD_PRELOAD=" + velk.Shim().string(), "VELK_FAULT_CALL=" + call,
                              "VELK_FAULT_PATH=" + path,
                              "VELK_FAULT_ERRNO=" + std::to_string(errorNumber),
                              "VELK_FAULT_AFTER=" + std::to_string(callsToLetThrough)});
}

inline FinishedProcess RunHeadless(const VelkCopy& velk, const std::filesystem::path& directory,
                                   const std::vector<std::string>& words,
                                   const std::vector<std::string>& environment,
                                   const std::function<void()>& inChild = {}) {
  std::vector<std::string> arguments = {velk.Velk().string()};
  arguments.insert(arguments.end(), words.begin(), words.end());
  return RunWithoutTerminal(arguments, environment, directory, [&] {
    close_range(3, ~0u, 0);
    if (inChild) inChild();
  });
}

inline bool RunningAsRoot() {
  return geteuid() == 0;
}

// In the child: become nobody, so that file modes apply.
inline void DropToNobody() {
  constexpr uid_t Nobody = 65534;
  constexpr gid_t NoGroup = 65534;
  if (!RunningAsRoot()) return;
  if (setgroups(0, nullptr) != 0 || setgid(NoGroup) != 0 || setuid(Nobody) != 0) _exit(125);
}
