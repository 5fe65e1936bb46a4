// The run-time error report and the line that tells why. Both go straight to
// their descriptors with no buffering in between, since the process ends
// right after them.
#include "converter/files/run_time_error.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "converter/base/bounded_text.h"
#include "converter/files/output_names.h"
#include "converter/files/standard_error.h"
#include "converter/files/standard_output.h"
#include "posix/unfinished_file.h"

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
    {FailedOperation::ReplaceOutput, "replace", File::Output},
    {FailedOperation::AllocateMemory, "convert", File::Input},
};

// Before the command to type instead of a path.
constexpr std::string_view PathAdvice =
    "velk: velk takes a path as a name, cut to 14 characters, and names the output after it up "
    "to its first dot; ";

// For a name that no cut to 14 characters can keep: a DOS name to rename
// the file to, and the command that renames and converts it, in its folder
// or in a copy here when its folder cannot be written.
std::string TooLongNameAdvice(std::string_view typed, const TypedWords& words) {
  const std::string advice =
      "velk: velk takes DOS names, 8 characters, a dot and 3, and cuts a longer name to 14 "
      "characters; ";
  const std::string dosName = DosNameFor(NameInItsFolder(typed));
  if (dosName.empty() || IsReadAsOtherThanAName(dosName, words)) {
    return advice + "rename the file to such a name";
  }
  const std::optional<WayToFile> way = WayFromHere(typed, dosName, words);
  if (!way) return advice + "rename the file to such a name, as " + ShellWord(dosName);
  const std::string command = way->Steps + VelkCommandFor(dosName, words);
  if (way->Kind == WayKind::CopyHere) {
    return advice + "a copy of the file under such a name is here: " + command;
  }
  if (way->Kind == WayKind::CopiedHere) {
    return advice +
           "copy the file here under such a name, since its folder cannot be written: " + command;
  }
  if (way->Kind == WayKind::InItsFolder) {
    return advice + "rename the file to such a name in its folder: " + command;
  }
  return advice + "rename the file to such a name: " + command;
}

// The options of a command with meant in them: meant, and the one typed
// in the other place, if any; for an option that another may follow
// (--unit) stands first, and a colour option after it.
std::string OptionsWith(const OptionWord& meant, std::string_view typed,
                        std::span<const OptionWord> options) {
  std::string before;
  std::string after;
  (meant.BeforeAnOption ? before : after) = meant.Word;
  while (!typed.empty()) {
    const std::size_t blank = std::min(typed.find(' '), typed.size());
    const OptionWord* option = OptionOf(typed.substr(0, blank), options);
    typed.remove_prefix(std::min(blank + 1, typed.size()));
    if (option == nullptr || !option->BeforeAName) continue;
    std::string& place = option->BeforeAnOption ? before : after;
    if (place.empty()) place = option->Word;
  }
  if (before.empty() || after.empty()) return before + after;
  return before + " " + after;
}

// Where velk reads an option spelt right but typed where a name stands:
// the usage's and the version's alone, --unit first, and a colour option
// first or after --unit.
std::string WhereItIsRead(const OptionWord& option, std::span<const OptionWord> options) {
  if (!option.BeforeAName) return "only as its first word, and ignores the words after it";
  std::string where = "only as its first word";
  if (option.BeforeAnOption) return where;
  for (const OptionWord& other : options) {
    if (other.BeforeAnOption) where.append(", or after ").append(other.Word);
  }
  return where;
}

// For a missing file whose name is an option spelt another way, or spelt
// right where no option stands: the option, and the command with the
// file's name after it, the word after the option or the one joined to it
// by "=", and the attribute after that name, reached from here.
std::string OptionAdvice(std::string_view typed, const FailureNames& names) {
  const TypedWords& words = names.Words;
  const OptionWord* meant = OptionMeant(typed, words.Options);
  if (meant == nullptr) return {};
  const std::size_t equals = typed.find('=');
  std::string advice = "velk: ";
  if (typed == meant->Word) {
    advice.append("velk reads ").append(meant->Word).append(" ");
    advice.append(WhereItIsRead(*meant, words.Options));
  } else if (equals != std::string_view::npos && typed.substr(0, equals) == meant->Word) {
    advice.append("velk reads ").append(meant->Word).append(" only as a word of its own");
  } else {
    advice.append("'").append(typed).append("' is no option of velk; the option is ");
    advice.append(meant->Word);
  }
  if (!meant->BeforeAName) return advice.append(": velk ").append(meant->Word);
  std::string options = OptionsWith(*meant, words.Option, words.Options);
  // The words after it: the name, then the attribute; or after --unit a
  // colour option, then the name.
  std::string_view name = words.Attribute;
  std::string_view attribute = names.WordAfterAttribute;
  const OptionWord* next = OptionOf(name, words.Options);
  if (equals != std::string_view::npos) {
    name = typed.substr(equals + 1);
    attribute = words.Attribute;
  } else if (meant->BeforeAnOption && next != nullptr && next->BeforeAName &&
             !next->BeforeAnOption) {
    options = OptionsWith(*next, options, words.Options);
    name = attribute;
  }
  // A colour screen takes no attribute: its colours come from the file.
  if (!meant->BeforeAnOption || options != meant->Word) attribute = {};
  if (name.empty()) return advice.append(": velk ").append(options);
  const std::string command = CommandFromHere(name, {options, attribute, words.Options});
  if (command.empty()) return advice;
  return advice.append(": ").append(command);
}

constexpr std::string_view SameFileReason =
    "input and output are the same file, and velk never overwrites its input";

// The command line is at most 127 characters, so no typed name is longer.
FileNameText FailureFileName;
FileNameText FailureOutputName;
BoundedText<127> TypedFileName;
BoundedText<127> TypedOptionWord;
BoundedText<127> TypedWordAfterFileName;
BoundedText<127> TypedWordAfterAttribute;
std::span<const OptionWord> TypedOptions;

