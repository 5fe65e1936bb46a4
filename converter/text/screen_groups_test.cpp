// A text program at the edge of what one block compiles: one block up to
// the compiler's limit, screens in groups past it, and the same statements
// in the same order either way.
#include "converter/text/screen_groups.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "converter/text/screen_program.h"

namespace {

// Lines of "xN" text, perScreen of them on each screen and the rest of its
// 25 rows blank.
std::string ScreensOfLines(int lines, int perScreen, int lineLength = 1) {
  std::string text;
  for (int line = 0; line < lines; ++line) {
    text += std::string(static_cast<std::size_t>(lineLength - 1), 'x') +
            static_cast<char>('a' + line % 26) + "\r\n";
    if ((line + 1) % perScreen == 0) {
      for (int blank = perScreen; blank < 25; ++blank) text += "\r\n";
    }
  }
  return text;
}

// The program in the one-block form, whatever its length: the steps alone,
// without the groups.
std::string OneBlock(std::string_view input) {
  OutputBuffer output;
  ScreenProgram state;
  StartScreenProgram("T", output);
  ConvertBytes(state, input, "31", output, std::numeric_limits<std::size_t>::max());
  FinishScreenProgram(state, "31", output);
  return std::string(output.view());
}

std::vector<std::string> LinesOf(const std::string& program) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < program.size()) {
    const std::size_t end = program.find("\r\n", at);
    lines.push_back(program.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// What the screens do, in order: the lines of every group's procedure, or
// the main block's between the header's clear and the trailer.
std::vector<std::string> Statements(const std::string& program) {
  const std::vector<std::string> lines = LinesOf(program);
  std::vector<std::string> statements;
  bool inGroup = false;
  bool inMainBlock = false;
  std::size_t headerLinesLeft = 0;  // the main block's hiddencursor and clrscr
  for (const std::string& line : lines) {
    if (line == "begin" || line == "end;") {
      inGroup = line == "begin";
    } else if (line == "BEGIN") {
      inMainBlock = true;
      headerLinesLeft = 2;
    } else if (headerLinesLeft > 0) {
      --headerLinesLeft;
    } else if (inGroup || (inMainBlock && line.rfind("  drawscreens", 0) != 0)) {
      statements.push_back(line);
    }
  }
  return statements;
}

struct Edge {
  const char* Name;
  int Lines;
  int PerScreen;
  bool Grouped;
};

// Four registers a call line and five a screen break: 65512 in all still
// compiles as one block, and 65513 does not (measured with Free Pascal).
TEST(ScreenGroups, OneBlockUpToTheCompilersLimitAndGroupsPastIt) {
  const std::vector<Edge> edges = {
      {"TwentyFiveAScreenBelow", 15599, 25, false},  // 4 x 15599 + 5 x 623 = 65511
      {"FiveAScreenAtTheLimit", 13103, 5, false},    // 4 x 13103 + 5 x 2620 = 65512
      {"ThreeAScreenJustPast", 11562, 3, true},      // 4 x 11562 + 5 x 3853 = 65513
      {"TwentyFiveAScreenPast", 15600, 25, true},    // 65515
      {"OneAScreenPast", 7280, 1, true},             // 65515
  };
  for (const Edge& edge : edges) {
    SCOPED_TRACE(edge.Name);
    const std::string input = ScreensOfLines(edge.Lines, edge.PerScreen);
    const std::string program = ConvertText(input, "T", "31");
    if (!edge.Grouped) {
      EXPECT_EQ(program, OneBlock(input));
      continue;
    }
    EXPECT_NE(program.find("\r\nprocedure drawscreens2;\r\n"), std::string::npos);
    EXPECT_EQ(Statements(program), Statements(OneBlock(input)));
  }
}

// Each group but the first begins with its screen break, and the main
// block calls every group once, in order, between the clear and the
// trailer.
TEST(ScreenGroups, GroupsAreWholeScreensCalledInOrder) {
  for (const int lineLength : {1, 80}) {
    SCOPED_TRACE(lineLength);
    const std::string input = ScreensOfLines(40000, 25, lineLength);
    const std::string program = ConvertText(input, "T", "31");
    const std::vector<std::string> lines = LinesOf(program);
    std::vector<std::string> expectedCalls;
    std::size_t groups = 0;
    for (std::size_t line = 0; line + 2 < lines.size(); ++line) {
      if (lines[line].rfind("procedure drawscreens", 0) != 0) continue;
      ++groups;
      EXPECT_EQ(lines[line], "procedure drawscreens" + std::to_string(groups) + ";");
      EXPECT_EQ(lines[line + 1], "begin");
      if (groups > 1) {
        EXPECT_EQ(lines[line + 2], "  readln;") << "group " << groups;
      }
      expectedCalls.push_back("  drawscreens" + std::to_string(groups) + ";");
    }
    EXPECT_GT(groups, 2u);
    const std::string mainBlock = "BEGIN\r\n  hiddencursor;\r\n  clrscr;\r\n";
    std::string calls;
    for (const std::string& call : expectedCalls) calls += call + "\r\n";
    EXPECT_NE(program.find(mainBlock + calls + "  normvideo;\r\n"), std::string::npos);
    EXPECT_EQ(Statements(program), Statements(OneBlock(input)));
  }
}

}  // namespace

namespace {

// The count of different strings: each once however often it comes, texts
// that differ only past their first eight bytes or in length apart, and no
// further than its capacity, where a table filled past it would only slow
// every look-up down.
TEST(DistinctStrings, CountsEachStringOnceUpToItsCapacity) {
  DistinctStrings strings(20000);
  for (int again = 0; again < 3; ++again) {
    for (int line = 0; line < 10000; ++line)
      strings.Add("Line of the screen " + std::to_string(line));
  }
  strings.Add("Line of the screen 1 ");
  strings.Add("");
  EXPECT_EQ(strings.Count(), 10002u);
  for (int line = 0; line < 50000; ++line) strings.Add("Another " + std::to_string(line));
  EXPECT_EQ(strings.Count(), 20000u);
}

}  // namespace
