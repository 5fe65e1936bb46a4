// Writes ANSI art to standard output, the same bytes every time: a picture
// of ROWS rows drawn in passes, each pass from the top down, in runs of
// block characters and letters, each run in colours of its own, the way an
// ANSI editor saves a screen that was drawn over and over. Passes are added
// until the art holds BYTES bytes; a SAUCE record ends it.
//
//   generate_art BYTES ROWS
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

constexpr int Columns = 80;

// One row: runs of 1 to 8 cells, each after the SGR sequence of its colours.
void AppendRow(std::mt19937& numbers, std::string& art) {
  auto below = [&](unsigned bound) { return numbers() % bound; };
  int column = 0;
  while (column < Columns) {
    art += "\x1b[";
    art += below(2) == 0 ? "0;" : "1;";
    art += std::to_string(30 + below(8));
    art += ';';
    art += std::to_string(40 + below(8));
    art += 'm';
    const int run = static_cast<int>(1 + below(8));
    for (int cell = 0; cell < run && column < Columns; ++cell, ++column) {
      art += static_cast<char>(below(2) == 0 ? 0xb0 + below(4) : 'A' + below(26));
    }
  }
  // The 80th character has sent the cursor to the next row already.
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s BYTES ROWS\n", argv[0]);
    return 2;
  }
  const unsigned long long bytes = std::strtoull(argv[1], nullptr, 10);
  const int rows = std::atoi(argv[2]);
  std::mt19937 numbers(20250101);
  std::string art = "\x1b[0m\x1b[2J";
  unsigned long long written = 0;
  while (written + art.size() < bytes) {
    art += "\x1b[1;1H";
    for (int row = 0; row < rows && written + art.size() < bytes; ++row) {
      AppendRow(numbers, art);
      if (art.size() > (1u << 20)) {
        if (std::fwrite(art.data(), 1, art.size(), stdout) != art.size()) return 1;
        written += art.size();
        art.clear();
      }
    }
  }
  art += "\x1b[0m\x1a";
  std::string sauce = "SAUCE00";
  sauce.resize(94, ' ');
  sauce += '\x01';  // character art
  sauce += '\x01';  // ANSI
  sauce += static_cast<char>(Columns);
  sauce += '\0';
  sauce.resize(128, '\0');
  art += sauce;
  return std::fwrite(art.data(), 1, art.size(), stdout) == art.size() ? 0 : 1;
}
