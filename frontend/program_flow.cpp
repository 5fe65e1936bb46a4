// The run from top to bottom; every end goes through EndProgram.
#include "frontend/program_flow.h"

#include "console/console.h"
#include "converter/convert_file.h"
#include "frontend/attribute_report.h"
#include "frontend/command_line.h"
#include "frontend/help_and_version.h"
#include "frontend/messages.h"
#include "frontend/program_state.h"

void RunProgram() {
  // Before the console, so that asking for help leaves the terminal alone.
  AnswerHelpOrVersion();
  InitConsole();
  DetectColor(State.ColorDisplay);
  clrscr();
  ReadCommandLine();
  ShowAttribute();
  ConvertFile(State.FileName, State.BaseName, State.OutputName, State.AttributeText);
  // The converter writes nothing to the screen, so this follows the report.
  WriteText(Message::ConversionComplete);
  WriteLineEnd();
  EndProgram(0);
}
