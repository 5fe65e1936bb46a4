// The syntax screen: the command line's forms and four worked examples,
// drawn over the cleared screen in the default attribute.
#include "frontend/syntax_screen.h"

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "frontend/default_attribute.h"
#include "frontend/program_state.h"

namespace {

struct ScreenText {
  std::uint8_t Row;
  std::uint8_t Column;
  std::string_view Text;
};

// Drawn in this order. Every "This" starts in column 35, and so does every
// continuation line under it.
constexpr ScreenText SyntaxScreen[] = {
    {3, 4, "Syntax: VELK <FileName> <TextAttribute>"},
    {5, 8, "ie: VELK                 - This will prompt for the filename to"},
    {6, 35, "convert, then create a file with the"},
    {7, 35, "same name; plus the extension \".TP\","},
    {8, 35, "using the default video attribute."},
    {10, 8, "ie: VELK NEWFILE         - This creates \"NEWFILE.TP\", using the"},
    {11, 35, "default video attribute."},
    {13, 8, "ie: VELK NEWFILE 112     - This creates \"NEWFILE.TP\", using video"},
    {14, 35, "attribute #112."},
    {16, 8, "ie: VELK NEWFILE $70     - This creates \"NEWFILE.TP\", using video"},
    {17, 35, "attribute $70 (hex)."},
};

constexpr std::uint8_t CursorColumn = 1;
constexpr std::uint8_t CursorRow = 19;

}  // namespace

void ShowSyntax() {
  // Whatever the second word says, the help is drawn in the default.
  UseDefaultAttribute();
  for (const ScreenText& text : SyntaxScreen) {
    fastwrite(text.Text, text.Row, text.Column, State.TextAttribute);
  }
  movecursor(CursorColumn, CursorRow);
  EndProgram(0);
}
