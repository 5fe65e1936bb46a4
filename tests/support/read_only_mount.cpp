// The mount namespace and the bind mount, set up with plain system calls
// in the child, where only those are safe after a fork.
#include "tests/support/read_only_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <climits>
#include <string>

namespace {

void WriteProcFile(const char* name, const std::string& text) {
  const int file = open(name, O_WRONLY);
  if (file < 0 || write(file, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    _exit(NoMountNamespace);
  }
  close(file);
}

}  // namespace

void MountReadOnly(const std::filesystem::path& folder) {
  if (unshare(CLONE_NEWNS) != 0) {
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(NoMountNamespace);
    WriteProcFile("/proc/self/setgroups", "deny");
    WriteProcFile("/proc/self/uid_map", std::to_string(user) + " " + std::to_string(user) + " 1");
    WriteProcFile("/proc/self/gid_map", std::to_string(group) + " " + std::to_string(group) + " 1");
  }
  const char* path = folder.c_str();
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount(path, path, nullptr, MS_BIND, nullptr) != 0 ||
      mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    _exit(NoMountNamespace);
  }
  // The working directory still stands on what lies underneath the mount.
  char current[PATH_MAX];
  if (getcwd(current, sizeof current) == nullptr || chdir(current) != 0) _exit(NoMountNamespace);
}
