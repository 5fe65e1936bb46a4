// The options before the file name, --unit and a colour screen's: which
// words are read as them, which words follow them for the rest of the
// command line, and the word after a colour screen's file refused.
#include "frontend/screen_option.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "frontend/command_words.h"
#include "frontend/program_state.h"
#include "tests/support/virtual_console.h"

namespace {

struct OptionCase {
  std::string_view Line;
  std::string_view Options;             // as a command keeps them, or empty
  std::vector<std::string> WordsAfter;  // the words after the options
  std::optional<int> Status;            // nothing: the run goes on
};

TEST(ScreenOption, OnlyTheExactWordsInTheirPlaceAreOptionsAndOneFileMayFollowAColourOne) {
  const OptionCase cases[] = {
      {"--ansi MENU.ANS", "--ansi", {"MENU.ANS"}, std::nullopt},
      {"--bin MENU.BIN", "--bin", {"MENU.BIN"}, std::nullopt},
      {"--ansi", "--ansi", {}, std::nullopt},
      {"--bin", "--bin", {}, std::nullopt},
      {"--ansi ?", "--ansi", {"?"}, std::nullopt},
      // After the option every word is a file name, another option too.
      {"--ansi --bin", "--ansi", {"--bin"}, std::nullopt},
      {"--bin --help", "--bin", {"--help"}, std::nullopt},
      {"--ansi MENU.ANS 112", "--ansi", {"MENU.ANS", "112"}, 64},
      {"--bin MENU.BIN $70", "--bin", {"MENU.BIN", "$70"}, 64},
      {"--ansi A.ANS B.ANS C.ANS", "--ansi", {"A.ANS", "B.ANS", "C.ANS"}, 64},
      {"--ansi ? 112", "--ansi", {"?", "112"}, 64},
      {"MENU.ANS", "", {"MENU.ANS"}, std::nullopt},
      {"MENU.TXT --ansi", "", {"MENU.TXT", "--ansi"}, std::nullopt},
      {"", "", {}, std::nullopt},
      {"--ANSI MENU.ANS", "", {"--ANSI", "MENU.ANS"}, std::nullopt},
      {"-ansi MENU.ANS", "", {"-ansi", "MENU.ANS"}, std::nullopt},
      {"--ansi=MENU.ANS", "", {"--ansi=MENU.ANS"}, std::nullopt},
      {"--binary MENU.BIN", "", {"--binary", "MENU.BIN"}, std::nullopt},
      // --unit stands first; a colour option may follow it, and a text
      // screen's attribute.
      {"--unit MENU.TXT 112", "--unit", {"MENU.TXT", "112"}, std::nullopt},
      {"--unit", "--unit", {}, std::nullopt},
      {"--unit ?", "--unit", {"?"}, std::nullopt},
      {"--unit --ansi MENU.ANS", "--unit --ansi", {"MENU.ANS"}, std::nullopt},
      {"--unit --pcb", "--unit --pcb", {}, std::nullopt},
      {"--unit --xbin A.XB 112", "--unit --xbin", {"A.XB", "112"}, 64},
      {"--unit --unit", "--unit", {"--unit"}, std::nullopt},
      {"--ansi --unit A.ANS", "--ansi", {"--unit", "A.ANS"}, 64},
      {"MENU.TXT --unit", "", {"MENU.TXT", "--unit"}, std::nullopt},
      {"--UNIT MENU.TXT", "", {"--UNIT", "MENU.TXT"}, std::nullopt},
  };
  for (const OptionCase& row : cases) {
    SCOPED_TRACE("command line \"" + std::string(row.Line) + "\"");
    VirtualConsole::Reset(VirtualConsole::Display::Color, 7);
    SetCommandLine(row.Line);
    // Spoiled first, so that an option left as it was shows.
    State.Source = FormatOfOption(row.Options.ends_with("--bin") ? "--ansi" : "--bin");
    State.Output = row.Options.starts_with("--unit") ? OutputKind::Program : OutputKind::Unit;
    EXPECT_EQ(VirtualConsole::ExitStatusOf(ReadScreenOption), row.Status);
    EXPECT_EQ(ScreenOptionWords(), row.Options);
    std::vector<std::string> after;
    for (std::size_t n = 1; n <= WordCountAfterOptions(); ++n)
      after.emplace_back(WordAfterOptions(n));
    EXPECT_EQ(after, row.WordsAfter);
    EXPECT_EQ(WordAfterOptions(WordCountAfterOptions() + 1), "");
    // The command line's own words stay as they were given.
    std::string given;
    for (std::size_t n = 1; n <= ParamCount(); ++n)
      given.append(n > 1 ? " " : "").append(ParamStr(n));
    EXPECT_EQ(given, row.Line);
  }
}

}  // namespace
