// The command line turned into the program-wide state: the syntax screen,
// the attribute, the file name from the first word or the entry field.
#include "frontend/command_line.h"

#include <cstdint>

#include "console/console.h"
#include "converter/files/output_names.h"
#include "converter/files/run_time_error.h"
#include "frontend/command_words.h"
#include "frontend/decimal_text.h"
#include "frontend/default_attribute.h"
#include "frontend/entry_field.h"
#include "frontend/messages.h"
#include "frontend/option_words.h"
#include "frontend/program_state.h"
#include "frontend/screen_option.h"
#include "frontend/syntax_screen.h"

namespace {

// Where the entry field asks for the name when no word is given.
constexpr std::uint8_t EntryFieldColumn = 3;
constexpr std::uint8_t EntryFieldRow = 6;

}  // namespace

void ReadCommandLine() {
  const std::string_view nameWord = WordAfterOptions(1);
  if (nameWord == "?") ShowSyntax();

  State.FileName.clear();
  State.DefaultUsed = false;

  WriteLineEnd();
  WriteText(State.Output == OutputKind::Unit ? Message::NewUnitFile : Message::NewFile);
  WriteLineEnd();
  WriteLineEnd();

  std::int32_t number = 0;
  if (WordCountAfterOptions() >= 2 && ReadAttributeNumber(WordAfterOptions(2), number)) {
    State.TextAttribute = static_cast<std::uint8_t>(number);
  } else {
    UseDefaultAttribute();
  }

  if (WordCountAfterOptions() == 0) {
    WriteText(Message::EnterName);
    EnterFileName(State.FileName, EntryFieldColumn, EntryFieldRow);
    if (State.FileName.empty()) {
      WriteLineEnd();
      WriteLineEnd();
      WriteText(Message::SyntaxHint);
      WriteLineEnd();
      EndProgram(0);
    }
  } else {
    State.FileName = nameWord;
    // Cut to 14 characters, a name may lead to another file or none: the
    // line that tells of a failure says so.
    if (nameWord.size() > State.FileName.capacity()) NoteFileNameCutFrom(nameWord);
  }
  // The advice after a failure keeps the attribute, and takes the words
  // after the name for the file and its attribute when the name was an
  // option mistyped ("velk -ansi MENU.ANS", "velk -unit MENU.TXT 112").
  NoteWordsAfterFileName(WordAfterOptions(2), WordAfterOptions(3));
  NoteOptionWords(CommandLineOptions());

  MakeOutputName(State.FileName, State.OutputName, State.BaseName, State.Output);
  State.AttributeText = DecimalText(State.TextAttribute).view();
}
