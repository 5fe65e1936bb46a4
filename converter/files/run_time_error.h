// The one way a failed file operation ends the run: the run-time error report
// on standard output, a line on standard error that tells why, then the exit
// with the error code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "converter/files/output_names.h"

// Every tested operation, with the place value the report names it by. The
// values are fixed: users quote them, so a value is never reused or moved.
enum class FailedOperation : std::uint16_t {
  OpenInput = 0x0110,       // open FileName for reading; a directory is refused here
  RefuseSameFile = 0x0120,  // OutputName is the input itself, by name or by a link
  CreateOutput = 0x0130,    // create OutputName, or empty the file of that name
  LockOutput = 0x0140,      // lock OutputName against other runs that write it
  ReadLine = 0x0210,        // read input while a line is in progress
  EndOfInputTest = 0x0220,  // read input right after a line end: is there more?
  WriteOutput = 0x0310,     // write generated lines to OutputName
  CloseInput = 0x0410,      // close FileName
  CloseOutput = 0x0420,     // close OutputName, or the new program beside it
  ReplaceOutput = 0x0430,   // put the new program in the old output's place
  AllocateMemory = 0x0510,  // take memory for the conversion: the heap is used up
};

// "Runtime error 002 at 0000:0110." and a line end, for code 2 at the open.
std::string RunTimeErrorReport(std::uint16_t code, FailedOperation place);
// The same report in a buffer of its own, for where the heap is used up.
inline constexpr std::size_t RunTimeErrorReportLength = 33;
std::array<char, RunTimeErrorReportLength> RunTimeErrorReportText(std::uint16_t code,
                                                                  FailedOperation place);

// The files a failure can name, as velk handed them to the system, and the
// name as it was typed when FileName is that name cut to its first 14
// characters (empty when it was not cut).
struct FailureNames {
  std::string_view FileName;
  std::string_view OutputName;
  std::string_view TypedFileName;
  // What the command in the advice keeps: the options typed before the
  // name (--ansi, "--unit --ansi", say), the word after it, where the
  // attribute stands, and the options velk has.
  TypedWords Words;
  // The word after the attribute's, which is the attribute when the name
  // is an option mistyped ("velk -unit MENU.TXT 112").
  std::string_view WordAfterAttribute;
};

// The line for standard error, without its line end, in the form of the
// Unix tools: "velk: cannot open 'NOPE.TXT': No such file or directory".
// errorNumber is the errno that made the code.
std::string FailureLine(FailedOperation place, int errorNumber, const FailureNames& names);

// A second line for standard error after a failure that a newcomer's
// habit brings about, or empty, whose command works as printed: at an
// open, a name too long for velk, or a path where velk wants a name in its
// folder; and for a missing file (code 2), an option velk does not have,
// spelt another way ("-ansi", "--ansi=MENU.ANS") or not at all ("-x", a
// DOS program's "/?"), an option typed where velk reads none ("velk
// --unit --help"), or a name in another case than the file's.
std::string FailureAdvice(std::uint16_t code, FailedOperation place, const FailureNames& names);

// The names RunTimeError's line gives: FileName and OutputName as the
// conversion uses them, and the typed name when FileName is it cut.
void NameFilesForFailures(std::string_view FileName, std::string_view OutputName);
void NoteFileNameCutFrom(std::string_view typedFileName);
// The options typed before the name, and the two words typed after it,
// which the advice after a failure keeps; and the options velk has, which
// its commands must not be taken for.
void NoteOptionBeforeFileName(std::string_view optionWord);
void NoteWordsAfterFileName(std::string_view word, std::string_view nextWord);
void NoteOptionWords(std::span<const OptionWord> options);

// From here on, running out of memory ends the run as a failed file
// operation does: with code 203, the heap's, at AllocateMemory, and with
// the output as the run found it.
void ReportRunningOutOfMemory();

// Writes the report to standard output, then the line that tells why to
// standard error, and exits with the code. A report or line that cannot be
// written changes nothing: the exit status still tells.
[[noreturn]] void RunTimeError(std::uint16_t code, FailedOperation place, int errorNumber);
