// Runs the built velk as a user would, but with no controlling terminal, so
// it runs headless, and looks at what it leaves behind: standard output, the
// exit status and the files of its directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each test lays out files in a fresh temporary directory, runs the program there and compares its
// exit status, its output and the files left behind with literal values. The VelkProgram fixture
// owns the directory and hands it to RunVelk, which starts the child, drains its output and reaps
// it before returning an Outcome. The files can therefore be read as soon as the call is back, and
// input has to be written before it.
struct Outcome {
  // It is also -1 when the pipe cannot be made, so no expected code matches by accident.
  int exitStatus = -1;  // -1 when velk did not exit normally
  std::string standardOutput;
};

// Starts velk in directory with the given words, in a session of its own so
// that /dev/tty cannot be opened, stdin from /dev/null, stdout captured, and
// an environment of its own whose TERM says colour, whoever runs the tests.
Outcome RunVelk(const std::filesystem::path& directory, const std::vector<std::string>& words) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    // _exit skips the exit handlers and stdio buffers copied from the test process. 126 and 127
    // arrive as ordinary statuses, distinct from the expected 0, 2, 5 and 101.
    if (chdir(directory.c_str()) != 0) _exit(126);
    // Opened for both directions because one descriptor serves as stdin, at end of file at once,
    // and as stderr, which is discarded.
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(nothing, STDERR_FILENO);
    close(pipeEnds[0]);
    std::vector<char*> arguments;
    arguments.push_back(const_cast<char*>(VELK_PATH));
    for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    char* environment[] = {const_cast<char*>("PATH=/usr/bin:/bin"),
                           const_cast<char*>("TERM=xterm-256color"), nullptr};
    execve(VELK_PATH, arguments.data(), environment);
    _exit(127);
  }
  // The parent's write end has to go first: read reports end of file only once no write end is
  // open.
  close(pipeEnds[1]);

  Outcome run;
  // One deadline covers the whole run: if output arrives after 5 seconds, the next poll waits at
  // most 15.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  char chunk[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable = {pipeEnds[0], POLLIN, 0};
    // The count is tested first because a negative timeout would make poll wait without limit.
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0) {
      ADD_FAILURE() << "velk did not end in time";
      kill(child, SIGKILL);
      break;
    }
    const ssize_t count = read(pipeEnds[0], chunk, sizeof chunk);
    if (count <= 0) break;
    run.standardOutput.append(chunk, static_cast<std::size_t>(count));
  }
  close(pipeEnds[0]);
  int status = 0;
  // Reaps the child on both ways out of the loop; one ended by SIGKILL did not exit normally, so
  // exitStatus stays -1.
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  return run;
}

