// The commands the README shows, run as they are written there, read from
// the README itself so that the two cannot drift apart. Those of "Common
// mistakes" each in a scratch folder laid out as the section says (the
// examples' screens, a lower-case menu.txt, and an examples/ folder), with
// the built velk on the PATH and no terminal, as a script would run them;
// those of "Install" in a copy of the source tree, as far as they touch
// nothing outside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The sh code blocks between the section's heading and the next heading.
std::vector<std::string> CommandsOfSection(const std::string& heading) {
  std::ifstream readme(std::string(VELK_SOURCE_DIR) + "/README.md");
  std::vector<std::string> blocks;
  bool inSection = false;
  bool inBlock = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("## ")) inSection = line == "## " + heading;
    if (!inSection) continue;
    const std::size_t indent = line.find_first_not_of(' ');
    const std::string text = indent == std::string::npos ? "" : line.substr(indent);
    if (!inBlock && text == "```sh") {
      inBlock = true;
      blocks.emplace_back();
    } else if (inBlock && text == "```") {
      inBlock = false;
    } else if (inBlock) {
      blocks.back() += text + "\n";
    }
  }
  return blocks;
}

void LayOut(const fs::path& folder) {
  const fs::path examples = fs::path(VELK_SOURCE_DIR) / "examples";
  fs::create_directory(folder / "bin");
  fs::create_symlink(VELK_PATH, folder / "bin" / "velk");
  fs::copy(examples, folder / "examples");
  for (const auto& screen : fs::directory_iterator(examples)) {
    fs::copy_file(screen.path(), folder / screen.path().filename());
  }
  fs::copy_file(examples / "MENU.TXT", folder / "menu.txt");
}

TEST(ReadmeCommands, EachCommandOfTheCommonMistakesRunsAsWritten) {
  const std::vector<std::string> commands = CommandsOfSection("Common mistakes");
  ASSERT_FALSE(commands.empty()) << "no commands found in the section";
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    ScratchFolder folder;
    LayOut(folder.Path());
    const FinishedProcess run = RunWithoutTerminal(
        {"/bin/sh", "-c", command},
        {"PATH=" + (folder.Path() / "bin").string() + ":/usr/bin:/bin", "TERM=xterm-256color"},
        folder.Path());
    EXPECT_FALSE(run.Hung);
    EXPECT_EQ(run.Status, 0);
    // No failure and no warning: each does the right thing.
    EXPECT_EQ(run.Output, "");
  }
}

// The source tree without its builds, as a fresh clone has it.
void CopySourceTree(const fs::path& to) {
  fs::create_directory(to);
  for (const auto& entry : fs::directory_iterator(VELK_SOURCE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name == "build" || name == ".git") continue;
    fs::copy(entry.path(), to / name, fs::copy_options::recursive);
  }
}

// The plain build, the package and the install by hand, each line as the
// README writes it. A line for root runs only where it can be kept inside
// the scratch folder: the install, under DESTDIR. The package's install
// line names the file the build must have made; the package manager's own
// lines and those on /usr/local are for the package phase and a user.
TEST(ReadmeCommands, InstallSectionBuildsAndInstallsAsWritten) {
#ifdef VELK_SANITIZED
  GTEST_SKIP() << "the build the commands make is the same as in an unsanitized suite";
#endif
  const std::vector<std::string> blocks = CommandsOfSection("Install");
  ASSERT_FALSE(blocks.empty()) << "no commands found in the section";
  ScratchFolder folder;
  const fs::path tree = folder.Path() / "velk";
  const fs::path root = folder.Path() / "root";
  CopySourceTree(tree);
  const std::vector<std::string> environment = {
      "PATH=/usr/bin:/bin", "HOME=" + folder.Path().string(), "DESTDIR=" + root.string(),
      // nproc counts this, so a build with -j "$(nproc)" keeps to four jobs too.
      "CMAKE_BUILD_PARALLEL_LEVEL=4", "OMP_NUM_THREADS=4"};
  const std::string packageInstall = "sudo apt install ./";
  bool built = false;
  bool packaged = false;
  bool installed = false;
  for (const std::string& block : blocks) {
    std::istringstream lines(block);
    for (std::string line; std::getline(lines, line);) {
      SCOPED_TRACE(line);
      if (line.starts_with(packageInstall)) {
        EXPECT_TRUE(fs::is_regular_file(tree / line.substr(packageInstall.size())))
            << "the build made no such package";
        packaged = true;
        continue;
      }
      std::string command = line;
      if (line.starts_with("sudo cmake --install ")) {
        command = line.substr(5);
        installed = true;
      } else if (line.starts_with("sudo ")) {
        continue;
      }
      const FinishedProcess run = RunToEnd({"/bin/sh", "-c", command}, environment, tree);
      ASSERT_EQ(run.Status, 0) << run.Output;
      if (line.find("cmake --build") != std::string::npos) built = true;
    }
  }
  EXPECT_TRUE(built && packaged && installed) << "the section lost a command this test runs";
  // The program's path as the README names it, and the install's files.
  EXPECT_TRUE(fs::is_regular_file(tree / "build/frontend/velk"));
  EXPECT_TRUE(fs::is_regular_file(root / "usr/local/bin/velk"));
  EXPECT_TRUE(fs::is_regular_file(root / "usr/local/share/man/man1/velk.1.gz"));
  EXPECT_TRUE(fs::is_regular_file(root / "usr/local/share/velk/examples/MENU.TXT"));
  // Each picture the README shows, beside the installed README.
  std::ifstream readme(std::string(VELK_SOURCE_DIR) + "/README.md");
  const std::string text{std::istreambuf_iterator<char>(readme), {}};
  int pictures = 0;
  for (std::size_t at = text.find("](docs/"); at != std::string::npos;
       at = text.find("](docs/", at + 1)) {
    const std::string picture = text.substr(at + 2, text.find(')', at) - at - 2);
    if (!picture.ends_with(".svg")) continue;
    EXPECT_TRUE(fs::is_regular_file(root / "usr/local/share/doc/velk" / picture)) << picture;
    ++pictures;
  }
  EXPECT_GT(pictures, 0) << "the README shows no picture";
  // A plain build is the user's: no test is built.
  EXPECT_FALSE(fs::exists(tree / "build/tests"));
}

}  // namespace
