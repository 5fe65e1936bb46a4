// The option word for colour screens, read off the command line before the
// dialogue begins.
#include "frontend/screen_option.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "converter/run_time_error.h"
#include "converter/standard_error.h"
#include "frontend/command_words.h"
#include "frontend/program_state.h"

namespace {

struct ScreenOption {
  std::string_view Word;
  ScreenSource Source;
};

constexpr ScreenOption ScreenOptions[] = {
    {"--ansi", ScreenSource::Ansi},
    {"--bin", ScreenSource::Bin},
};

constexpr std::string_view Advice =
    " takes one file name and no attribute, since the colours come from the file "
    "(see velk --help)";

}  // namespace

void ReadScreenOption() {
  State.Source = ScreenSource::Text;
  const std::string_view firstWord = ParamStr(1);
  for (const ScreenOption& option : ScreenOptions) {
    if (firstWord != option.Word) continue;
    State.Source = option.Source;
    NoteOptionBeforeFileName(option.Word);
    ShiftWords();
    if (ParamCount() <= 1) return;
    std::string line = "velk: '";
    line.append(ParamStr(2)).append("' after '").append(ParamStr(1)).append("' is refused: ");
    line.append(option.Word).append(Advice);
    WriteStandardErrorLine(line);
    EndProgram(UsageErrorStatus);
  }
}

std::string_view ScreenOptionWord(ScreenSource source) {
  for (const ScreenOption& option : ScreenOptions) {
    if (option.Source == source) return option.Word;
  }
  return {};
}
