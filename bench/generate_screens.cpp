// Writes screen text to standard output: the given number of bytes of it,
// or the given number of whole screens. It goes out screen by screen, so a
// gigabyte takes no more memory than a kilobyte.
//
//   generate_screens BYTES
//   generate_screens --screens COUNT
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/screen_text.h"

namespace {

bool WriteAll(const std::string& text, std::size_t count) {
  return std::fwrite(text.data(), 1, count, stdout) == count;
}

}  // namespace

int main(int argc, char** argv) {
  const bool inScreens = argc == 3 && std::strcmp(argv[1], "--screens") == 0;
  if (argc != 2 && !inScreens) {
    std::fprintf(stderr, "usage: %s BYTES | --screens COUNT\n", argv[0]);
    return 2;
  }
  unsigned long long left = std::strtoull(argv[argc - 1], nullptr, 10);
  ScreenTextSource source;
  std::string text;
  while (left > 0) {
    text.clear();
    if (inScreens) {
      source.AppendScreen(text);
      if (!WriteAll(text, text.size())) return 1;
      --left;
      continue;
    }
    while (text.size() < (1u << 20)) source.AppendScreen(text);
    const std::size_t count = text.size() < left ? text.size() : static_cast<std::size_t>(left);
    if (!WriteAll(text, count)) return 1;
    left -= count;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
