// Our tpcrt unit keeps its own copy of velk's colour table and screen rules,
// since Pascal cannot include them; these tests hold the compiled unit to
// velk's console byte for byte, so that a generated program never draws a
// screen otherwise than velk's own sample and syntax screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/attribute_colors.h"
#include "console/display_type.h"
#include "console/screen_sequences.h"
#include "tests/e2e/workbench.h"

namespace {

// The unit draws the whole 25x80 screen, whatever the terminal.
constexpr TerminalSize WholeScreen{25, 80};

// A Pascal string literal for any bytes: quotes doubled, control bytes as
// character codes.
std::string PascalLiteral(std::string_view text) {
  std::string literal;
  bool quoted = false;
  for (char character : text) {
    const auto code = static_cast<unsigned char>(character);
    if (code < 32 || code == 127) {
      if (quoted) literal += '\'';
      quoted = false;
      literal += "#" + std::to_string(code);
    } else {
      if (!quoted) literal += '\'';
      quoted = true;
      literal += character;
      if (character == '\'') literal += '\'';
    }
  }
  if (quoted) literal += '\'';
  return literal.empty() ? "''" : literal;
}

std::string PascalProgram(std::string_view name, std::string_view declarations,
                          std::string_view statements) {
  return "program " + std::string(name) + ";\r\nuses\r\n  tpcrt;\r\n" + std::string(declarations) +
         "BEGIN\r\n" + std::string(statements) + "END.\r\n";
}

// Compiles the program in a scratch folder and runs it with its output on
// a pipe, so every byte it sends can be compared.
FinishedProcess CompileAndRun(std::string_view name, const std::string& source,
                              const std::vector<std::string>& environment) {
  ScratchFolder folder;
  const std::string source_name = std::string(name) + ".TP";
  folder.Write(source_name, source);
  FinishedProcess compiled = CompilePascal(folder, source_name);
  if (compiled.status != 0) return {compiled.status, "fpc failed:\n" + compiled.output};
  return RunToEnd({(folder.Path() / name).string()}, environment, folder.Path());
}

std::optional<std::string> Value(const std::vector<std::string>& environment,
                                 std::string_view name) {
  for (const std::string& entry : environment)
    if (entry.starts_with(std::string(name) + "=")) return entry.substr(name.size() + 1);
  return std::nullopt;
}

// What velk itself decides for that environment.
bool VelkSeesMonochrome(const std::vector<std::string>& environment) {
  return DisplayTypeIsMonochrome(DisplayEnvironment{.NoColor = Value(environment, "NO_COLOR"),
                                                    .Term = Value(environment, "TERM")});
}

struct Terminal {
  std::string name;
  std::vector<std::string> environment;
  bool monochrome;
  friend void PrintTo(const Terminal& row, std::ostream* out) { *out << row.name; }
};

class TpcrtSequences : public ::testing::TestWithParam<Terminal> {};

TEST_P(TpcrtSequences, FastwriteSendsVelksSgrForEveryAttribute) {
  const Terminal& terminal = GetParam();
  ASSERT_EQ(VelkSeesMonochrome(terminal.environment), terminal.monochrome)
      << "velk decides otherwise for this environment";

  FinishedProcess run = CompileAndRun("EVERY",
                                      PascalProgram("EVERY", "var\r\n  attribute: integer;\r\n",
                                                    "  for attribute := 0 to 255 do\r\n"
                                                    "    fastwrite('#', 25, 80, attribute)\r\n"),
                                      terminal.environment);
  ASSERT_EQ(run.status, 0) << run.output;

  std::size_t position = 0;
  for (int attribute = 0; attribute < 256; ++attribute) {
    const std::string expected = FastwriteSequence(
        "#", 25, 80, AttributeSgr(static_cast<std::uint8_t>(attribute), terminal.monochrome),
        WholeScreen);
    ASSERT_EQ(run.output.substr(position, expected.size()), expected) << "attribute " << attribute;
    position += expected.size();
  }
  EXPECT_EQ(position, run.output.size()) << "more output than 256 fastwrite calls";
}

// Velk and the unit read the same two variables by the same rule; a vt100,
// which has no colours, is colour to both unless NO_COLOR says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Terminals, TpcrtSequences,
    ::testing::Values(Terminal{"Colour", {"TERM=xterm-256color"}, false},
                      Terminal{"NoColor", {"TERM=xterm-256color", "NO_COLOR=1"}, true},
                      Terminal{"EmptyNoColorIsNoRequest", {"TERM=xterm", "NO_COLOR="}, false},
                      Terminal{"DumbTerminal", {"TERM=dumb"}, true},
                      Terminal{"EmptyTerm", {"TERM="}, true}, Terminal{"NoTerm", {}, true},
                      Terminal{"Vt100", {"TERM=vt100"}, false}),
    [](const auto& info) { return info.param.name; });

struct Placement {
  std::string text;
  int row;
  int column;
};

TEST(TpcrtSequences, FastwritePlacesTextAsVelkDoes) {
  const std::vector<Placement> placements = {
      {"Hello", 1, 1},
      {"It's", 2, 77},
      {"", 5, 5},
      {"off the top", 0, 1},
      {"below the last row", 26, 1},
      {"left of column 1", 1, 0},
      {"right of column 80", 1, 81},
      {std::string(100, 'w'), 3, 70},  // goes on at the next row
      {std::string(90, 'z'), 25, 1},   // stops at the last cell
      {"tab\tescape\x1b"
       "delete\x7f"
       "end",
       7, 7},
      {"caf\xe9 \xc3\xa9", 8, 1},  // other bytes are passed on as they are
  };
  std::string statements;
  std::string expected;
  for (const Placement& placement : placements) {
    statements += "  fastwrite(" + PascalLiteral(placement.text) + ", " +
                  std::to_string(placement.row) + ", " + std::to_string(placement.column) +
                  ", 112);\r\n";
    expected += FastwriteSequence(placement.text, static_cast<std::uint8_t>(placement.row),
                                  static_cast<std::uint8_t>(placement.column),
                                  AttributeSgr(112, false), WholeScreen);
  }

  FinishedProcess run =
      CompileAndRun("PLACES", PascalProgram("PLACES", "", statements), {"TERM=xterm"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, expected);
}

TEST(TpcrtSequences, ClearingAndNormalVideoSendVelksSequences) {
  FinishedProcess run = CompileAndRun(
      "OTHERS",
      PascalProgram("OTHERS", "",
                    "  clrscr;\r\n  normvideo;\r\n  hiddencursor;\r\n  normalcursor\r\n"),
      {"TERM=xterm"});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, std::string(ClearScreenSequence) + std::string(ConsoleAttributeSequence) +
                            "\x1b[?25l\x1b[?25h");
}

}  // namespace
