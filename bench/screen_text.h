// Screen text of the kind velk is made for: screen after screen of framed
// titles, menus and paragraphs, indented, with quotes, blank rows and CR LF
// line ends. The same calls always give the same bytes, so runs on different
// days and machines convert the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ScreenTextSource {
 public:
  // Appends the next screen: 25 rows, or now and then a few fewer.
  void AppendScreen(std::string& text);

 private:
  std::size_t Below(std::size_t bound);
  void AppendWords(std::size_t width, std::string& line);

  std::uint64_t random_ = 0x5EED5C4EE4ULL;
};

// The first `bytes` bytes of the screens of a fresh source.
std::string ScreenText(std::size_t bytes);
