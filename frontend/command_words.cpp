// The words of the command line, split by our own rule, and the reading of
// a word as the attribute's number. It knows no screen and no program state.
#include "frontend/command_words.h"

#include <array>

#include "converter/base/bounded_text.h"

namespace {

constexpr std::size_t CommandLineLength = 127;

BoundedText<CommandLineLength> CommandLine;
// A word takes at least one character and a separator, so this many suffice.
std::array<std::string_view, (CommandLineLength + 1) / 2> Words;
std::size_t WordCount = 0;

// Blanks, tabs and every other control character part words; nothing quotes.
bool SeparatesWords(char character) {
  return static_cast<unsigned char>(character) <= 32;
}

void SplitIntoWords() {
  const std::string_view line = CommandLine.view();
  WordCount = 0;
  std::size_t position = 0;
  while (position < line.size()) {
    while (position < line.size() && SeparatesWords(line[position])) ++position;
    const std::size_t start = position;
    while (position < line.size() && !SeparatesWords(line[position])) ++position;
    if (position > start) Words[WordCount++] = line.substr(start, position - start);
  }
}

constexpr std::uint32_t LargestDecimal = 2147483647;

bool ReadDecimal(std::string_view digits, std::uint32_t& magnitude) {
  if (digits.empty()) return false;
  std::uint32_t total = 0;
  for (char character : digits) {
    if (character < '0' || character > '9') return false;
    const auto digit = static_cast<std::uint32_t>(character - '0');
    if (total > (LargestDecimal - digit) / 10) return false;
    total = total * 10 + digit;
  }
  magnitude = total;
  return true;
}

int HexadecimalDigit(char character) {
  if (character >= '0' && character <= '9') return character - '0';
  if (character >= 'A' && character <= 'F') return character - 'A' + 10;
  if (character >= 'a' && character <= 'f') return character - 'a' + 10;
  return -1;
}

// Leading zeros are free; a ninth significant digit would need a 33rd bit.
bool ReadHexadecimal(std::string_view digits, std::uint32_t& value) {
  if (digits.empty()) return false;
  std::uint32_t total = 0;
  for (char character : digits) {
    const int digit = HexadecimalDigit(character);
    if (digit < 0) return false;
    if (total > 0x0FFFFFFFu) return false;
    total = total * 16 + static_cast<std::uint32_t>(digit);
  }
  value = total;
  return true;
}

}  // namespace

void SetCommandLine(int argc, char** argv) {
  CommandLine.clear();
  for (int index = 1; index < argc; ++index) {
    if (index > 1) CommandLine.push_back(' ');
    for (const char* character = argv[index]; *character != '\0'; ++character) {
      CommandLine.push_back(*character);
    }
  }
  SplitIntoWords();
}

void SetCommandLine(std::string_view line) {
  CommandLine = line;
  SplitIntoWords();
}

std::size_t ParamCount() {
  return WordCount;
}

std::string_view ParamStr(std::size_t n) {
  if (n < 1 || n > WordCount) return {};
  return Words[n - 1];
}

bool ReadAttributeNumber(std::string_view word, std::int32_t& value) {
  bool negative = false;
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
    negative = word.front() == '-';
    word.remove_prefix(1);
  }
  std::uint32_t magnitude = 0;
  if (!word.empty() && word.front() == '$') {
    if (!ReadHexadecimal(word.substr(1), magnitude)) return false;
  } else if (!ReadDecimal(word, magnitude)) {
    return false;
  }
  // Two's complement: a hexadecimal top bit is the sign, and negating wraps.
  value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
  return true;
}
