// The warnings' texts, one per reason, each naming the file first as Unix
// tools do and saying what to do about it.
#include "frontend/warnings.h"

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
                              std::uint64_t loneLineFeedLine) {
  const std::string nameWarning =
      ProgramNameWarning(FileName, BaseName, CheckProgramName(BaseName));
  if (!nameWarning.empty()) WriteStandardErrorLine(nameWarning);
  if (loneLineFeedLine != 0)
    WriteStandardErrorLine(LoneLineFeedWarning(FileName, loneLineFeedLine));
}
