// Which build of the fast way runs: the one chosen, where the processor has
// what it needs, and the 16-byte one everywhere else. A wrong choice would
// go unseen by the byte-for-byte tests on a processor with the 32-byte
// instructions, and end the program with SIGILL on one without them.
#include "converter/text/scanning.h"

#include <gtest/gtest.h>

#include <string>

#include "converter/text/screen_program.h"

namespace {

// Asked of the processor here rather than of the converter, so that a wrong
// answer there shows.
bool ProcessorHasAllTheWideBuildNeeds() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
         __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#else
  return false;
#endif
}

const char* NameOf(ScanningBuild build) {
  switch (build) {
    case ScanningBuild::None:
      return "none";
    case ScanningBuild::Plain:
      return "the 16-byte build";
    case ScanningBuild::Wide:
      return "the 32-byte build";
  }
  return "?";
}

TEST(ScanningDispatch, TheWideBuildRunsOnlyWhenChosenOnAProcessorThatHasIt) {
  const ScanningBuild wideWhereHeld = WideBuildHeld() ? ScanningBuild::Wide : ScanningBuild::Plain;
  struct Case {
    Scanning Chosen;
    bool ProcessorHasWide;
    ScanningBuild Expected;
  };
  const Case cases[] = {
      {Scanning::Plain, false, ScanningBuild::Plain},
      {Scanning::Plain, true, ScanningBuild::Plain},
      {Scanning::Widest, false, ScanningBuild::Plain},
      {Scanning::Widest, true, wideWhereHeld},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(::testing::Message()
                 << (row.Chosen == Scanning::Plain ? "plain" : "widest")
                 << " chosen, processor has the 32-byte instructions: " << row.ProcessorHasWide);
    EXPECT_STREQ(NameOf(BuildThatRuns(row.Chosen, row.ProcessorHasWide)), NameOf(row.Expected));
  }
}

TEST(ScanningDispatch, AConversionRunsTheBuildItsChoiceAndThisProcessorCallFor) {
  EXPECT_EQ(ProcessorHasWide(), ProcessorHasAllTheWideBuildNeeds());
  const ScanningBuild widest = WideBuildHeld() && ProcessorHasAllTheWideBuildNeeds()
                                   ? ScanningBuild::Wide
                                   : ScanningBuild::Plain;
  std::string input;
  for (int line = 0; line < 100; ++line) input += "  a line of screen text\r\n";
  // Each choice in turn, so that a build left over from the one before
  // would show.
  const std::pair<Scanning, ScanningBuild> choices[] = {
      {Scanning::Plain, ScanningBuild::Plain},
      {Scanning::Widest, widest},
      {Scanning::Plain, ScanningBuild::Plain},
  };
  for (const auto& [chosen, expected] : choices) {
    ChooseScanning(chosen);
    ConvertText(input, "T", "31");
    EXPECT_STREQ(NameOf(LastScanningBuild()), NameOf(expected))
        << (chosen == Scanning::Plain ? "plain" : "widest") << " chosen";
  }
  ChooseScanning(Scanning::Widest);
}

}  // namespace
