// The built velk converting a file without a terminal, as a script runs it:
// the program written byte for byte, nothing on standard output, and on
// standard error the warning for a line feed that the program cannot hold.
// Its failures are the fault table's (tests/faults/failure_codes_test.cpp).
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

FinishedProcess ConvertDemo(const ScratchFolder& folder) {
  return RunWithoutTerminal({VELK_PATH, "DEMO.TXT"}, {"PATH=/usr/bin:/bin", "TERM=xterm-256color"},
                            folder.Path());
}

TEST(Conversion, GoodConversionWritesTheProgramAndNothingToStandardOutput) {
  ScratchFolder folder;
  folder.Write("DEMO.TXT", DemoInput);
  const FinishedProcess run = ConvertDemo(folder);
  EXPECT_FALSE(run.Hung);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output, "");
  EXPECT_EQ(folder.Read("DEMO.TP"), DemoProgram);
  EXPECT_EQ(folder.Read("DEMO.TXT"), DemoInput);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"DEMO.TP", "DEMO.TXT"}));
}

std::string Header() {
  return "\r\nprogram DEMO;\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n  "
         "clrscr;\r\n";
}
const std::string Trailer = "  normvideo;\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\nEND.\r\n";

// Many CR LF lines, so that the conversion takes the fast way through them.
std::string ManyLines(int count) {
  std::string lines;
  for (int line = 0; line < count; ++line) lines += "  Line " + std::to_string(line) + "\r\n";
  return lines;
}

std::string LoneLineFeedWarning(int line) {
  return "velk: DEMO.TXT: line " + std::to_string(line) +
         " holds a line feed without a carriage return before it; Pascal does not accept a line "
         "break inside a string, so the program will not compile. DOS screen files end their "
         "lines with CR LF (see \"The input\" in velk(1)).\n";
}

// A line feed that no carriage return comes right before is a character of
// its line: the program keeps it, as it always did, and the warning names
// the first one's line, counted as lines are read, up to a 1Ah.
TEST(Conversion, LoneLineFeedIsWarnedOfOnceWithItsLineAndTheProgramStaysAsItWas) {
  struct LineFeedCase {
    const char* Name;
    std::string Input;
    int Line;                  // 0: no warning
    std::string Program = "";  // empty: not checked here
  };
  const LineFeedCase cases[] = {
      {"Unix line ends", "Hello\nWorld\n", 1,
       Header() + "  fastwrite('Hello\nWorld\n',  1, 1, 31);\r\n" + Trailer},
      {"one inside a CR LF line", "A\r\n B\r\nC\nD\r\nE\nF\r\n", 3,
       Header() + "  fastwrite('A',  1, 1, 31);\r\n  fastwrite('B',  2, 2, 31);\r\n" +
           "  fastwrite('C\nD',  3, 1, 31);\r\n  fastwrite('E\nF',  4, 1, 31);\r\n" + Trailer},
      {"CR LF throughout", DemoInput, 0, DemoProgram},
      {"a second line feed after a line end", "A\r\n\nB\r\n", 2},
      {"before a carriage return", "A\n\r\nB\r\n", 1},
      {"after a thousand lines", ManyLines(1000) + "x\ny\r\n" + ManyLines(10), 1001},
      {"only after the 1Ah", ManyLines(3) + "\x1A\nB\n", 0},
  };
  for (const LineFeedCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    folder.Write("DEMO.TXT", row.Input);
    const FinishedProcess run = ConvertDemo(folder);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.StandardOutput, "");
    EXPECT_EQ(run.ErrorOutput, row.Line == 0 ? "" : LoneLineFeedWarning(row.Line));
    if (!row.Program.empty()) {
      EXPECT_EQ(folder.Read("DEMO.TP"), row.Program);
    }
  }
}

}  // namespace
