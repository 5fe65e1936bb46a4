// The run-time error report: its exact text, and that the run ends with the
// code whether or not standard output can take the report.
#include "converter/run_time_error.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Place's numeric value is what the report prints after "0000:", so OpenInput must come out as
// 0110.
struct ReportCase {
  std::uint16_t Code;
  FailedOperation Place;
  const char* Report;
};

// The last row casts a value in because the named places here print only decimal digits: 0xBEEF
// shows the letters in upper case, and code 0 shows the padding to 000.
constexpr ReportCase ReportCases[] = {
    {2, FailedOperation::OpenInput, "Runtime error 002 at 0000:0110.\r\n"},
    {5, FailedOperation::RefuseSameFile, "Runtime error 005 at 0000:0120.\r\n"},
    {3, FailedOperation::CreateOutput, "Runtime error 003 at 0000:0130.\r\n"},
    {161, FailedOperation::ReadLine, "Runtime error 161 at 0000:0210.\r\n"},
    {162, FailedOperation::EndOfInputTest, "Runtime error 162 at 0000:0220.\r\n"},
    {101, FailedOperation::WriteOutput, "Runtime error 101 at 0000:0310.\r\n"},
    {4, FailedOperation::CloseInput, "Runtime error 004 at 0000:0410.\r\n"},
    {160, FailedOperation::CloseOutput, "Runtime error 160 at 0000:0420.\r\n"},
    {0, static_cast<FailedOperation>(0xBEEF), "Runtime error 000 at 0000:BEEF.\r\n"},
};

TEST(RunTimeError, ReportHasThreeDigitsAndFourUpperCaseHexDigits) {
  for (const ReportCase& row : ReportCases) {
    SCOPED_TRACE(row.Report);
    EXPECT_EQ(RunTimeErrorReport(row.Code, row.Place), row.Report);
  }
}

TEST(RunTimeErrorDeathTest, ReportGoesToStandardOutputAndTheCodeIsTheExitStatus) {
  char path[] = "/tmp/velk-report-XXXXXX";
  // mkstemp fills in the X's in place, so path must be a writable array; it then names the file to
  // read back.
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  // The statement runs in a child process, so dup2 leaves the test's own standard output alone.
  // The empty pattern accepts whatever goes to standard error.
  EXPECT_EXIT(
      {
        dup2(file, STDOUT_FILENO);
        RunTimeError(150, FailedOperation::WriteOutput);
      },
      ::testing::ExitedWithCode(150), "");
  // Opening by name starts at the first byte, whereas file shares its offset with the child's
  // writes. Binary mode keeps the carriage return.
  std::ifstream written(path, std::ios::binary);
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(), "Runtime error 150 at 0000:0310.\r\n");
  close(file);
  std::remove(path);
}

TEST(RunTimeErrorDeathTest, ClosedStandardOutputStillEndsWithTheCode) {
  EXPECT_EXIT(
      {
        close(STDOUT_FILENO);
        RunTimeError(2, FailedOperation::OpenInput);
      },
      ::testing::ExitedWithCode(2), "");
}

TEST(RunTimeErrorDeathTest, FullStandardOutputStillEndsWithTheCode) {
  // Writes to /dev/full fail with no space left; where it can't be opened, only the exit status is
  // tested.
  EXPECT_EXIT(
      {
        const int full = open("/dev/full", O_WRONLY);
        if (full >= 0) dup2(full, STDOUT_FILENO);
        RunTimeError(101, FailedOperation::WriteOutput);
      },
      ::testing::ExitedWithCode(101), "");
}

}  // namespace
