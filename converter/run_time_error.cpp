// The run-time error report. It goes straight to file descriptor 1 with no
// buffering in between, since the process ends right after it.
#include "converter/run_time_error.h"

#include <cstdlib>

#include "converter/standard_output.h"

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

void RunTimeError(std::uint16_t code, FailedOperation place) {
  // A report that cannot be written changes nothing: the exit status still
  // carries the code.
  WriteStandardOutput(RunTimeErrorReport(code, place));
  // exit rather than _exit, so whatever restores the terminal at exit runs.
  std::exit(code);
}
