// The display-type question: the environment's rule, for every way a
// variable can be set, unset or empty.
#include "console/display_type.h"

#include <gtest/gtest.h>

namespace {

// Each environment is handed to both functions as a value, so the variables of the process running
// the test have no effect.
TEST(DisplayType, IsMonochromeOnlyWhenAskedOrWhenNothingSaysColour) {
  struct EnvironmentCase {
    const char* Name;
    std::optional<std::string> NoColor;
    std::optional<std::string> Term;
    std::optional<std::string> ColorTerm;
    // The only expected result in a row; the monochrome answer is derived from it.
    ColorDepth Depth;
  };
  using enum ColorDepth;
  // Empty text and nullopt are separate cases: an empty NO_COLOR leaves xterm at Indexed, while an
  // empty TERM gives Monochrome just as an unset one does.
  const EnvironmentCase cases[] = {
      {"a colour terminal", std::nullopt, "xterm-256color", std::nullopt, Indexed},
      {"NO_COLOR set", "1", "xterm-256color", std::nullopt, Monochrome},
      {"NO_COLOR empty is no request", "", "xterm", std::nullopt, Indexed},
      {"TERM unset", std::nullopt, std::nullopt, std::nullopt, Monochrome},
      {"TERM empty", std::nullopt, "", std::nullopt, Monochrome},
      {"TERM dumb", std::nullopt, "dumb", std::nullopt, Monochrome},
      {"only dumb itself is dumb", std::nullopt, "dumb-emacs", std::nullopt, Indexed},
      // No terminal database is consulted: a terminal without colours whose
      // TERM says nothing of it needs NO_COLOR.
      {"a terminal without colours", std::nullopt, "vt100", std::nullopt, Indexed},
      {"24-bit colour", std::nullopt, "xterm-256color", "truecolor", Direct},
      {"24-bit colour, the other name", std::nullopt, "xterm", "24bit", Direct},
      {"COLORTERM that names no 24-bit colour", std::nullopt, "xterm", "yes", Indexed},
      {"COLORTERM empty", std::nullopt, "xterm", "", Indexed},
      {"COLORTERM in capitals is not the name", std::nullopt, "xterm", "TRUECOLOR", Indexed},
      {"NO_COLOR before COLORTERM", "1", "xterm", "truecolor", Monochrome},
      {"no colours at all before COLORTERM", std::nullopt, "dumb", "truecolor", Monochrome},
  };
  for (const EnvironmentCase& row : cases) {
    // Puts the row's name in a failure message, since all rows share the same two expectations.
    SCOPED_TRACE(row.Name);
    const DisplayEnvironment environment{row.NoColor, row.Term, row.ColorTerm};
    EXPECT_EQ(DisplayColorDepth(environment), row.Depth);
    // Holds the two functions to one rule: the answer is true exactly where the depth is
    // Monochrome, so Indexed and Direct rows both expect false.
    EXPECT_EQ(DisplayTypeIsMonochrome(environment), row.Depth == Monochrome);
  }
}

}  // namespace
