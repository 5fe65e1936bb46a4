// The input's operations: its open, its reads in chunks, and the read of
// its last bytes, where a SAUCE record stands.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "converter/files/output_writer.h"
#include "converter/files/run_time_error.h"

// A chunk of input stays in the processor's cache while it is converted.
inline constexpr std::size_t ReadSize = 64 * 1024;

// The kernel copies a read several times faster into a buffer that starts on
// a page than into one that does not, and the heap gives no such start.
inline constexpr std::size_t PageSize = 4096;
struct alignas(PageSize) ReadBuffer {
  char Bytes[ReadSize];
};

// Opens FileName for reading, and fills status. A directory is refused
// here, before any output exists.
int OpenInput(std::string_view FileName, struct stat& status);

// Reads up to ReadSize bytes into buffer; 0 at the end. A read that fails
// comes after the writes of what was handed over before it, so a failure
// among those writes is the one reported; else the run ends at place.
std::size_t ReadChunk(int input, char* buffer, FailedOperation place, OutputWriter& writer);

// The file's last bytes, where a SAUCE record and its comments would be
// (up to LargestSauceTrailer and the end-of-text byte before them), and the
// file's size. A file that cannot be read at an offset (a pipe, a terminal)
// is read as having none. The record stands after the 1Ah that ends the
// text, so the conversion never reads it; only a regular file has last
// bytes to read without reading all before them. A failed read ends the
// run, as any other read of the input does.
struct FileTail {
  std::string Bytes;
  std::uint64_t FileSize = 0;
};
FileTail ReadTail(int input, const struct stat& status);
