// The screens are drawn from a fixed pseudo-random sequence: a title in a
// frame, then menu entries or a paragraph, then a prompt.
#include "bench/screen_text.h"

#include <array>
#include <string_view>

namespace {

constexpr int ScreenRows = 25;
constexpr std::size_t ScreenColumns = 80;

// Words as screens use them, a fair share with quotes in them.
constexpr std::array<std::string_view, 32> Words = {
    "the",     "file",   "order",  "customer", "press",  "Enter", "to",      "print",
    "today's", "report", "and",    "of",       "a",      "key",   "don't",   "menu",
    "'Q'",     "quit",   "screen", "Esc",      "return", "can't", "printer", "settings",
    "look",    "up",     "choose", "number",   "'Help'", "page",  "it's",    "next",
};

}  // namespace

// xorshift64: plain, fast, and the same on every machine.
std::size_t ScreenTextSource::Below(std::size_t bound) {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 7;
  random_ ^= random_ << 17;
  return static_cast<std::size_t>(random_ % bound);
}

void ScreenTextSource::AppendWords(std::size_t width, std::string& line) {
  const std::size_t end = line.size() + width;
  for (;;) {
    const std::string_view word = Words[Below(Words.size())];
    const std::size_t separator = line.empty() || line.back() == ' ' ? 0 : 1;
    if (line.size() + separator + word.size() > end) return;
    if (separator != 0) line += ' ';
    line += word;
  }
}

void ScreenTextSource::AppendScreen(std::string& text) {
  int row = 0;
  std::string line;
  auto endLine = [&] {
    text += line;
    text += "\r\n";
    line.clear();
    ++row;
  };

  const std::size_t frameWidth = 20 + Below(50);
  const std::size_t frameIndent = (ScreenColumns - frameWidth) / 2;
  const std::string border =
      std::string(frameIndent, ' ') + "+" + std::string(frameWidth - 2, '-') + "+";
  endLine();
  line = border;
  endLine();
  for (int title = 0; title < 2; ++title) {
    line = std::string(frameIndent, ' ') + "|   ";
    AppendWords(frameWidth - 8, line);
    line.resize(frameIndent + frameWidth - 1, ' ');
    line += '|';
    endLine();
  }
  line = border;
  endLine();
  endLine();

  const int lastRow = ScreenRows - static_cast<int>(Below(4));
  const bool menu = Below(2) == 0;
  const std::size_t indent = 2 + Below(20);
  int entry = 1;
  while (row < lastRow - 3) {
    line.assign(indent, ' ');
    if (menu) {
      line += std::to_string(entry++) + ".  ";
      AppendWords(20 + Below(ScreenColumns - indent - 30), line);
    } else {
      AppendWords(ScreenColumns - indent - Below(20), line);
    }
    endLine();
    if (Below(4) == 0) endLine();
  }
  endLine();
  line.assign(indent, ' ');
  line += "Type your choice and press the 'Enter' key.";
  endLine();
  while (row < lastRow) endLine();
}

std::string ScreenText(std::size_t bytes) {
  ScreenTextSource source;
  std::string text;
  while (text.size() < bytes) source.AppendScreen(text);
  text.resize(bytes);
  return text;
}
