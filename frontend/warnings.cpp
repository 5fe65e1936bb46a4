// The warnings' texts, one per reason, each naming the file first as Unix
// tools do and saying what to do about it.
#include "frontend/warnings.h"

#include <cctype>

#include "converter/canvas.h"
#include "converter/output_names.h"
#include "converter/screen_groups.h"
#include "converter/standard_error.h"

namespace {

struct NameWarningText {
  ProgramNameFault Fault;
  std::string_view Reason;  // follows the quoted name, or stands alone for Empty
};

constexpr std::string_view RenameAdvice =
    ", so the program will not compile; rename the file (see DESCRIPTION in velk(1))";

constexpr NameWarningText NameWarnings[] = {
    {ProgramNameFault::Empty, "the name before the first dot is empty"},
    {ProgramNameFault::NotAnIdentifier, "is not a Pascal identifier"},
    {ProgramNameFault::LeadingDigit, "begins with a digit, which no Pascal identifier does"},
    {ProgramNameFault::ReservedWord, "is a reserved word of Pascal"},
    {ProgramNameFault::ClashesWithAUnit, "is the name of a unit or routine the program uses"},
};

// The commands of the manual that turn a UTF-8 file into code page 437,
// from a lower-case name to the upper-case one: a text screen's with its
// LF line ends made CR LF, as its section shows; ANSI art's as it is,
// since its escape sequences are ASCII, which iconv keeps, and a line feed
// alone ends its line as CR LF does.
struct Utf8Recipe {
  std::string_view Section;
  std::string_view Command;
};
constexpr Utf8Recipe TextScreenRecipe = {
    "INPUT FORMAT", "sed 's/\\r*$/\\r/' %from | iconv -f UTF-8 -t CP437 > %to"};
constexpr Utf8Recipe AnsiArtRecipe = {"COLOUR SCREENS", "iconv -f UTF-8 -t CP437 %from > %to"};

// The folder of a path stays as it is; only the name in it changes case.
std::string WithNameInCase(std::string_view path, int (*change)(int)) {
  std::string changed(path);
  const std::size_t slash = changed.rfind('/');
  for (std::size_t at = slash == std::string::npos ? 0 : slash + 1; at < changed.size(); ++at) {
    changed[at] = static_cast<char>(change(static_cast<unsigned char>(changed[at])));
  }
  return changed;
}

std::string PrepareUtf8CommandFor(const Utf8Recipe& recipe, std::string_view from,
                                  std::string_view to) {
  std::string command(recipe.Command);
  command.replace(command.find("%from"), 5, ShellWord(from));
  command.replace(command.find("%to"), 3, ShellWord(to));
  return command;
}

// Which option reads a colour screen, and what says the file is one.
struct ColourScreenText {
  ColourScreenSign Sign;
  std::string_view What;
  std::string_view Option;
};

constexpr ColourScreenText ColourScreens[] = {
    {ColourScreenSign::EscapeSequences, "holds ANSI escape sequences (ESC [)", "--ansi"},
    {ColourScreenSign::AnsiSauce, "ends in a SAUCE record of ANSI art", "--ansi"},
    {ColourScreenSign::BinSauce, "ends in a SAUCE record of a binary screen dump", "--bin"},
};

// A blink bit makes no text visible against the same background.
bool TextHasItsBackgroundsColour(std::uint8_t attribute) {
  return (attribute & 0x0F) == ((attribute >> 4) & 0x07);
}

// A colour screen's parts that the program leaves out.
std::string CutWidthWarning(std::string_view FileName, std::uint16_t width) {
  std::string text = "velk: ";
  text.append(FileName).append(": its SAUCE record makes the art ").append(std::to_string(width));
  text.append(" columns wide; the program shows the first ")
      .append(std::to_string(Canvas::Columns));
  text.append(" of each row and leaves the rest out");
  return text;
}

std::string IncompleteLastRowWarning(std::string_view FileName, std::uint32_t cells,
                                     bool characterAlone) {
  std::string text = "velk: ";
  text.append(FileName).append(
      ": the file ends inside a row, which a screen dump of whole rows never does; the program ");
  if (cells == 0) {
    return text.append(
        "draws nothing of that row: its one byte is a character without its "
        "attribute");
  }
  text.append(cells == 1 ? "shows its first cell"
                         : "shows its first " + std::to_string(cells) + " cells");
  text.append(" and the rest of that row blank");
  if (characterAlone)
    text.append(", and leaves out the last byte, a character without its attribute");
  return text;
}

// The art velk read, as a record of its kind would name it.
std::string_view ArtKindName(ScreenSource source) {
  return source == ScreenSource::Bin ? "a binary screen dump" : "ANSI art";
}

std::string OtherKindOfRecordWarning(std::string_view FileName, ScreenSource source,
                                     const InputFindings& findings) {
  std::string text = "velk: ";
  text.append(FileName).append(": its SAUCE record describes another kind of file than ");
  text.append(ArtKindName(source)).append(" (data type ");
  text.append(std::to_string(findings.RecordDataType)).append(", file type ");
  text.append(std::to_string(findings.RecordFileType));
  text.append("), so the program draws the art ").append(std::to_string(Canvas::Columns));
  text.append(" columns wide and without iCE colours, as if the file had no record");
  return text;
}

std::string DroppedRowsWarning(std::string_view FileName, std::uint64_t rows) {
  std::string text = "velk: ";
  text.append(FileName).append(": the art goes on for ").append(std::to_string(rows));
  text.append(rows == 1 ? " row" : " rows").append(" past row ");
  text.append(std::to_string(Canvas::HeightLimit));
  text.append(", the last of a colour screen; the program leaves ");
  text.append(rows == 1 ? "it" : "them").append(" out");
  return text;
}

}  // namespace

