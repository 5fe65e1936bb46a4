// The built velk converting a file without a terminal, as a script runs it:
// the program written byte for byte, and nothing on standard output. Its
// failures are the fault table's (tests/faults/failure_codes_test.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::string DemoInput = "Hello\r\n   It's me\r\n\r\n          Menu\r\n";

// TERM says colour, so the default is 31.
const std::string DemoProgram =
    "\r\nprogram DEMO;\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n"
    "  clrscr;\r\n  fastwrite('Hello',  1, 1, 31);\r\n  fastwrite('It''s me',  2, 4, 31);\r\n"
    "  fastwrite('Menu',  4,11, 31);\r\n  normvideo;\r\n  readln;\r\n  normalcursor;\r\n"
    "  clrscr\r\nEND.\r\n";

TEST(Conversion, GoodConversionWritesTheProgramAndNothingToStandardOutput) {
  ScratchFolder folder;
  folder.Write("DEMO.TXT", DemoInput);
  const FinishedProcess run = RunWithoutTerminal(
      {VELK_PATH, "DEMO.TXT"}, {"PATH=/usr/bin:/bin", "TERM=xterm-256color"}, folder.Path());
  EXPECT_FALSE(run.Hung);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output, "");
  EXPECT_EQ(folder.Read("DEMO.TP"), DemoProgram);
  EXPECT_EQ(folder.Read("DEMO.TXT"), DemoInput);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"DEMO.TP", "DEMO.TXT"}));
}

}  // namespace
