// The run from top to bottom. Whoever ends it ends the process on the spot:
// the syntax screen, the empty name and this flow through EndProgram, a
// failed file operation through its run-time error report, Ctrl-C and the
// signals inside the console.
#include "frontend/program_flow.h"

#include <string>

#include "console/console.h"
#include "converter/conversion/convert_file.h"
#include "converter/files/run_time_error.h"
#include "frontend/attribute_report.h"
#include "frontend/command_line.h"
#include "frontend/default_attribute.h"
#include "frontend/help_and_version.h"
#include "frontend/messages.h"
#include "frontend/option_words.h"
#include "frontend/program_state.h"
#include "frontend/screen_option.h"
#include "frontend/warnings.h"

void RunUpToTheConversion() {
  ReportRunningOutOfMemory();
  // Before the console, so that asking for help, or a command line that is
  // refused, leaves the terminal alone.
  AnswerHelpOrVersion();
  ReadScreenOption();
  InitConsole();
  DetectColor(State.ColorDisplay);
  clrscr();
  ReadCommandLine();
  ShowAttribute();
}

void RunProgram() {
  RunUpToTheConversion();
  const InputFindings findings = ConvertFile(State.FileName, State.BaseName, State.OutputName,
                                             State.AttributeText, State.Source, State.Output);
  // The converter writes nothing to the screen, so this follows the report.
  WriteText(Message::ConversionComplete);
  WriteLineEnd();
  // After the dialogue, so that the screen stays as it is meant to be, and
  // before anyone runs the compiler on the output. Their commands keep the
  // options and the attribute as typed.
  const std::string options = ScreenOptionWords();
  const TypedWords words{options, WordAfterOptions(2), CommandLineOptions()};
  WarnOfTheFilesKind(State.FileName, State.Source, State.Output, words, findings);
  WarnOfWhatWillNotCompile(State.FileName, State.BaseName, words, State.Output, findings);
  WarnOfTheOutputsName(WordAfterOptions(1), State.FileName, State.OutputName);
  WarnOfWhatWillShowOtherwise(State.FileName, State.Source, State.TextAttribute, State.DefaultUsed,
                              words, findings);
  if (State.Source != nullptr) WarnOfWhatWasNotDrawn(State.FileName, *State.Source, findings);
  if (State.Output == OutputKind::Unit) WarnOfTheUnitsFields(State.FileName, findings);
  EndProgram(0);
}