std::string ProgramNameWarning(std::string_view FileName, std::string_view BaseName,
                               ProgramNameFault fault, std::string_view optionWord) {
  for (const NameWarningText& warning : NameWarnings) {
    if (warning.Fault != fault) continue;
    std::string text = "velk: ";
    text.append(FileName).append(": ");
    if (fault != ProgramNameFault::Empty) text.append("'").append(BaseName).append("' ");
    text.append(warning.Reason);
    // A path is what made the name: renaming the file would not help.
    const std::string folderAdvice = RunInFolderAdvice(FileName, optionWord);
    if (folderAdvice.empty()) return text.append(RenameAdvice);
    return text.append(", so the program will not compile; ").append(folderAdvice);
  }
  return {};
}

std::string LoneLineFeedWarning(std::string_view FileName, std::uint64_t line) {
  std::string text = "velk: ";
  text.append(FileName).append(": line ").append(std::to_string(line));
  text.append(
      " holds a line feed without a carriage return before it; Pascal does not accept a line "
      "break inside a string, so the program will not compile. DOS screen files end their "
      "lines with CR LF (see INPUT FORMAT in velk(1)).");
  return text;
}

std::string TooLargeToCompileWarning(std::string_view FileName) {
  std::string text = "velk: ";
  text.append(FileName).append(": the program draws more than ");
  text.append(std::to_string(LargestCompiledCallLines));
  text.append(
      " lines, and fpc will not compile a program that large; convert the file in parts of "
      "fewer lines");
  return text;
}

void WarnOfWhatWillNotCompile(std::string_view FileName, std::string_view BaseName,
                              std::string_view optionWord, const InputFindings& findings) {
  const std::string nameWarning =
      ProgramNameWarning(FileName, BaseName, CheckProgramName(BaseName), optionWord);
  if (!nameWarning.empty()) WriteStandardErrorLine(nameWarning);
  if (findings.LoneLineFeedLine != 0)
    WriteStandardErrorLine(LoneLineFeedWarning(FileName, findings.LoneLineFeedLine));
  if (findings.TooLargeToCompile) WriteStandardErrorLine(TooLargeToCompileWarning(FileName));
}

std::string SameColourWarning(std::string_view FileName, std::uint8_t TextAttribute,
                              std::string_view attributeWord) {
  if (!TextHasItsBackgroundsColour(TextAttribute)) return {};
  std::string text = "velk: ";
  text.append(FileName).append(": attribute ").append(std::to_string(TextAttribute));
  text.append(" draws the text in the colour of its background, so the program shows none of it");
  // An unquoted $70 reaches velk as 0: the shell takes $7 for a variable.
  if (attributeWord.find('$') == std::string_view::npos) {
    text.append("; quote an attribute in hexadecimal, as in velk ").append(ShellWord(FileName));
    text.append(" '$70', since the shell turns an unquoted $70 into 0");
  }
  return text;
}

