// The display-type question: the environment's rules, and reading compiled
// terminfo entries that the tests write into a folder of their own.
#include "console/display_type.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr int LegacyMagic = 0432;
constexpr int ExtendedMagic = 01036;
constexpr std::int32_t Absent = -1;
constexpr std::int32_t Cancelled = -2;

void AppendLittleEndian(std::string& bytes, std::int64_t value, int size) {
  for (int index = 0; index < size; ++index)
    bytes += static_cast<char>((value >> (8 * index)) & 0xff);
}

// A compiled entry as tic writes it, with no strings. numbers[13] is
// max_colors.
std::string CompiledEntry(int magic, std::string_view names, int booleanCount,
                          const std::vector<std::int32_t>& numbers) {
  const int numberSize = magic == LegacyMagic ? 2 : 4;
  std::string bytes;
  for (const std::int64_t field :
       {std::int64_t{magic}, static_cast<std::int64_t>(names.size() + 1),
        std::int64_t{booleanCount}, static_cast<std::int64_t>(numbers.size()), std::int64_t{0},
        std::int64_t{0}}) {
    AppendLittleEndian(bytes, field, 2);
  }
  bytes += names;
  bytes += '\0';
  bytes.append(static_cast<std::size_t>(booleanCount), '\1');
  if (bytes.size() % 2 != 0) bytes += '\0';
  for (const std::int32_t number : numbers) AppendLittleEndian(bytes, number, numberSize);
  return bytes;
}

// Numbers up to and including max_colors, the others absent.
std::vector<std::int32_t> WithMaxColors(std::int32_t colors) {
  std::vector<std::int32_t> numbers(14, Absent);
  numbers[0] = 80;  // columns
  numbers[13] = colors;
  return numbers;
}

TEST(TerminfoEntry, ReadsMaxColorsInBothFormats) {
  struct EntryCase {
    const char* Name;
    std::string Entry;
    std::optional<std::int32_t> Expected;
  };
  const EntryCase cases[] = {
      {"legacy, 8 colours", CompiledEntry(LegacyMagic, "t8|eight", 30, WithMaxColors(8)), 8},
      {"legacy, 2 colours", CompiledEntry(LegacyMagic, "t2", 2, WithMaxColors(2)), 2},
      {"legacy, odd names and booleans padded",
       CompiledEntry(LegacyMagic, "odd", 3, WithMaxColors(16)), 16},
      {"extended, 32-bit count",
       CompiledEntry(ExtendedMagic, "direct", 38, WithMaxColors(0x1000000)), 0x1000000},
      {"extended, 256 colours", CompiledEntry(ExtendedMagic, "x", 1, WithMaxColors(256)), 256},
      {"numbers end before max_colors",
       CompiledEntry(LegacyMagic, "vt", 38, {80, 0, 24, 3, 0, 0, 0}), 0},
      {"max_colors absent", CompiledEntry(LegacyMagic, "a", 2, WithMaxColors(Absent)), 0},
      {"max_colors cancelled", CompiledEntry(ExtendedMagic, "c", 2, WithMaxColors(Cancelled)), 0},
      {"wrong magic", CompiledEntry(0433, "w", 2, WithMaxColors(8)), std::nullopt},
      {"cut short", CompiledEntry(LegacyMagic, "s", 2, WithMaxColors(8)).substr(0, 30),
       std::nullopt},
      {"shorter than a header", "\x1a\x01", std::nullopt},
  };
  for (const EntryCase& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ReadMaxColors(row.Entry), row.Expected);
  }
}

// A terminfo folder of the test's own, removed afterwards.
class TerminfoFolder : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "velk-terminfo-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Root = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(Root); }

  void WriteEntry(const std::filesystem::path& directory, std::string_view folder,
                  std::string_view name, std::int32_t colors) {
    std::filesystem::create_directories(directory / folder);
    std::ofstream(directory / folder / name, std::ios::binary)
        << CompiledEntry(LegacyMagic, name, 2, WithMaxColors(colors));
  }

  // No environment of the machine's user leaks in: HOME is our folder.
  DisplayEnvironment Environment() const {
    DisplayEnvironment environment;
    environment.Home = Root.string();
    return environment;
  }

  std::filesystem::path Root;
};

