// Our tpcrt unit gets velk's colour table and code page 437 chart written
// out at build time, but its screen rules are its own Pascal; these tests
// hold the compiled unit to velk's console byte for byte, so that a
// generated program never draws a screen otherwise than velk's own sample
// and syntax screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "console/attribute_colors.h"
#include "console/display_type.h"
#include "console/locale_encoding.h"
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
  const std::string sourceName = std::string(name) + ".TP";
  folder.Write(sourceName, source);
  FinishedProcess compiled = CompilePascal(folder, sourceName);
  if (compiled.Status != 0) return {compiled.Status, "fpc failed:\n" + compiled.Output};
  return RunToEnd({(folder.Path() / name).string()}, environment, folder.Path());
}

std::optional<std::string> Value(const std::vector<std::string>& environment,
                                 std::string_view name) {
  for (const std::string& entry : environment)
    if (entry.starts_with(std::string(name) + "=")) return entry.substr(name.size() + 1);
  return std::nullopt;
}

// What velk itself decides for that environment.
ColorDepth VelksColorDepth(const std::vector<std::string>& environment) {
  return DisplayColorDepth(DisplayEnvironment{.NoColor = Value(environment, "NO_COLOR"),
                                              .Term = Value(environment, "TERM"),
                                              .ColorTerm = Value(environment, "COLORTERM")});
}

// What velk itself decides for that environment.
CellEncoding VelksEncoding(const std::vector<std::string>& environment) {
  return EncodingForLocale(LocaleEnvironment{.All = Value(environment, "LC_ALL"),
                                             .Ctype = Value(environment, "LC_CTYPE"),
                                             .Lang = Value(environment, "LANG")});
}

// The output of a program that made 256 calls, call n sending what
// expected(n) says, names the first call that differs.
void ExpectSequenceOfEachCall(const std::string& output, std::string_view callName,
                              const std::function<std::string(int)>& expected) {
  std::size_t position = 0;
  for (int call = 0; call < 256; ++call) {
    const std::string sequence = expected(call);
    ASSERT_EQ(output.substr(position, sequence.size()), sequence) << callName << " " << call;
    position += sequence.size();
  }
  EXPECT_EQ(position, output.size()) << "more output than 256 fastwrite calls";
}

struct Terminal {
  std::string Name;
  std::vector<std::string> Environment;
  ColorDepth Depth;
  friend void PrintTo(const Terminal& row, std::ostream* out) { *out << row.Name; }
};

class TpcrtSequences : public ::testing::TestWithParam<Terminal> {};

TEST_P(TpcrtSequences, FastwriteSendsVelksSgrForEveryAttribute) {
  const Terminal& terminal = GetParam();
  ASSERT_EQ(VelksColorDepth(terminal.Environment), terminal.Depth)
      << "velk decides otherwise for this environment";

  FinishedProcess run = CompileAndRun("EVERY",
                                      PascalProgram("EVERY", "var\r\n  attribute: integer;\r\n",
                                                    "  for attribute := 0 to 255 do\r\n"
                                                    "    fastwrite('#', 25, 80, attribute)\r\n"),
                                      terminal.Environment);
  ASSERT_EQ(run.Status, 0) << run.Output;

  ExpectSequenceOfEachCall(run.Output, "attribute", [&](int attribute) {
    return FastwriteSequence("#", 25, 80,
                             AttributeSgr(static_cast<std::uint8_t>(attribute), terminal.Depth),
                             CellEncoding::Ascii, WholeScreen);
  });
}

