// The one way a failed file operation ends the run: the run-time error report
// on standard output, then the exit with the error code.
#pragma once

#include <cstdint>
#include <string>

// Every tested operation, with the place value the report names it by. The
// values are fixed: users quote them, so a value is never reused or moved.
enum class FailedOperation : std::uint16_t {
  OpenInput = 0x0110,       // open FileName for reading; a directory is refused here
  RefuseSameFile = 0x0120,  // OutputName is the input itself, by name or by a link
  CreateOutput = 0x0130,    // create OutputName, or empty the file of that name
  ReadLine = 0x0210,        // read input while a line is in progress
  EndOfInputTest = 0x0220,  // read input right after a line end: is there more?
  WriteOutput = 0x0310,     // write generated lines to OutputName
  CloseInput = 0x0410,      // close FileName
  CloseOutput = 0x0420,     // close OutputName; the output is complete only then
};

// "Runtime error 002 at 0000:0110." and a line end, for code 2 at the open.
std::string RunTimeErrorReport(std::uint16_t code, FailedOperation place);

// Writes the report to standard output and exits with the code. A report that
// cannot be written changes nothing: the exit status still tells.
[[noreturn]] void RunTimeError(std::uint16_t code, FailedOperation place);