std::string Utf8Warning(std::string_view FileName, ScreenSource source) {
  const Utf8Recipe& recipe = source == ScreenSource::Text ? TextScreenRecipe : AnsiArtRecipe;
  std::string text = "velk: ";
  text.append(FileName).append(
      ": looks like UTF-8 text (it holds multi-byte sequences), but velk reads each byte as one "
      "character of code page 437, so the program will show other characters; prepare it as ");
  text.append(recipe.Section).append(" in velk(1) shows: ");
  const std::string upper = WithNameInCase(FileName, std::toupper);
  if (upper != FileName) return text.append(PrepareUtf8CommandFor(recipe, FileName, upper));
  // Already the upper-case name: the command may not write the file it
  // reads, so the UTF-8 text keeps its lower-case name.
  const std::string lower = WithNameInCase(FileName, std::tolower);
  if (lower != FileName) {
    text.append("mv ").append(ShellWord(FileName)).append(" ").append(ShellWord(lower));
    return text.append(" && ").append(PrepareUtf8CommandFor(recipe, lower, FileName));
  }
  return text.append(PrepareUtf8CommandFor(recipe, "menu.txt", "MENU.TXT"));
}

std::string ColourScreenWarning(std::string_view FileName, ColourScreenSign sign) {
  for (const ColourScreenText& screen : ColourScreens) {
    if (screen.Sign != sign) continue;
    std::string text = "velk: ";
    text.append(FileName).append(": ").append(screen.What);
    text.append(", and was converted as a text screen; velk ").append(screen.Option);
    return text.append(" ").append(ShellWord(FileName)).append(" would read its colours");
  }
  return {};
}

std::string UnreadAttributeWarning(std::string_view FileName, std::uint8_t TextAttribute,
                                   bool defaultUsed, std::string_view attributeWord) {
  if (!defaultUsed || attributeWord.empty()) return {};
  std::string text = "velk: ";
  text.append(FileName).append(": ").append(ShellWord(attributeWord));
  text.append(
      " is not an attribute velk reads (a decimal number, or $ and hexadecimal digits, as in "
      "112 or '$70'), so the program uses the default attribute ");
  return text.append(std::to_string(TextAttribute));
}

void WarnOfWhatWillShowOtherwise(std::string_view FileName, ScreenSource source,
                                 std::uint8_t TextAttribute, bool defaultUsed,
                                 std::string_view attributeWord, const InputFindings& findings) {
  const std::string unread =
      UnreadAttributeWarning(FileName, TextAttribute, defaultUsed, attributeWord);
  if (!unread.empty()) WriteStandardErrorLine(unread);
  if (!defaultUsed) {
    const std::string sameColour = SameColourWarning(FileName, TextAttribute, attributeWord);
    if (!sameColour.empty()) WriteStandardErrorLine(sameColour);
  }
  if (findings.LooksLikeUtf8) WriteStandardErrorLine(Utf8Warning(FileName, source));
  const std::string colourScreen = ColourScreenWarning(FileName, findings.ColourSign);
  if (!colourScreen.empty()) WriteStandardErrorLine(colourScreen);
}

void WarnOfWhatWasNotDrawn(std::string_view FileName, ScreenSource source,
                           const InputFindings& findings) {
  if (findings.OtherKindOfRecord)
    WriteStandardErrorLine(OtherKindOfRecordWarning(FileName, source, findings));
  if (findings.CutWidth != 0) WriteStandardErrorLine(CutWidthWarning(FileName, findings.CutWidth));
  if (findings.IncompleteLastRow) {
    WriteStandardErrorLine(
        IncompleteLastRowWarning(FileName, findings.LastRowCells, findings.CharacterAlone));
  }
  if (findings.DroppedRows != 0)
    WriteStandardErrorLine(DroppedRowsWarning(FileName, findings.DroppedRows));
}

std::string CutBaseNameWarning(std::string_view FileName, std::string_view OutputName) {
  const std::size_t dot = FileName.find('.');
  const std::size_t nameLength = dot == std::string_view::npos ? FileName.size() : dot;
  if (nameLength <= BaseNameText::capacity()) return {};
  std::string text = "velk: ";
  text.append(FileName).append(": velk names the output after the first ");
  text.append(std::to_string(BaseNameText::capacity()));
  text.append(" characters before the dot, as DOS names go, and wrote ").append(OutputName);
  return text;
}

void WarnOfTheOutputsName(std::string_view FileName, std::string_view OutputName) {
  const std::string cutName = CutBaseNameWarning(FileName, OutputName);
  if (!cutName.empty()) WriteStandardErrorLine(cutName);
}
