// The commands the README's "Coming from Unix" section shows, run as they
// are written there, read from the README itself so that the two cannot
// drift apart: each in a scratch folder laid out as the section says (the
// examples' screens, a lower-case menu.txt, and an examples/ folder), with
// the built velk on the PATH and no terminal, as a script would run them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

TEST(ReadmeCommands, EachCommandComingFromUnixRunsAsWritten) {
  const std::vector<std::string> commands = CommandsOfSection("Coming from Unix");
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

}  // namespace