TEST_F(TerminfoFolder, FindsEntriesWhereverTheSearchLooks) {
  WriteEntry(Root / "info", "v", "velk-letter", 8);
  WriteEntry(Root / "info", "76", "velk-hex", 16);
  WriteEntry(Root / ".terminfo", "v", "velk-home", 88);
  WriteEntry(Root / "second", "v", "velk-dirs", 256);
  DisplayEnvironment environment = Environment();
  environment.TermInfo = (Root / "info").string();
  environment.TermInfoDirs = (Root / "first").string() + "::" + (Root / "second").string();

  EXPECT_EQ(LookUpMaxColors("velk-letter", environment), 8);
  EXPECT_EQ(LookUpMaxColors("velk-hex", environment), 16);
  EXPECT_EQ(LookUpMaxColors("velk-home", environment), 88);
  EXPECT_EQ(LookUpMaxColors("velk-dirs", environment), 256);
  EXPECT_EQ(LookUpMaxColors("velk-nowhere", environment), std::nullopt);
}

TEST_F(TerminfoFolder, TerminfoComesBeforeTheHomeFolder) {
  WriteEntry(Root / "info", "v", "velk-both", 2);
  WriteEntry(Root / ".terminfo", "v", "velk-both", 256);
  DisplayEnvironment environment = Environment();
  environment.TermInfo = (Root / "info").string();
  EXPECT_EQ(LookUpMaxColors("velk-both", environment), 2);
  environment.TermInfo.reset();
  EXPECT_EQ(LookUpMaxColors("velk-both", environment), 256);
}

TEST_F(TerminfoFolder, ANameThatClimbsOutOfTheFolderIsNoEntry) {
  WriteEntry(Root / "info", "v", "velk-inner", 2);
  // Followed as a path, the name would reach the entry above.
  std::filesystem::create_directories(Root / "x" / "x");
  DisplayEnvironment environment = Environment();
  environment.TermInfo = Root.string();
  EXPECT_EQ(LookUpMaxColors("x/../../info/v/velk-inner", environment), std::nullopt);
}

TEST_F(TerminfoFolder, DecidesMonochromeFromEnvironmentAndEntry) {
  WriteEntry(Root / "info", "v", "velk-8", 8);
  WriteEntry(Root / "info", "v", "velk-2", 2);
  WriteEntry(Root / "info", "v", "velk-none", Absent);
  struct EnvironmentCase {
    const char* Name;
    std::optional<std::string> NoColor;
    std::optional<std::string> Term;
    bool Monochrome;
  };
  const EnvironmentCase cases[] = {
      {"eight colours", std::nullopt, "velk-8", false},
      {"NO_COLOR set", "1", "velk-8", true},
      {"NO_COLOR empty", "", "velk-8", false},
      {"TERM unset", std::nullopt, std::nullopt, true},
      {"TERM empty", std::nullopt, "", true},
      {"TERM dumb", std::nullopt, "dumb", true},
      {"two colours", std::nullopt, "velk-2", true},
      {"entry without colours", std::nullopt, "velk-none", true},
      {"no entry at all", std::nullopt, "velk-unknown-terminal", false},
  };
  for (const EnvironmentCase& row : cases) {
    SCOPED_TRACE(row.Name);
    DisplayEnvironment environment = Environment();
    environment.TermInfo = (Root / "info").string();
    environment.NoColor = row.NoColor;
    environment.Term = row.Term;
    EXPECT_EQ(DisplayTypeIsMonochrome(environment), row.Monochrome);
  }
}

TEST_F(TerminfoFolder, ReadsTheSystemsOwnEntries) {
  const DisplayEnvironment environment = Environment();
  const std::optional<std::int32_t> xterm = LookUpMaxColors("xterm-256color", environment);
  const std::optional<std::int32_t> vt100 = LookUpMaxColors("vt100", environment);
  if (!xterm && !vt100) GTEST_SKIP() << "no system terminfo entries";
  if (xterm) {
    EXPECT_EQ(*xterm, 256);
  }
  if (vt100) {
    EXPECT_EQ(*vt100, 0);  // no colours
  }
}

}  // namespace
