// The run-time error report: its exact text, the line on standard error that
// tells why, and that the run ends with the code whether or not standard
// output can take the report.
#include "converter/files/run_time_error.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct ReportCase {
  std::uint16_t Code;
  FailedOperation Place;
  const char* Report;
};

constexpr ReportCase ReportCases[] = {
    {2, FailedOperation::OpenInput, "Runtime error 002 at 0000:0110.\r\n"},
    {5, FailedOperation::RefuseSameFile, "Runtime error 005 at 0000:0120.\r\n"},
    {3, FailedOperation::CreateOutput, "Runtime error 003 at 0000:0130.\r\n"},
    {162, FailedOperation::LockOutput, "Runtime error 162 at 0000:0140.\r\n"},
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

// Each operation names its file and the system's reason; the same-file
// refusal and a short write have reasons of their own.
struct LineCase {
  FailedOperation Place;
  int ErrorNumber;
  const char* TypedFileName;
  const char* Line;
};

constexpr LineCase LineCases[] = {
    {FailedOperation::OpenInput, ENOENT, "",
     "velk: cannot open 'MENU.TXT': No such file or directory"},
    {FailedOperation::OpenInput, ENOENT, "MENU.TXT.BACKUP.OLD",
     "velk: cannot open 'MENU.TXT' (the name 'MENU.TXT.BACKUP.OLD' cut to 14 characters): "
     "No such file or directory"},
    {FailedOperation::RefuseSameFile, EACCES, "",
     "velk: cannot create 'MENU.TP': input and output are the same file, and velk never "
     "overwrites its input"},
    {FailedOperation::CreateOutput, EROFS, "",
     "velk: cannot create 'MENU.TP': Read-only file system"},
    // Only the input's name is the typed one.
    {FailedOperation::CreateOutput, EACCES, "MENU.TXT.BACKUP.OLD",
     "velk: cannot create 'MENU.TP': Permission denied"},
    {FailedOperation::LockOutput, ENOLCK, "", "velk: cannot lock 'MENU.TP': No locks available"},
    {FailedOperation::ReadLine, EIO, "", "velk: cannot read 'MENU.TXT': Input/output error"},
    {FailedOperation::EndOfInputTest, EIO, "", "velk: cannot read 'MENU.TXT': Input/output error"},
    {FailedOperation::WriteOutput, ENOSPC, "",
     "velk: cannot write 'MENU.TP': No space left on device"},
    {FailedOperation::CloseInput, EIO, "", "velk: cannot close 'MENU.TXT': Input/output error"},
    {FailedOperation::CloseOutput, EDQUOT, "", "velk: cannot close 'MENU.TP': Disk quota exceeded"},
};

TEST(RunTimeError, LineNamesTheOperationTheFileAndTheReason) {
  for (const LineCase& row : LineCases) {
    SCOPED_TRACE(row.Line);
    EXPECT_EQ(
        FailureLine(row.Place, row.ErrorNumber, {"MENU.TXT", "MENU.TP", row.TypedFileName, {}, {}}),
        row.Line);
  }
}

std::string Contents(const char* path) {
  std::ifstream written(path, std::ios::binary);
  std::stringstream text;
  text << written.rdbuf();
  return text.str();
}

TEST(RunTimeErrorDeathTest,
     ReportGoesToStandardOutputTheReasonToStandardErrorAndTheCodeIsTheExitStatus) {
  char outputPath[] = "/tmp/velk-report-XXXXXX";
  char errorPath[] = "/tmp/velk-reason-XXXXXX";
  const int output = mkstemp(outputPath);
  const int error = mkstemp(errorPath);
  ASSERT_GE(output, 0);
  ASSERT_GE(error, 0);
  EXPECT_EXIT(
      {
        dup2(output, STDOUT_FILENO);
        dup2(error, STDERR_FILENO);
        NameFilesForFailures("DEMO.TXT", "DEMO.TP");
        RunTimeError(150, FailedOperation::WriteOutput, EROFS);
      },
      ::testing::ExitedWithCode(150), "");
  EXPECT_EQ(Contents(outputPath), "Runtime error 150 at 0000:0310.\r\n");
  // A file is no terminal: the line ends as Unix lines do.
  EXPECT_EQ(Contents(errorPath), "velk: cannot write 'DEMO.TP': Read-only file system\n");
  close(output);
  close(error);
  std::remove(outputPath);
  std::remove(errorPath);
}

TEST(RunTimeErrorDeathTest, ClosedStandardOutputStillEndsWithTheCode) {
  EXPECT_EXIT(
      {
        close(STDOUT_FILENO);
        RunTimeError(2, FailedOperation::OpenInput, ENOENT);
      },
      ::testing::ExitedWithCode(2), "");
}

TEST(RunTimeErrorDeathTest, FullStandardOutputStillEndsWithTheCode) {
  EXPECT_EXIT(
      {
        const int full = open("/dev/full", O_WRONLY);
        if (full >= 0) dup2(full, STDOUT_FILENO);
        RunTimeError(101, FailedOperation::WriteOutput, ENOSPC);
      },
      ::testing::ExitedWithCode(101), "");
}

}  // namespace
