// Our tpcrt unit keeps its own copy of the colour table; this holds it to
// velk's, so that a generated program never draws a screen in colours
// other than those of velk's sample. The compiled unit's fastwrite is run
// for every attribute and its bytes compared with AttributeSgr.
#include <gtest/gtest.h>

#include <string>

#include "console/attribute_colors.h"
#include "tests/e2e/workbench.h"

namespace {

constexpr std::string_view EveryAttribute =
    "program EVERY;\r\n"
    "uses\r\n"
    "  tpcrt;\r\n"
    "var\r\n"
    "  attribute: integer;\r\n"
    "BEGIN\r\n"
    "  for attribute := 0 to 255 do\r\n"
    "    fastwrite('#', 25, 80, attribute)\r\n"
    "END.\r\n";

std::string ExpectedFastwrite(std::uint8_t attribute, bool monochrome) {
  return "\x1b"
         "7\x1b[25;80H" +
         AttributeSgr(attribute, monochrome) +
         "#\x1b[0m\x1b"
         "8";
}

struct Terminal {
  std::string name;
  std::vector<std::string> environment;
  bool monochrome;
};

class TpcrtColors : public ::testing::TestWithParam<Terminal> {};

TEST_P(TpcrtColors, FastwriteSendsVelksSgrForEveryAttribute) {
  ScratchFolder folder;
  folder.Write("EVERY.TP", EveryAttribute);
  FinishedProcess compiled = CompilePascal(folder, "EVERY.TP");
  ASSERT_EQ(compiled.status, 0) << compiled.output;

  FinishedProcess run =
      RunToEnd({(folder.Path() / "EVERY").string()}, GetParam().environment, folder.Path());
  ASSERT_EQ(run.status, 0) << run.output;

  std::size_t position = 0;
  for (int attribute = 0; attribute < 256; ++attribute) {
    const std::string expected =
        ExpectedFastwrite(static_cast<std::uint8_t>(attribute), GetParam().monochrome);
    ASSERT_EQ(run.output.substr(position, expected.size()), expected) << "attribute " << attribute;
    position += expected.size();
  }
  EXPECT_EQ(position, run.output.size()) << "more output than 256 fastwrite calls";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TpcrtColors,
    ::testing::Values(Terminal{"Colour", {"TERM=xterm-256color"}, false},
                      Terminal{"NoColor", {"TERM=xterm-256color", "NO_COLOR=1"}, true},
                      Terminal{"EmptyNoColorStillColour", {"TERM=xterm", "NO_COLOR="}, false},
                      Terminal{"DumbTerminal", {"TERM=dumb"}, true},
                      Terminal{"EmptyTerm", {"TERM="}, true}, Terminal{"NoTerm", {}, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
