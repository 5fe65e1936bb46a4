// The attribute report: a sample in the chosen attribute beside its number,
// or for a colour screen where its attributes come from.
#include "frontend/attribute_report.h"

#include <cstdint>

#include "console/console.h"
#include "frontend/decimal_text.h"
#include "frontend/messages.h"
#include "frontend/program_state.h"
#include "frontend/screen_option.h"

namespace {

constexpr std::uint8_t SampleColumn = 40;
// With words on the command line the report follows the opening message;
// without, it goes below the entry field.
constexpr std::uint8_t RowAfterMessage = 4;
constexpr std::uint8_t RowAfterEntryField = 9;

constexpr std::size_t NumberWidth = 3;

// The row a colour screen's report takes in place of the sample and the
// number.
void ShowColourSource() {
  WriteText(Message::ColourAttributesLabel);
  WriteText(State.Source->DialogueWords);
  WriteLineEnd();
  WriteLineEnd();
}

}  // namespace

void ShowAttribute() {
  if (State.Source != nullptr) {
    if (WordCountAfterOptions() == 0) movecursor(1, RowAfterEntryField);
    ShowColourSource();
    return;
  }
  if (WordCountAfterOptions() == 0) {
    fastwrite(Message::Sample, RowAfterEntryField, SampleColumn, State.TextAttribute);
    movecursor(1, RowAfterEntryField);
  } else {
    fastwrite(Message::Sample, RowAfterMessage, SampleColumn, State.TextAttribute);
  }

  WriteText(State.DefaultUsed ? Message::DefaultAttributeLabel : Message::ChosenAttributeLabel);
  const BoundedText<3> number = DecimalText(State.TextAttribute);
  for (std::size_t blank = number.size(); blank < NumberWidth; ++blank) WriteText(" ");
  WriteText(number);
  WriteLineEnd();
  WriteLineEnd();

  normvideo();
}
