// The warnings' texts, one per reason, each naming the file first as Unix
// tools do and saying what to do about it.
#include "frontend/warnings.h"

#include "converter/canvas.h"
#include "converter/standard_error.h"

namespace {

struct NameWarningText {
  ProgramNameFault Fault;
  std::string_view Reason;  // follows the quoted name, or stands alone for Empty
};

constexpr std::string_view RenameAdvice =
    ", so the program will not compile; rename the file (see velk(1))";

constexpr NameWarningText NameWarnings[] = {
    {ProgramNameFault::Empty, "the name before the first dot is empty"},
    {ProgramNameFault::NotAnIdentifier, "is not a Pascal identifier"},
    {ProgramNameFault::LeadingDigit, "begins with a digit, which no Pascal identifier does"},
    {ProgramNameFault::ReservedWord, "is a reserved word of Pascal"},
    {ProgramNameFault::ClashesWithAUnit, "is the name of a unit or routine the program uses"},
};

// A colour screen's parts that the program leaves out.
std::string CutWidthWarning(std::string_view FileName, std::uint16_t width) {
  std::string text = "velk: ";
  text.append(FileName).append(": its SAUCE record makes the art ").append(std::to_string(width));
  text.append(" columns wide; the program shows the first ")
      .append(std::to_string(Canvas::Columns));
  text.append(" of each row and leaves the rest out");
  return text;
}

std::string IncompleteLastRowWarning(std::string_view FileName) {
  std::string text = "velk: ";
  text.append(FileName).append(
      ": the file ends inside a row, which a screen dump of whole rows never does; the program "
      "shows the rest of that row blank");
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
                               ProgramNameFault fault) {
  for (const NameWarningText& warning : NameWarnings) {
    if (warning.Fault != fault) continue;
    std::string text = "velk: ";
    text.append(FileName).append(": ");
    if (fault != ProgramNameFault::Empty) text.append("'").append(BaseName).append("' ");
    return text.append(warning.Reason).append(RenameAdvice);
  }
  return {};
}

std::string LoneLineFeedWarning(std::string_view FileName, std::uint64_t line) {
  std::string text = "velk: ";
  text.append(FileName).append(": line ").append(std::to_string(line));
  text.append(
      " holds a line feed without a carriage return before it; Pascal does not accept a line "
      "break inside a string, so the program will not compile. DOS screen files end their "
      "lines with CR LF (see \"The input\" in velk(1)).");
  return text;
}

void WarnOfWhatWillNotCompile(std::string_view FileName, std::string_view BaseName,
                              const InputFindings& findings) {
  const std::string nameWarning =
      ProgramNameWarning(FileName, BaseName, CheckProgramName(BaseName));
  if (!nameWarning.empty()) WriteStandardErrorLine(nameWarning);
  if (findings.LoneLineFeedLine != 0)
    WriteStandardErrorLine(LoneLineFeedWarning(FileName, findings.LoneLineFeedLine));
}

void WarnOfWhatWasNotDrawn(std::string_view FileName, const InputFindings& findings) {
  if (findings.CutWidth != 0) WriteStandardErrorLine(CutWidthWarning(FileName, findings.CutWidth));
  if (findings.IncompleteLastRow) WriteStandardErrorLine(IncompleteLastRowWarning(FileName));
  if (findings.DroppedRows != 0)
    WriteStandardErrorLine(DroppedRowsWarning(FileName, findings.DroppedRows));
}