// Velk and the unit read the same three variables by the same rule; a
// vt100, which has no colours, is colour to both unless NO_COLOR says
// otherwise. With 24-bit colour both send the VGA table's values.
INSTANTIATE_TEST_SUITE_P(
    Terminals, TpcrtSequences,
    ::testing::Values(
        Terminal{"Colour", {"TERM=xterm-256color"}, ColorDepth::Indexed},
        Terminal{"NoColor", {"TERM=xterm-256color", "NO_COLOR=1"}, ColorDepth::Monochrome},
        Terminal{"EmptyNoColorIsNoRequest", {"TERM=xterm", "NO_COLOR="}, ColorDepth::Indexed},
        Terminal{"DumbTerminal", {"TERM=dumb"}, ColorDepth::Monochrome},
        Terminal{"EmptyTerm", {"TERM="}, ColorDepth::Monochrome},
        Terminal{"NoTerm", {}, ColorDepth::Monochrome},
        Terminal{"Vt100", {"TERM=vt100"}, ColorDepth::Indexed},
        Terminal{"TrueColor", {"TERM=xterm-256color", "COLORTERM=truecolor"}, ColorDepth::Direct},
        Terminal{"TwentyFourBit", {"TERM=xterm", "COLORTERM=24bit"}, ColorDepth::Direct},
        Terminal{"OtherColorTerm", {"TERM=xterm", "COLORTERM=yes"}, ColorDepth::Indexed},
        Terminal{"NoColorBeforeTrueColor",
                 {"TERM=xterm", "COLORTERM=truecolor", "NO_COLOR=1"},
                 ColorDepth::Monochrome}),
    [](const auto& testInfo) { return testInfo.param.Name; });

struct BrightBackground {
  std::string Name;
  std::vector<std::string> Environment;
  int Attribute;
  std::string Sgr;  // what the cell is drawn in
  friend void PrintTo(const BrightBackground& row, std::ostream* out) { *out << row.Name; }
};

class TpcrtBrightBackgrounds : public ::testing::TestWithParam<BrightBackground> {};