std::string ReadWhole(const std::filesystem::path& name) {
  // A file that cannot be opened gives an empty string, not an error.
  std::ifstream file(name, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteWhole(const std::filesystem::path& name, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before velk starts.
  std::ofstream(name, std::ios::binary) << bytes;
}

// Three spaces put "It's me" at row 2, column 4, and ten put "Menu" at row 4, column 11; the empty
// third line yields no fastwrite.
const std::string kDemoInput = "Hello\r\n   It's me\r\n\r\n          Menu\r\n";

// TERM says colour, so the default is 31.
const std::string kDemoProgram =
    "\r\nprogram DEMO;\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n"
    "  clrscr;\r\n  fastwrite('Hello',  1, 1, 31);\r\n  fastwrite('It''s me',  2, 4, 31);\r\n"
    "  fastwrite('Menu',  4,11, 31);\r\n  normvideo;\r\n  readln;\r\n  normalcursor;\r\n"
    "  clrscr\r\nEND.\r\n";

class VelkProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, since mkdtemp replaces the X's in place with the name it created.
    char pattern[] = "/tmp/velk-program-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  // remove_all deletes a symbolic link itself, so a link to /dev/full leaves the device alone.
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::filesystem::path In(const std::string& name) const { return directory_ / name; }

  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  Outcome Velk(const std::vector<std::string>& words) const { return RunVelk(directory_, words); }

 private:
  std::filesystem::path directory_;
};

TEST_F(VelkProgram, GoodConversionWritesTheProgramAndNothingToStandardOutput) {
  WriteWhole(In("DEMO.TXT"), kDemoInput);
  const Outcome run = Velk({"DEMO.TXT"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(ReadWhole(In("DEMO.TP")), kDemoProgram);
}

TEST_F(VelkProgram, MissingInputIsCodeTwoAndCreatesNothing) {
  const Outcome run = Velk({"MISSING.TXT"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.standardOutput, "Runtime error 002 at 0000:0110.\r\n");
  EXPECT_TRUE(Entries().empty());
}

TEST_F(VelkProgram, InputThatIsADirectoryIsCodeFiveAndCreatesNothing) {
  std::filesystem::create_directory(In("DIR.TXT"));
  const Outcome run = Velk({"DIR.TXT"});
  EXPECT_EQ(run.exitStatus, 5);
  EXPECT_EQ(run.standardOutput, "Runtime error 005 at 0000:0110.\r\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"DIR.TXT"});
}

TEST_F(VelkProgram, OutputThatIsADirectoryIsCodeFive) {
  WriteWhole(In("DEMO.TXT"), kDemoInput);
  std::filesystem::create_directory(In("DEMO.TP"));
  const Outcome run = Velk({"DEMO.TXT"});
  EXPECT_EQ(run.exitStatus, 5);
  // The address tells the cases apart: 0130 here, 0110 for an unusable input, 0120 when output and
  // input are one file.
  EXPECT_EQ(run.standardOutput, "Runtime error 005 at 0000:0130.\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(In("DEMO.TP")));
}

TEST_F(VelkProgram, FullDiskIsCodeOneHundredOneNotSuccess) {
  WriteWhole(In("DEMO.TXT"), kDemoInput);
  // /dev/full can be opened but fails writes for lack of space, so the error comes from writing,
  // not opening.
  std::filesystem::create_symlink("/dev/full", In("DEMO.TP"));
  const Outcome run = Velk({"DEMO.TXT"});
  EXPECT_EQ(run.exitStatus, 101);
  EXPECT_EQ(run.standardOutput, "Runtime error 101 at 0000:0310.\r\n");
}

// The output would be the input itself: refused before anything is emptied.
struct SameFileCase {
  const char* name;
  const char* inputName;
  // Null when the input already bears the output's name and no link is needed.
  void (*link)(const std::filesystem::path& input, const std::filesystem::path& output);
};

const SameFileCase kSameFileCases[] = {
    {"by its own name", "DEMO.TP", nullptr},
    {"through a symbolic link", "DEMO.TXT",
     [](const std::filesystem::path& input, const std::filesystem::path& output) {
       std::filesystem::create_symlink(input.filename(), output);
     }},
    {"through a hard link", "DEMO.TXT",
     [](const std::filesystem::path& input, const std::filesystem::path& output) {
       std::filesystem::create_hard_link(input, output);
     }},
};

TEST_F(VelkProgram, OutputThatIsTheInputIsRefusedWithCodeFiveAndTheInputKept) {
  for (const SameFileCase& row : kSameFileCases) {
    SCOPED_TRACE(row.name);
    // The rows share one directory, and creating a link fails if the previous row's DEMO.TP is
    // still there.
    std::filesystem::remove_all(In("DEMO.TP"));
    std::filesystem::remove_all(In("DEMO.TXT"));
    WriteWhole(In(row.inputName), kDemoInput);
    if (row.link != nullptr) row.link(In(row.inputName), In("DEMO.TP"));
    const Outcome run = Velk({row.inputName});
    EXPECT_EQ(run.exitStatus, 5);
    EXPECT_EQ(run.standardOutput, "Runtime error 005 at 0000:0120.\r\n");
    // Had the output been opened and emptied, the input would read back empty, as both names reach
    // the same file.
    EXPECT_EQ(ReadWhole(In(row.inputName)), kDemoInput);
  }
}

}  // namespace
