// Colour or monochrome, from the environment and the terminfo database.
#include "console/display_type.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr int LegacyMagic = 0432;     // numbers of 16 bits
constexpr int ExtendedMagic = 01036;  // numbers of 32 bits
constexpr std::size_t HeaderSize = 12;
constexpr std::size_t MaxColorsIndex = 13;
constexpr std::int32_t FewestColors = 8;
// Far above any real entry; a larger file is no entry of ours.
constexpr std::size_t LargestEntry = 1 << 20;

constexpr std::string_view SystemTerminfoDirectories[] = {"/etc/terminfo", "/lib/terminfo",
                                                          "/usr/share/terminfo"};

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool IsSetAndNotEmpty(const std::optional<std::string>& value) {
  return value.has_value() && !value->empty();
}

// Terminfo files are little-endian whatever the machine.
std::int32_t LittleEndian(std::string_view entry, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t index = 0; index < size; ++index) {
    value |= std::uint32_t{static_cast<unsigned char>(entry[offset + index])} << (8 * index);
  }
  if (size == 2) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string contents;
  char chunk[4096];
  while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
    contents.append(chunk, static_cast<std::size_t>(file.gcount()));
    if (contents.size() > LargestEntry) return std::nullopt;
  }
  if (file.bad()) return std::nullopt;
  return contents;
}

char HexDigit(int value) {
  return "0123456789abcdef"[value & 0x0f];
}

}  // namespace

DisplayEnvironment CurrentDisplayEnvironment() {
  return {Variable("NO_COLOR"), Variable("TERM"), Variable("TERMINFO"), Variable("TERMINFO_DIRS"),
          Variable("HOME")};
}

bool DisplayTypeIsMonochrome(const DisplayEnvironment& environment) {
  if (IsSetAndNotEmpty(environment.NoColor)) return true;
  if (!IsSetAndNotEmpty(environment.Term) || *environment.Term == "dumb") return true;
  const std::optional<std::int32_t> colors = LookUpMaxColors(*environment.Term, environment);
  return colors.has_value() && *colors < FewestColors;
}

std::vector<std::string> TerminfoDirectories(const DisplayEnvironment& environment) {
  std::vector<std::string> directories;
  if (IsSetAndNotEmpty(environment.TermInfo)) directories.push_back(*environment.TermInfo);
  if (IsSetAndNotEmpty(environment.Home)) directories.push_back(*environment.Home + "/.terminfo");
  if (environment.TermInfoDirs) {
    std::string_view list = *environment.TermInfoDirs;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const std::string_view directory = list.substr(0, colon);
      // An empty item means the system's folders, which come last anyway.
      if (!directory.empty()) directories.emplace_back(directory);
      list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
  }
  directories.insert(directories.end(), std::begin(SystemTerminfoDirectories),
                     std::end(SystemTerminfoDirectories));
  return directories;
}

std::optional<std::int32_t> LookUpMaxColors(std::string_view term,
                                            const DisplayEnvironment& environment) {
  // A name that could climb out of the folders names no entry.
  if (term.empty() || term.find('/') != std::string_view::npos || term.starts_with('.')) {
    return std::nullopt;
  }
  const auto firstLetter = static_cast<unsigned char>(term.front());
  const std::string letterFolder(1, static_cast<char>(firstLetter));
  const std::string hexFolder = {HexDigit(firstLetter >> 4), HexDigit(firstLetter)};
  for (const std::string& directory : TerminfoDirectories(environment)) {
    for (const std::string& folder : {letterFolder, hexFolder}) {
      const std::optional<std::string> entry =
          ReadFile(directory + "/" + folder + "/" + std::string(term));
      if (!entry) continue;
      if (const std::optional<std::int32_t> colors = ReadMaxColors(*entry)) return colors;
    }
  }
  return std::nullopt;
}

std::optional<std::int32_t> ReadMaxColors(std::string_view entry) {
  if (entry.size() < HeaderSize) return std::nullopt;
  const std::int32_t magic = LittleEndian(entry, 0, 2);
  if (magic != LegacyMagic && magic != ExtendedMagic) return std::nullopt;
  const std::size_t numberSize = magic == LegacyMagic ? 2 : 4;
  const std::int32_t namesSize = LittleEndian(entry, 2, 2);
  const std::int32_t booleanCount = LittleEndian(entry, 4, 2);
  const std::int32_t numberCount = LittleEndian(entry, 6, 2);
  if (namesSize < 0 || booleanCount < 0 || numberCount < 0) return std::nullopt;

  std::size_t numbersStart = HeaderSize + static_cast<std::size_t>(namesSize + booleanCount);
  // The numbers start on an even byte.
  if (numbersStart % 2 != 0) ++numbersStart;
  const auto numbersSize = static_cast<std::size_t>(numberCount) * numberSize;
  if (entry.size() < numbersStart + numbersSize) return std::nullopt;
  // An entry names only the numbers up to its last one; the rest are absent.
  if (static_cast<std::size_t>(numberCount) <= MaxColorsIndex) return 0;
  const std::int32_t colors =
      LittleEndian(entry, numbersStart + MaxColorsIndex * numberSize, numberSize);
  // Negative means absent or cancelled: the terminal has no colours.
  return colors < 0 ? 0 : colors;
}