// After brightbackground, bit 7 is a bright background and never blink; a
// terminal without colours has no bright background to show, so the light
// grey under it still shows as reverse video.
TEST_P(TpcrtBrightBackgrounds, BitSevenBrightensTheBackground) {
  const BrightBackground& row = GetParam();
  FinishedProcess run =
      CompileAndRun("ICE",
                    PascalProgram("ICE", "",
                                  "  brightbackground;\r\n  fastwrite('#', 25, 80, " +
                                      std::to_string(row.Attribute) + ")\r\n"),
                    row.Environment);
  ASSERT_EQ(run.Status, 0) << run.Output;
  // Between ESC 7 and ESC 8, which keep the program's cursor where it was.
  EXPECT_EQ(run.Output, "\0337\033[25;80H" + row.Sgr + "#\033[0m\0338");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TpcrtBrightBackgrounds,
    ::testing::Values(
        BrightBackground{"NoColourShowsLightGreyAsReverse", {"TERM=dumb"}, 0xF0, "\x1b[0;7m"},
        BrightBackground{"NoColourBrightTextOnBlack", {"TERM=dumb"}, 0x8F, "\x1b[0;1m"},
        BrightBackground{"Colour", {"TERM=xterm"}, 0xF0, "\x1b[0;30;107m"},
        BrightBackground{"TrueColor",
                         {"TERM=xterm", "COLORTERM=truecolor"},
                         0x9E,
                         "\x1b[0;38;2;255;255;85;48;2;85;85;255m"}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// A colour screen whose first row is yellow on blue, some of its cells in
// colours of their own: the first two an orange foreground, the third a
// background of its own beside a foreground written wrong, which is the
// attribute's, and cell 42, in the second part of the row's colours, a
// blue foreground. The other rows are empty.
std::string DirectColourScreenProgram() {
  std::string declarations = "const\r\n  cells: colourscreen = (\r\n";
  declarations += "    (text: '" + std::string(42, 'x') + "'; colours: '" + [] {
    std::string colours;
    for (int cell = 0; cell < 42; ++cell) colours += "1E";
    return colours;
  }() + "')";
  for (int row = 2; row <= 25; ++row) declarations += ",\r\n    (text: ''; colours: '')";
  declarations += ");\r\n  colours: directcolourscreen = (\r\n";
  declarations +=
      "    (foregrounds: ('FF8000ff8000GG0000', '......0000FF'); "
      "backgrounds: ('............102030', ''))";
  for (int row = 2; row <= 25; ++row)
    declarations += ",\r\n    (foregrounds: ('', ''); backgrounds: ('', ''))";
  declarations += ");\r\n";
  return PascalProgram("OWN", declarations, "  drawdirectcolourscreen(cells, colours)\r\n");
}

struct DirectColourRun {
  int Column;
  int Length;
  std::string Sgr;
};

struct DirectColourTerminal {
  std::string Name;
  std::vector<std::string> Environment;
  std::vector<DirectColourRun> Runs;
  friend void PrintTo(const DirectColourTerminal& row, std::ostream* out) { *out << row.Name; }
};

class TpcrtDirectColours : public ::testing::TestWithParam<DirectColourTerminal> {};

// Each run of one attribute and the same colours of its own is one
// fastwrite; a terminal without 24-bit colour shows the attribute alone.
TEST_P(TpcrtDirectColours, CellsShowTheirOwnColoursOnlyWithTwentyFourBits) {
  const DirectColourTerminal& terminal = GetParam();
  FinishedProcess run = CompileAndRun("OWN", DirectColourScreenProgram(), terminal.Environment);
  ASSERT_EQ(run.Status, 0) << run.Output;
  std::string expected;
  for (const DirectColourRun& drawn : terminal.Runs) {
    expected += FastwriteSequence(std::string(static_cast<std::size_t>(drawn.Length), 'x'), 1,
                                  static_cast<std::uint8_t>(drawn.Column), drawn.Sgr,
                                  CellEncoding::Ascii, WholeScreen);
  }
  EXPECT_EQ(run.Output, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TpcrtDirectColours,
    ::testing::Values(DirectColourTerminal{"TrueColor",
                                           {"TERM=xterm", "COLORTERM=truecolor"},
                                           {{1, 2, "\x1b[0;38;2;255;128;0;48;2;0;0;170m"},
                                            {3, 1, "\x1b[0;38;2;255;255;85;48;2;16;32;48m"},
                                            {4, 38, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
                                            {42, 1, "\x1b[0;38;2;0;0;255;48;2;0;0;170m"}}},
                      DirectColourTerminal{"SixteenColours",
                                           {"TERM=xterm"},
                                           {{1, 2, "\x1b[0;93;44m"},
                                            {3, 1, "\x1b[0;93;44m"},
                                            {4, 38, "\x1b[0;93;44m"},
                                            {42, 1, "\x1b[0;93;44m"}}},
                      DirectColourTerminal{"NoColour",
                                           {"TERM=dumb"},
                                           {{1, 2, "\x1b[0;1m"},
                                            {3, 1, "\x1b[0;1m"},
                                            {4, 38, "\x1b[0;1m"},
                                            {42, 1, "\x1b[0;1m"}}}),
    [](const auto& testInfo) { return testInfo.param.Name; });

struct Locale {
  std::string Name;
  std::vector<std::string> Environment;
  CellEncoding Encoding;
  friend void PrintTo(const Locale& row, std::ostream* out) { *out << row.Name; }
};

class TpcrtGlyphs : public ::testing::TestWithParam<Locale> {};

TEST_P(TpcrtGlyphs, EveryByteShowsAsVelkShowsIt) {
  const Locale& locale = GetParam();
  ASSERT_EQ(VelksEncoding(locale.Environment), locale.Encoding)
      << "velk decides otherwise for this environment";

  FinishedProcess run = CompileAndRun("GLYPHS",
                                      PascalProgram("GLYPHS", "var\r\n  code: integer;\r\n",
                                                    "  for code := 0 to 255 do\r\n"
                                                    "    fastwrite(chr(code), 1, 1, 7)\r\n"),
                                      locale.Environment);
  ASSERT_EQ(run.Status, 0) << run.Output;

  ExpectSequenceOfEachCall(run.Output, "code", [&](int code) {
    return FastwriteSequence(std::string(1, static_cast<char>(code)), 1, 1,
                             AttributeSgr(7, ColorDepth::Indexed), locale.Encoding, WholeScreen);
  });
}

struct Placement {
  std::string Text;
  int Row;
  int Column;
};

TEST_P(TpcrtGlyphs, FastwritePlacesTextAsVelkDoes) {
  const Locale& locale = GetParam();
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
      {"caf\xe9 \xc3\xa9", 8, 1},
      {std::string(255, '\xdb'), 9, 1},  // the longest text, in glyphs of three bytes
  };
  std::string statements;
  std::string expected;
  for (const Placement& placement : placements) {
    statements += "  fastwrite(" + PascalLiteral(placement.Text) + ", " +
                  std::to_string(placement.Row) + ", " + std::to_string(placement.Column) +
                  ", 112);\r\n";
    expected +=
        FastwriteSequence(placement.Text, static_cast<std::uint8_t>(placement.Row),
                          static_cast<std::uint8_t>(placement.Column),
                          AttributeSgr(112, ColorDepth::Indexed), locale.Encoding, WholeScreen);
  }

  FinishedProcess run =
      CompileAndRun("PLACES", PascalProgram("PLACES", "", statements), locale.Environment);
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(run.Output, expected);
}

// The first of LC_ALL, LC_CTYPE and LANG that is set and not empty decides.
INSTANTIATE_TEST_SUITE_P(
    Locales, TpcrtGlyphs,
    ::testing::Values(
        Locale{"Utf8", {"TERM=xterm", "LANG=C.UTF-8"}, CellEncoding::Utf8},
        Locale{"Utf8InLowerCase", {"TERM=xterm", "LC_ALL=en_US.utf8"}, CellEncoding::Utf8},
        Locale{
            "Utf8WithAModifier", {"TERM=xterm", "LC_CTYPE=de_DE.UTF-8@euro"}, CellEncoding::Utf8},
        Locale{
            "EmptyLcAllPassesOn", {"TERM=xterm", "LC_ALL=", "LC_CTYPE=UTF-8"}, CellEncoding::Utf8},
        Locale{"LcAllBeforeLang", {"TERM=xterm", "LC_ALL=C", "LANG=C.UTF-8"}, CellEncoding::Ascii},
        Locale{"Latin1", {"TERM=xterm", "LANG=de_DE.ISO-8859-1"}, CellEncoding::Ascii},
        Locale{"NoLocale", {"TERM=xterm"}, CellEncoding::Ascii}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// A colour screen's attributes are hexadecimal digits, which a program
// written by hand may give in lower case: each case of the digits draws
// the cells as velk's upper-case digits do.
TEST(TpcrtSequences, ColourScreenDigitsInEitherCaseDrawAlike) {
  const std::string expected =
      FastwriteSequence("a", 25, 1, AttributeSgr(0x1e, ColorDepth::Indexed), CellEncoding::Ascii,
                        WholeScreen) +
      FastwriteSequence("b", 25, 2, AttributeSgr(0xaf, ColorDepth::Indexed), CellEncoding::Ascii,
                        WholeScreen);
  for (const std::string colours : {"1EAF", "1eaf", "1Eaf"}) {
    SCOPED_TRACE(colours);
    FinishedProcess run =
        CompileAndRun("DIGITS",
                      PascalProgram("DIGITS", "var\r\n  screen: colourscreen;\r\n",
                                    "  screen[25].text := 'ab';\r\n  screen[25].colours := '" +
                                        colours + "';\r\n  drawcolourscreen(screen)\r\n"),
                      {"TERM=xterm"});
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ(run.Output, expected);
  }
}

TEST(TpcrtSequences, ClearingAndNormalVideoSendVelksSequences) {
  FinishedProcess run = CompileAndRun(
      "OTHERS",
      PascalProgram("OTHERS", "",
                    "  clrscr;\r\n  normvideo;\r\n  hiddencursor;\r\n  normalcursor\r\n"),
      {"TERM=xterm"});
  ASSERT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(run.Output, std::string(ClearScreenSequence) + std::string(ConsoleAttributeSequence) +
                            "\x1b[?25l\x1b[?25h");
}

}  // namespace
