// Inputs that push the input format to its ends, converted by the built
// velk: a line of hundreds of MiB with no line end, nothing but an end mark
// or a carriage return, a million blank lines, every byte value everywhere.
// Each must give the right program, in the same small memory as a file of a
// kilobyte. The inputs are made here, at test time, in a scratch folder; the
// largest are sparse, so they cost neither disk nor time to write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "converter/text/screen_program.h"
#include "tests/faults/headless_velk.h"

namespace {

namespace fs = std::filesystem;

constexpr off_t Mebibyte = 1 << 20;
// A sanitized velk reads every byte many times slower; a sixth of the
// length still shows whether memory grows with it.
#ifdef VELK_SANITIZED
constexpr off_t HugeLine = 50 * Mebibyte;
#else
constexpr off_t HugeLine = 300 * Mebibyte;
#endif
// What velk may take beyond its peak on a kilobyte of input.
constexpr long MemorySlackKib = 4 * 1024;

// A text file of these bytes, lengthened with zero bytes to size (sparse).
void WriteInput(const fs::path& file, const std::string& bytes, off_t size = 0) {
  const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(write(descriptor, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  if (size > static_cast<off_t>(bytes.size())) {
    ASSERT_EQ(ftruncate(descriptor, size), 0);
  }
  close(descriptor);
}

std::string Repeated(std::string_view piece, std::size_t count) {
  std::string text;
  text.reserve(piece.size() * count);
  for (std::size_t index = 0; index < count; ++index) text += piece;
  return text;
}

// Lines of every byte value but the carriage return and 1Ah, each line
// starting at another value, some after leading blanks; then the end mark,
// and bytes that are never read.
std::string EveryByteValue(std::size_t lines) {
  std::string text;
  for (std::size_t line = 0; line < lines; ++line) {
    if (line % 7 == 0) text += std::string(line % 90, ' ');
    for (std::size_t offset = 0; offset < 256; ++offset) {
      const auto byte = static_cast<char>((line * 37 + offset) % 256);
      if (byte != '\r' && byte != '\x1A') text += byte;
    }
    text += "\r\n";
  }
  return text + "\x1A" + "never read\r\n";
}

struct StressCase {
  const char* Name;
  std::string Head;  // the input's first bytes,
  off_t Size;        // then zero bytes up to this size (0: none)
  friend void PrintTo(const StressCase& row, std::ostream* out) { *out << row.Name; }
};

const std::string Title =
    "      Title with 'quotes', then more than eighty characters in all, "
    "which the line does not keep";

const StressCase StressCases[] = {
    {"HugeLineWithoutALineEnd", Title, HugeLine},
    {"EndMarkBeforeAHugeRest", "Shown\r\n\x1A", HugeLine},
    {"OnlyAnEndMark", "\x1A", 0},
    {"OnlyACarriageReturn", "\r", 0},
    {"AMillionBlankLines", Repeated("\r\n", 1000000) + "Last\r\n", 0},
    {"EveryByteValueEverywhere", EveryByteValue(4000), 0},
};

class StressInput : public ::testing::TestWithParam<StressCase> {
 protected:
  static void SetUpTestSuite() {
    Velk = new VelkCopy;
    ScratchFolder folder;
    WriteInput(folder.Path() / "BIG.TXT", Repeated("Some text\r\n", 93));
    const FinishedProcess run =
        RunHeadless(*Velk, folder.Path(), {"BIG.TXT"}, HeadlessEnvironment());
    ASSERT_EQ(run.Status, 0);
    BaselineKib = run.PeakMemoryKib;
  }
  static void TearDownTestSuite() {
    delete Velk;
    Velk = nullptr;
  }
  static VelkCopy* Velk;
  static long BaselineKib;
};
VelkCopy* StressInput::Velk = nullptr;
long StressInput::BaselineKib = 0;

TEST_P(StressInput, ConvertsRightInTheMemoryOfAKilobyte) {
  const StressCase& row = GetParam();
  ASSERT_GT(BaselineKib, 0);
  ScratchFolder folder;
  const fs::path input = folder.Path() / "BIG.TXT";
  WriteInput(input, row.Head, row.Size);
  const auto inputSize = fs::file_size(input);
  const auto inputTime = fs::last_write_time(input);

  const FinishedProcess run = RunHeadless(*Velk, folder.Path(), {"BIG.TXT"}, HeadlessEnvironment());
  ASSERT_FALSE(run.Hung) << "velk did not end";
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.StandardOutput, "");
  // No TERM, so monochrome: the default attribute is 7.
  EXPECT_TRUE(folder.Read("BIG.TP") == ConvertText(row.Head, "BIG", "7"))
      << "the program differs from the converter's for the same bytes";
  EXPECT_EQ(fs::file_size(input), inputSize);
  EXPECT_EQ(fs::last_write_time(input), inputTime);
  EXPECT_LE(run.PeakMemoryKib, BaselineKib + MemorySlackKib)
      << "a kilobyte of input took " << BaselineKib << " KiB";
}

INSTANTIATE_TEST_SUITE_P(Inputs, StressInput, ::testing::ValuesIn(StressCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
