// The display-type question: the environment's rule, for every way a
// variable can be set, unset or empty.
#include "console/display_type.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayType, IsMonochromeOnlyWhenAskedOrWhenNothingSaysColour) {
  struct EnvironmentCase {
    const char* Name;
    std::optional<std::string> NoColor;
    std::optional<std::string> Term;
    bool Monochrome;
  };
  const EnvironmentCase cases[] = {
      {"a colour terminal", std::nullopt, "xterm-256color", false},
      {"NO_COLOR set", "1", "xterm-256color", true},
      {"NO_COLOR empty is no request", "", "xterm", false},
      {"TERM unset", std::nullopt, std::nullopt, true},
      {"TERM empty", std::nullopt, "", true},
      {"TERM dumb", std::nullopt, "dumb", true},
      {"only dumb itself is dumb", std::nullopt, "dumb-emacs", false},
      // No terminal database is consulted: a terminal without colours whose
      // TERM says nothing of it needs NO_COLOR.
      {"a terminal without colours", std::nullopt, "vt100", false},
  };
  for (const EnvironmentCase& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(DisplayTypeIsMonochrome({row.NoColor, row.Term}), row.Monochrome);
  }
}

}  // namespace
