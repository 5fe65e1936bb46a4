// A folder made read-only for one child process alone, as a write-protected
// medium would be, without touching what other processes see.
#pragma once

#include <filesystem>

// The status a child ends with where the system allows no mount namespace.
inline constexpr int NoMountNamespace = 123;

// In a child about to become a program: a read-only bind mount of folder
// in a mount namespace of the child's own, as root, or else in a user
// namespace. The working directory is taken again by its path, so that
// it stands on the mount when it lies inside the folder.
void MountReadOnly(const std::filesystem::path& folder);
