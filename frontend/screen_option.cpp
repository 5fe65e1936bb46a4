// The option word for colour screens, read off the command line before the
// dialogue begins.
#include "frontend/screen_option.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "converter/files/run_time_error.h"
#include "converter/files/standard_error.h"
#include "frontend/command_words.h"
#include "frontend/program_state.h"

namespace {

constexpr std::string_view Advice =
    " takes one file name and no attribute, since the colours come from the file "
    "(see velk --help)";

}  // namespace

void ReadScreenOption() {
  State.Source = FormatOfOption(ParamStr(1));
  if (State.Source == nullptr) return;
  const std::string_view word = State.Source->OptionWord;
  NoteOptionBeforeFileName(word);
  ShiftWords();
  if (ParamCount() <= 1) return;
  std::string line = "velk: '";
  line.append(ParamStr(2)).append("' after '").append(ParamStr(1)).append("' is refused: ");
  line.append(word).append(Advice);
  WriteStandardErrorLine(line);
  EndProgram(UsageErrorStatus);
}

std::string_view ScreenOptionWord(const ColourFormat* source) {
  return source == nullptr ? std::string_view() : source->OptionWord;
}