// Memory held back for the report of running out of it: the report and its
// line take a few small strings, which a heap that is used up could not
// give. Never touched, so it costs address space only.
constexpr std::size_t ReportReserveSize = 64 * 1024;
char* ReportReserve = nullptr;

// The new handler: operator new calls it instead of throwing.
void EndOutOfMemory() {
  constexpr std::uint16_t HeapOverflow = 203;
  if (ReportReserve == nullptr) {
    // Out of memory again while reporting it, or before anything was held
    // back: the report alone, from no heap.
    const auto report = RunTimeErrorReportText(HeapOverflow, FailedOperation::AllocateMemory);
    WriteStandardOutput({report.data(), report.size()});
    std::_Exit(HeapOverflow);
  }
  delete[] ReportReserve;
  ReportReserve = nullptr;
  RunTimeError(HeapOverflow, FailedOperation::AllocateMemory, ENOMEM);
}

// The handler is in place before any other object of the program is made,
// so that a heap too small for velk's own start is reported as any other
// lack of memory, not as the runtime's abort.
struct NewHandlerInstaller {
  NewHandlerInstaller() { std::set_new_handler(EndOutOfMemory); }
};
__attribute__((init_priority(101))) const NewHandlerInstaller InstalledFirst;

}  // namespace

void ReportRunningOutOfMemory() {
  // Handler or not, a heap too small for the reserve itself is the same
  // failure, reported alone.
  std::set_new_handler(EndOutOfMemory);
  if (ReportReserve == nullptr) ReportReserve = new char[ReportReserveSize];
}

std::array<char, RunTimeErrorReportLength> RunTimeErrorReportText(std::uint16_t code,
                                                                  FailedOperation place) {
  constexpr char HexDigits[] = "0123456789ABCDEF";
  std::array<char, RunTimeErrorReportLength> report{};
  std::size_t at = 0;
  const auto append = [&](std::string_view text) {
    for (const char character : text) report[at++] = character;
  };
  append("Runtime error ");
  // Codes stay below 256, so three digits always hold them.
  for (const int divisor : {100, 10, 1})
    report[at++] = static_cast<char>('0' + code / divisor % 10);
  append(" at 0000:");
  const auto value = static_cast<std::uint16_t>(place);
  for (int shift = 12; shift >= 0; shift -= 4) report[at++] = HexDigits[(value >> shift) & 0xF];
  append(".\r\n");
  return report;
}

std::string RunTimeErrorReport(std::uint16_t code, FailedOperation place) {
  const std::array<char, RunTimeErrorReportLength> report = RunTimeErrorReportText(code, place);
  return {report.data(), report.size()};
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
  constexpr std::uint16_t PathNotFound = 3;
  const bool atAnOpen =
      place == FailedOperation::OpenInput || place == FailedOperation::CreateOutput;
  if (!atAnOpen) return {};
  const bool missing = place == FailedOperation::OpenInput && code == FileNotFound;
  // "--ansi=sub/MENU.ANS" names a folder "--ansi=sub" that is not there.
  const bool missingOnItsPath =
      missing || (place == FailedOperation::OpenInput && code == PathNotFound);
  const std::string_view typed = names.TypedFileName.empty() ? names.FileName : names.TypedFileName;
  // Before the name's length: "--ansi=MENU.ANS" is an option, not a name.
  if (missingOnItsPath) {
    const std::string optionAdvice = OptionAdvice(typed, names);
    if (!optionAdvice.empty()) return optionAdvice;
  }
  if (place == FailedOperation::OpenInput &&
      NameInItsFolder(typed).size() > FileNameText::capacity())
    return TooLongNameAdvice(typed, names.Words);
  const std::string folderAdvice = RunInFolderAdvice(typed, names.Words);
  if (!folderAdvice.empty()) return std::string(PathAdvice) + folderAdvice;
  if (!missing) return {};
  // A DOS program's switch for its help, which velk reads as a file.
  if (typed == "/?") {
    return "velk: '/?' is a file name to velk, not an option; the syntax screen is: velk '?'";
  }
  if (typed.starts_with('-')) {
    return "velk: '" + std::string(typed) + "' is no option of velk; the usage names those it " +
           "has: velk --help";
  }
  const std::string other = NameInOtherCase("", typed);
  const std::string command = other.empty() ? "" : CommandFromHere(other, names.Words);
  if (command.empty()) return {};
  return "velk: the folder holds " + ShellWord(other) + ", the name in another case: " + command;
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

void NoteWordsAfterFileName(std::string_view word, std::string_view nextWord) {
  TypedWordAfterFileName = word;
  TypedWordAfterAttribute = nextWord;
}

void NoteOptionWords(std::span<const OptionWord> options) {
  TypedOptions = options;
}

void RunTimeError(std::uint16_t code, FailedOperation place, int errorNumber) {
  // A failed run leaves the output as it found it: the new program beside
  // it, or the output the run created, goes first.
  RemoveUnfinishedFile();
  // Neither a report nor a line that cannot be written changes anything:
  // the exit status still carries the code.
  WriteStandardOutput(RunTimeErrorReport(code, place));
  const FailureNames names{FailureFileName,
                           FailureOutputName,
                           TypedFileName,
                           {TypedOptionWord.view(), TypedWordAfterFileName.view(), TypedOptions},
                           TypedWordAfterAttribute.view()};
  WriteStandardErrorLine(FailureLine(place, errorNumber, names));
  const std::string advice = FailureAdvice(code, place, names);
  if (!advice.empty()) WriteStandardErrorLine(advice);
  // exit rather than _exit, so whatever restores the terminal at exit runs.
  std::exit(code);
}
