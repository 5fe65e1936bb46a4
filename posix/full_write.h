// Writing all of a text to a descriptor that may take it in pieces: a
// terminal, a pipe, a file on a network file system, the output file.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>

// The one system call underneath, ::write itself but in tests.
using WriteCall = ssize_t (*)(int descriptor, const void* bytes, std::size_t count);

// Writes on from where each write stopped until every byte is out. False
// when a write failed, errno then telling why; a write that stored nothing
// counts as a full medium, ENOSPC, since retrying it would only loop.
bool WriteFully(int descriptor, std::string_view bytes, WriteCall write = &::write);
