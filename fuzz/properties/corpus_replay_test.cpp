// Every committed corpus file, through the property its fuzz target checks:
// the seeds, and every finding kept as a regression case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/properties/properties.h"

namespace {

// Each row pairs a corpus folder with the check its files go through: an empty string from
// Property means the input passed, any other text says what broke.
struct Target {
  std::string_view Name;  // the folder under fuzz/corpus
  std::string (*Property)(std::string_view input);
  // GoogleTest finds this by argument-dependent lookup and prints the folder name instead of the
  // struct's raw bytes.
  friend void PrintTo(const Target& target, std::ostream* out) { *out << target.Name; }
};

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryCommittedInputKeepsTheProperty) {
  const std::filesystem::path folder =
      std::filesystem::path(VELK_FUZZ_CORPUS_DIR) / std::string(GetParam().Name);
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // An empty folder would otherwise pass with no input checked; a missing one already throws from
  // directory_iterator.
  ASSERT_FALSE(files.empty()) << "no corpus in " << folder;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    // Binary mode keeps CR LF pairs intact on Windows.
    std::ifstream stream(file, std::ios::binary);
    const std::string input(std::istreambuf_iterator<char>(stream), {});
    // EXPECT lets the remaining files run after a failure.
    EXPECT_EQ(GetParam().Property(input), "");
  }
}

// Each Name also ends the test's name, as in .../converter, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay,
                         ::testing::Values(Target{"converter", CheckConverterProperty},
                                           Target{"number_reader", CheckNumberReaderProperty},
                                           Target{"key_decoder", CheckKeyDecoderProperty},
                                           Target{"entry_field", CheckEntryFieldProperty},
                                           Target{"colour_screen", CheckColourScreenProperty}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
