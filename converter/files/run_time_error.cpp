// The run-time error report and the line that tells why. Both go straight to
// their descriptors with no buffering in between, since the process ends
// right after them.
#include "converter/files/run_time_error.h"

#include <cstdlib>
#include <cstring>

#include "converter/base/bounded_text.h"
#include "converter/files/output_names.h"
#include "converter/files/standard_error.h"
#include "converter/files/standard_output.h"

namespace {

// What each tested operation did, and to which of the two files.
enum class File { Input, Output };
struct OperationText {
  FailedOperation Place;
  std::string_view Verb;
  File Of;
};

constexpr OperationText Operations[] = {
    {FailedOperation::OpenInput, "open", File::Input},
    {FailedOperation::RefuseSameFile, "create", File::Output},
    {FailedOperation::CreateOutput, "create", File::Output},
    {FailedOperation::LockOutput, "lock", File::Output},
    {FailedOperation::ReadLine, "read", File::Input},
    {FailedOperation::EndOfInputTest, "read", File::Input},
    {FailedOperation::WriteOutput, "write", File::Output},
    {FailedOperation::CloseInput, "close", File::Input},
    {FailedOperation::CloseOutput, "close", File::Output},
};

// Before the command to type instead of a path.
constexpr std::string_view PathAdvice =
    "velk: velk takes a path as a name, cut to 14 characters, and names the output after it up "
    "to its first dot; ";

std::string_view NameInItsFolder(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// For a name that no cut to 14 characters can keep: a DOS name to rename
// the file to, and the command that converts it then.
std::string TooLongNameAdvice(std::string_view typed, std::string_view optionWord) {
  std::string advice =
      "velk: velk takes DOS names, 8 characters, a dot and 3, and cuts a longer name to 14 "
      "characters; rename the file to such a name";
  const std::string dosName = DosNameFor(NameInItsFolder(typed));
  if (dosName.empty() || IsReadAsOtherThanAName(dosName, optionWord)) return advice;
  const std::string_view folder = typed.substr(0, typed.size() - NameInItsFolder(typed).size());
  const std::string renamed = std::string(folder) + dosName;
  advice.append(", as ").append(ShellWord(renamed)).append(", and ");
  const std::string folderAdvice = RunInFolderAdvice(renamed, optionWord);
  if (!folderAdvice.empty()) return advice.append(folderAdvice);
  return advice.append("run ").append(VelkCommandFor(dosName, optionWord));
}

constexpr std::string_view SameFileReason =
    "input and output are the same file, and velk never overwrites its input";

// The command line is at most 127 characters, so no typed name is longer.
FileNameText FailureFileName;
FileNameText FailureOutputName;
BoundedText<127> TypedFileName;
BoundedText<127> TypedOptionWord;

}  // namespace

std::string RunTimeErrorReport(std::uint16_t code, FailedOperation place) {
  constexpr char HexDigits[] = "0123456789ABCDEF";
  std::string report = "Runtime error ";
  // Codes stay below 256, so three digits always hold them.
  report.push_back(static_cast<char>('0' + code / 100 % 10));
  report.push_back(static_cast<char>('0' + code / 10 % 10));
  report.push_back(static_cast<char>('0' + code % 10));
  report.append(" at 0000:");
  const auto value = static_cast<std::uint16_t>(place);
  for (int shift = 12; shift >= 0; shift -= 4) report.push_back(HexDigits[(value >> shift) & 0xF]);
  report.append(".\r\n");
  return report;
}

std::string FailureLine(FailedOperation place, int errorNumber, const FailureNames& names) {
  std::string_view verb = "use";
  File file = File::Input;
  for (const OperationText& operation : Operations) {
    if (operation.Place == place) {
      verb = operation.Verb;
      file = operation.Of;
    }
  }
  std::string line = "velk: cannot ";
  line.append(verb).append(" '");
  line.append(file == File::Input ? names.FileName : names.OutputName).append("'");
  if (file == File::Input && !names.TypedFileName.empty()) {
    line.append(" (the name '").append(names.TypedFileName).append("' cut to 14 characters)");
  }
  line.append(": ");
  if (place == FailedOperation::RefuseSameFile) {
    line.append(SameFileReason);
  } else {
    line.append(std::strerror(errorNumber));
  }
  return line;
}

std::string FailureAdvice(std::uint16_t code, FailedOperation place, const FailureNames& names) {
  constexpr std::uint16_t FileNotFound = 2;
  const bool atAnOpen =
      place == FailedOperation::OpenInput || place == FailedOperation::CreateOutput;
  if (!atAnOpen) return {};
  const std::string_view typed = names.TypedFileName.empty() ? names.FileName : names.TypedFileName;
  if (place == FailedOperation::OpenInput &&
      NameInItsFolder(typed).size() > FileNameText::capacity())
    return TooLongNameAdvice(typed, names.OptionWord);
  const std::string folderAdvice = RunInFolderAdvice(typed, names.OptionWord);
  if (!folderAdvice.empty()) return std::string(PathAdvice) + folderAdvice;
  if (place == FailedOperation::OpenInput && code == FileNotFound) {
    // A DOS program's switch for its help, which velk reads as a file.
    if (typed == "/?") {
      return "velk: '/?' is no option of velk; velk '?' shows the syntax screen, and velk --help "
             "the usage";
    }
    if (typed.starts_with('-')) {
      return "velk: '" + std::string(typed) + "' is no option of velk; try velk --help";
    }
  }
  return {};
}

void NameFilesForFailures(std::string_view FileName, std::string_view OutputName) {
  FailureFileName = FileName;
  FailureOutputName = OutputName;
}

void NoteFileNameCutFrom(std::string_view typedFileName) {
  TypedFileName = typedFileName;
}

void NoteOptionBeforeFileName(std::string_view optionWord) {
  TypedOptionWord = optionWord;
}

void RunTimeError(std::uint16_t code, FailedOperation place, int errorNumber) {
  // Neither a report nor a line that cannot be written changes anything:
  // the exit status still carries the code.
  WriteStandardOutput(RunTimeErrorReport(code, place));
  const FailureNames names{FailureFileName, FailureOutputName, TypedFileName, TypedOptionWord};
  WriteStandardErrorLine(FailureLine(place, errorNumber, names));
  const std::string advice = FailureAdvice(code, place, names);
  if (!advice.empty()) WriteStandardErrorLine(advice);
  // exit rather than _exit, so whatever restores the terminal at exit runs.
  std::exit(code);
}
