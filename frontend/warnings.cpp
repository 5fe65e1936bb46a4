// The warnings' texts, one per reason, each naming the file first as Unix
// tools do and saying what to do about it.
#include "frontend/warnings.h"

#include <cctype>

#include "console/console.h"
#include "converter/colour/canvas.h"
#include "converter/files/output_names.h"
#include "converter/files/standard_error.h"
#include "converter/unit/drawn_screen.h"
#include "converter/unit/screen_fields.h"
#include "frontend/command_words.h"
#include "frontend/screen_option.h"

namespace {

struct NameWarningText {
  ProgramNameFault Fault;
  std::string_view Reason;  // follows the quoted name, or stands alone for Empty
};

constexpr std::string_view RenameAdvice = "; rename the file (see DESCRIPTION in velk(1))";

// What a name or a file that will not compile is the name of.
std::string_view Product(OutputKind output) {
  return output == OutputKind::Unit ? "unit" : "program";
}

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

// Makes every line end CR LF in place, leaving those that do as they are.
constexpr std::string_view LineEndMending = "sed -i 's/\\r*$/\\r/' ";

// The end of a warning that the file is of the format: the command that
// reads it so, with the format's option, after --unit for a unit, and no
// attribute; or the options alone when no command reaches the file from
// here.
std::string ReadItWith(std::string_view FileName, const ColourFormat& format,
                       const TypedWords& words, OutputKind output, std::string_view what) {
  const std::string options = OptionWordsFor(output, &format);
  const std::string command = CommandFromHere(FileName, {options, "", words.Options});
  std::string text = "; ";
  if (command.empty()) return text.append(options).append(" reads ").append(what);
  return text.append("this reads ").append(what).append(": ").append(command);
}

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

// What marks the file as the sign's format: its SAUCE record, or the
// format's own sign in the text.
std::string WhatSaysItIs(ColourScreenSign sign) {
  if (sign.FromSauce) return "ends in a SAUCE record of " + std::string(sign.Format->WarningName);
  return std::string(sign.Format->SignWords);
}

// A blink bit makes no text visible against the same background.
bool TextHasItsBackgroundsColour(std::uint8_t attribute) {
  return (attribute & 0x0F) == ((attribute >> 4) & 0x07);
}

// A colour screen's parts that the program leaves out.
std::string CutWidthWarning(std::string_view FileName, std::uint32_t width, bool inHeader) {
  std::string text = "velk: ";
  text.append(FileName).append(inHeader ? ": its header" : ": its SAUCE record");
  text.append(" makes the art ").append(std::to_string(width));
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

std::string OtherKindOfRecordWarning(std::string_view FileName, const ColourFormat& format,
                                     const InputFindings& findings) {
  std::string text = "velk: ";
  text.append(FileName).append(": its SAUCE record describes another kind of file than ");
  text.append(format.WarningName).append(" (data type ");
  text.append(std::to_string(findings.RecordDataType)).append(", file type ");
  text.append(std::to_string(findings.RecordFileType));
  text.append("), so the program draws the art ").append(std::to_string(Canvas::Columns));
  text.append(" columns wide and without iCE colours, as if the file had no record");
  return text;
}

// Once the art is past the last row, velk reads no further, so the rows
// past it are counted only when the file ended in the same read.
std::string DroppedRowsWarning(std::string_view FileName, std::uint64_t rows, bool readNoFurther) {
  std::string text = "velk: ";
  text.append(FileName).append(": the art goes on ");
  if (readNoFurther) {
    text.append("past row ").append(std::to_string(Canvas::HeightLimit));
    return text.append(
        ", the last of a colour screen; velk read no further, and the program leaves out all "
        "past it");
  }
  text.append("for ").append(std::to_string(rows));
  text.append(rows == 1 ? " row" : " rows").append(" past row ");
  text.append(std::to_string(Canvas::HeightLimit));
  text.append(", the last of a colour screen; the program leaves ");
  text.append(rows == 1 ? "it" : "them").append(" out");
  return text;
}

std::string NoHeaderWarning(std::string_view FileName, const ColourFormat& format) {
  std::string text = "velk: ";
  text.append(FileName).append(": does not begin with the header of ").append(format.WarningName);
  return text.append(", so the program draws nothing; is it another kind of screen?");
}

std::string EndsBeforeItsCellsWarning(std::string_view FileName) {
  std::string text = "velk: ";
  return text.append(FileName).append(
      ": the file ends inside the palette or font its header announces, before any cell, so the "
      "program draws nothing");
}

std::string NoCellsWarning(std::string_view FileName) {
  std::string text = "velk: ";
  return text.append(FileName).append(
      ": the file ends where its cells would begin, so the program draws nothing");
}

std::string EndsInsideARunWarning(std::string_view FileName, std::uint32_t cellsLeft) {
  std::string text = "velk: ";
  text.append(FileName).append(": the file ends inside a run of cells; the program leaves out ");
  return text.append(cellsLeft == 1 ? "the cell" : "the " + std::to_string(cellsLeft) + " cells")
      .append(" the run had left");
}

// Colours that only a terminal with 24-bit colour shows: the file's own
// sixteen, or colours beyond the sixteen.
std::string TwentyFourBitWarning(std::string_view FileName, bool ownPalette) {
  std::string text = "velk: ";
  text.append(FileName).append(ownPalette ? ": the file brings its own sixteen colours"
                                          : ": the art draws in colours beyond the sixteen");
  text.append(", which need a terminal with 24-bit colour (COLORTERM=truecolor); on this one the ");
  return text.append(ownPalette ? "program shows the terminal's own colours"
                                : "program shows the nearest of the terminal's sixteen");
}

std::string EndsInsideACodeWarning(std::string_view FileName) {
  std::string text = "velk: ";
  return text.append(FileName).append(
      ": the art ends inside one of its codes (a run of cells, a colour), which the program leaves "
      "out; was the file cut short?");
}

std::string OwnFontWarning(std::string_view FileName, bool ownFont, bool secondFont) {
  std::string text = "velk: ";
  text.append(FileName).append(ownFont ? ": the file brings a font of its own, which no terminal "
                                         "shows; the program draws code page 437's glyphs"
                                       : ": the program draws code page 437's glyphs");
  if (secondFont) {
    text.append(ownFont ? ", and" : ", but")
        .append(
            " the file has 512 characters, where attribute bit 3 picks the second font: there too "
            "the program draws the glyph of the byte");
  }
  return text;
}

std::string CodesLeftAsTextWarning(std::string_view FileName, const ColourFormat& format) {
  std::string text = "velk: ";
  text.append(FileName).append(": holds ").append(format.UnreadCodes);
  return text.append("; the program shows them as text");
}

std::string CodesSkippedWarning(std::string_view FileName, const ColourFormat& format) {
  std::string text = "velk: ";
  text.append(FileName).append(": holds ").append(format.UnreadCodes);
  return text.append("; the program skips them");
}

}  // namespace

std::string ProgramNameWarning(std::string_view FileName, std::string_view BaseName,
                               ProgramNameFault fault, const TypedWords& words, OutputKind output) {
  for (const NameWarningText& warning : NameWarnings) {
    if (warning.Fault != fault) continue;
    std::string text = "velk: ";
    text.append(FileName).append(": ");
    if (fault != ProgramNameFault::Empty) text.append("'").append(BaseName).append("' ");
    text.append(warning.Reason);
    text.append(", so the ").append(Product(output)).append(" will not compile");
    // A path is what made the name: renaming the file would not help.
    const std::string folderAdvice = RunInFolderAdvice(FileName, words);
    if (folderAdvice.empty()) return text.append(RenameAdvice);
    return text.append("; ").append(folderAdvice);
  }
  return {};
}

std::string LoneLineFeedWarning(std::string_view FileName, const TypedWords& words,
                                const InputFindings& findings, OutputKind output) {
  std::string text = "velk: ";
  text.append(FileName).append(": line ").append(std::to_string(findings.LoneLineFeedLine));
  text.append(" holds a line feed without a carriage return before it; ");
  text.append(output == OutputKind::Unit
                  ? "the unit draws it as a character, and the rest of the line on the same row"
                  : "Pascal does not accept a line break inside a string, so the program will "
                    "not compile");
  text.append(". DOS screen files end their lines with CR LF (see INPUT FORMAT in velk(1)).");
  if (findings.ColourSign.Format != nullptr) {
    return text.append(
        " Read as the colour screen it is, as the warning before says, it needs "
        "no mending.");
  }
  if (findings.LooksLikeUtf8) {
    return text.append(" The command of the UTF-8 warning below mends its line ends too.");
  }
  const std::optional<WayToFile> way = WayFromHere(FileName, "", words);
  if (!way) return text;
  const std::string_view name = NameInItsFolder(FileName);
  text.append(" This mends the file and converts it again: ").append(way->Steps);
  text.append(LineEndMending).append(PathWord(name));
  return text.append(" && ").append(VelkCommandFor(name, words));
}

std::string TooLargeToCompileWarning(std::string_view FileName) {
  std::string text = "velk: ";
  return text.append(FileName).append(
      ": the program draws more different lines than fpc compiles in one program (some 65,400), "
      "so it will not compile; convert the file in parts of fewer lines");
}

void WarnOfWhatWillNotCompile(std::string_view FileName, std::string_view BaseName,
                              const TypedWords& words, OutputKind output,
                              const InputFindings& findings) {
  const std::string nameWarning =
      ProgramNameWarning(FileName, BaseName, CheckProgramName(BaseName), words, output);
  if (!nameWarning.empty()) WriteStandardErrorLine(nameWarning);
  if (findings.LoneLineFeedLine != 0)
    WriteStandardErrorLine(LoneLineFeedWarning(FileName, words, findings, output));
  if (findings.TooLargeToCompile) WriteStandardErrorLine(TooLargeToCompileWarning(FileName));
}

void WarnOfTheUnitsFields(std::string_view FileName, const InputFindings& findings) {
  if (findings.DroppedScreens != 0) {
    std::string text = "velk: ";
    text.append(FileName).append(": the file goes on for ");
    text.append(std::to_string(findings.DroppedScreens));
    text.append(findings.DroppedScreens == 1 ? " screen" : " screens").append(" past screen ");
    text.append(std::to_string(UnitScreenLimit))
        .append(", the last a unit holds; the unit leaves ");
    WriteStandardErrorLine(text.append(findings.DroppedScreens == 1 ? "it out" : "them out"));
  }
  if (findings.FirstCutField) {
    const ScreenField& field = *findings.FirstCutField;
    std::string text = "velk: ";
    text.append(FileName).append(": the field ").append(field.Placeholder);
    text.append(" (screen ").append(std::to_string(field.Screen));
    text.append(", row ").append(std::to_string(field.Row));
    text.append(", column ").append(std::to_string(field.Column)).append(") ");
    text.append(field.AskedWidth > field.Width && field.Placeholder.back() == '@'
                    ? "is " + std::to_string(field.AskedWidth) + " cells wide, past"
                    : "is cut by");
    text.append(" the screen's right edge; the unit's field is the ");
    text.append(std::to_string(field.Width)).append(field.Width == 1 ? " cell" : " cells");
    text.append(" that show");
    if (findings.CutFields > 1) {
      text.append(", and ").append(std::to_string(findings.CutFields - 1));
      text.append(findings.CutFields == 2 ? " more field is" : " more fields are")
          .append(" cut so");
    }
    WriteStandardErrorLine(text);
  }
  if (findings.UnmadeFields != 0) {
    std::string text = "velk: ";
    text.append(FileName).append(": the unit makes fields of the first ");
    text.append(std::to_string(UnitFieldLimit));
    text.append(" placeholders, the most fpc compiles in one unit; the ");
    text.append(std::to_string(findings.UnmadeFields)).append(" after them are drawn as text");
    WriteStandardErrorLine(text);
  }
}

std::string SameColourWarning(std::string_view FileName, std::uint8_t TextAttribute,
                              const TypedWords& words) {
  if (!TextHasItsBackgroundsColour(TextAttribute)) return {};
  std::string text = "velk: ";
  text.append(FileName).append(": attribute ").append(std::to_string(TextAttribute));
  text.append(" draws the text in the colour of its background, so the program shows none of it");
  // An unquoted $70 reaches velk as 0: the shell takes $7 for a variable.
  if (words.Attribute.find('$') == std::string_view::npos) {
    text.append("; the shell turns an unquoted $70 into 0, so quote an attribute in hexadecimal");
    const std::string command = CommandFromHere(FileName, {words.Option, "$70", words.Options});
    if (!command.empty()) text.append(": ").append(command);
  }
  return text;
}

std::string AttributeRangeWarning(std::string_view FileName, std::uint8_t TextAttribute,
                                  std::string_view attributeWord) {
  constexpr std::int32_t LargestAttribute = 255;
  std::int32_t number = 0;
  if (!ReadAttributeNumber(attributeWord, number) || (number >= 0 && number <= LargestAttribute))
    return {};
  std::string text = "velk: ";
  text.append(FileName).append(": ").append(ShellWord(attributeWord));
  // "$FFFFFFFF" reads as -1, but it is written past 255.
  text.append(attributeWord.starts_with('-') ? " is below 0" : " is past 255");
  text.append(", and only an attribute's low 8 bits count, so the program uses attribute ");
  return text.append(std::to_string(TextAttribute));
}

std::string Utf8Warning(std::string_view FileName, const ColourFormat* source) {
  const Utf8Recipe& recipe = source == nullptr ? TextScreenRecipe : AnsiArtRecipe;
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

std::string ColourScreenWarning(std::string_view FileName, ColourScreenSign sign,
                                const TypedWords& words, OutputKind output) {
  if (sign.Format == nullptr) return {};
  std::string text = "velk: ";
  text.append(FileName).append(": ").append(WhatSaysItIs(sign));
  text.append(", and was converted as a text screen");
  return text.append(ReadItWith(FileName, *sign.Format, words, output, "its colours"));
}

std::string OtherFormatWarning(std::string_view FileName, const ColourFormat& source,
                               const InputFindings& findings, const TypedWords& words,
                               OutputKind output) {
  const ColourScreenSign sign = findings.ColourSign;
  if (sign.Format == nullptr) return {};
  std::string text = "velk: ";
  text.append(FileName).append(": ").append(WhatSaysItIs(sign)).append(", so it is ");
  text.append(sign.Format->WarningName).append(", not ").append(source.WarningName);
  text.append(", and the ").append(Product(output));
  if (findings.NoHeader) {
    text.append(" draws nothing");
  } else {
    text.append(" shows its bytes as ").append(source.WarningName);
    text.append(", not its picture");
  }
  return text.append(ReadItWith(FileName, *sign.Format, words, output, "it"));
}

void WarnOfTheFilesKind(std::string_view FileName, const ColourFormat* source, OutputKind output,
                        const TypedWords& words, const InputFindings& findings) {
  const std::string warning =
      source == nullptr ? ColourScreenWarning(FileName, findings.ColourSign, words, output)
                        : OtherFormatWarning(FileName, *source, findings, words, output);
  if (!warning.empty()) WriteStandardErrorLine(warning);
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

void WarnOfWhatWillShowOtherwise(std::string_view FileName, const ColourFormat* source,
                                 std::uint8_t TextAttribute, bool defaultUsed,
                                 const TypedWords& words, const InputFindings& findings) {
  const std::string unread =
      UnreadAttributeWarning(FileName, TextAttribute, defaultUsed, words.Attribute);
  if (!unread.empty()) WriteStandardErrorLine(unread);
  if (!defaultUsed) {
    const std::string range = AttributeRangeWarning(FileName, TextAttribute, words.Attribute);
    if (!range.empty()) WriteStandardErrorLine(range);
    const std::string sameColour = SameColourWarning(FileName, TextAttribute, words);
    if (!sameColour.empty()) WriteStandardErrorLine(sameColour);
  }
  if (findings.LooksLikeUtf8) WriteStandardErrorLine(Utf8Warning(FileName, source));
}

void WarnOfWhatWasNotDrawn(std::string_view FileName, const ColourFormat& format,
                           const InputFindings& findings) {
  // A file of another format: its warning has said what the program draws.
  const ColourScreenSign otherFormat = findings.ColourSign;
  if (findings.NoHeader && otherFormat.Format == nullptr)
    WriteStandardErrorLine(NoHeaderWarning(FileName, format));
  if (findings.EndsBeforeItsCells) WriteStandardErrorLine(EndsBeforeItsCellsWarning(FileName));
  if (findings.EndsInsideACode) WriteStandardErrorLine(EndsInsideACodeWarning(FileName));
  if (findings.NoCells) WriteStandardErrorLine(NoCellsWarning(FileName));
  if (findings.EndsInsideARun) {
    WriteStandardErrorLine(EndsInsideARunWarning(FileName, findings.RunCellsLeft));
  }
  if (findings.OtherKindOfRecord && !otherFormat.FromSauce)
    WriteStandardErrorLine(OtherKindOfRecordWarning(FileName, format, findings));
  if (findings.CutWidth != 0) {
    WriteStandardErrorLine(CutWidthWarning(FileName, findings.CutWidth, findings.WidthInHeader));
  }
  if (findings.IncompleteLastRow) {
    WriteStandardErrorLine(
        IncompleteLastRowWarning(FileName, findings.LastRowCells, findings.CharacterAlone));
  }
  if (findings.DroppedRows != 0) {
    WriteStandardErrorLine(
        DroppedRowsWarning(FileName, findings.DroppedRows, findings.StoppedPastTheRowLimit));
  }
  // A monochrome display shows no colours at all, the file's or others.
  if (!DisplayShowsDirectColor() && !DisplayIsMonochrome()) {
    if (findings.OwnPalette) WriteStandardErrorLine(TwentyFourBitWarning(FileName, true));
    if (findings.OwnColours) WriteStandardErrorLine(TwentyFourBitWarning(FileName, false));
  }
  if (findings.OwnFont || findings.SecondFont) {
    WriteStandardErrorLine(OwnFontWarning(FileName, findings.OwnFont, findings.SecondFont));
  }
  if (findings.CodesLeftAsText) WriteStandardErrorLine(CodesLeftAsTextWarning(FileName, format));
  if (findings.CodesSkipped) WriteStandardErrorLine(CodesSkippedWarning(FileName, format));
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

std::string CutFileNameWarning(std::string_view typedName, std::string_view FileName) {
  if (typedName.size() <= FileNameText::capacity()) return {};
  std::string text = "velk: ";
  text.append(typedName).append(": velk takes a name of at most ");
  text.append(std::to_string(FileNameText::capacity()));
  text.append(" characters and cuts a longer one, so it converted ").append(FileName);
  return text.append("; rename the file to a DOS name, 8 characters, a dot and 3");
}

void WarnOfTheOutputsName(std::string_view typedName, std::string_view FileName,
                          std::string_view OutputName) {
  const std::string cutFileName = CutFileNameWarning(typedName, FileName);
  if (!cutFileName.empty()) WriteStandardErrorLine(cutFileName);
  const std::string cutName = CutBaseNameWarning(FileName, OutputName);
  if (!cutName.empty()) WriteStandardErrorLine(cutName);
}
