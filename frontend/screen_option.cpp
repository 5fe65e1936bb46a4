// The options before the file name, read off the command line before the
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
  std::size_t next = 1;
  State.Output = ParamStr(next) == UnitOption ? OutputKind::Unit : OutputKind::Program;
  if (State.Output == OutputKind::Unit) ++next;
  State.Source = FormatOfOption(ParamStr(next));
  if (State.Source != nullptr) ++next;
  State.OptionWords = next - 1;
  if (State.OptionWords > 0) NoteOptionBeforeFileName(ScreenOptionWords());
  if (State.Source == nullptr || WordCountAfterOptions() <= 1) return;
  std::string line = "velk: '";
  line.append(WordAfterOptions(2)).append("' after '").append(WordAfterOptions(1));
  line.append("' is refused: ").append(State.Source->OptionWord).append(Advice);
  WriteStandardErrorLine(line);
  EndProgram(UsageErrorStatus);
}

std::size_t WordCountAfterOptions() {
  return ParamCount() - State.OptionWords;
}

std::string_view WordAfterOptions(std::size_t n) {
  return n == 0 ? std::string_view() : ParamStr(State.OptionWords + n);
}

std::string ScreenOptionWords() {
  return OptionWordsFor(State.Output, State.Source);
}

std::string OptionWordsFor(OutputKind output, const ColourFormat* source) {
  std::string words;
  if (output == OutputKind::Unit) words = UnitOption;
  if (source != nullptr) {
    if (!words.empty()) words += ' ';
    words += source->OptionWord;
  }
  return words;
}
