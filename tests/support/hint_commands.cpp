// The hints' commands found by the shape every hint's line has, so that a
// new hint's command is run without a test of its own having to name it.
#include "tests/support/hint_commands.h"

#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "tests/support/process.h"

namespace {

// What a hint's command may begin with: velk, or what prepares its file.
constexpr std::string_view CommandStarts[] = {"velk ", "cd ", "cp ", "mv ", "sed "};

// The programs under folder, with their bytes. A unit's hint whose
// command writes or changes one has left the unit out, as "velk --ansi
// MENU.ANS" after "velk --unit MENU.ANS" would.
using FileBytes = std::map<std::filesystem::path, std::string>;
FileBytes Programs(const std::filesystem::path& folder) {
  FileBytes programs;
  std::error_code error;
  std::filesystem::recursive_directory_iterator entries(folder, error);
  for (; !error && entries != std::filesystem::recursive_directory_iterator();
       entries.increment(error)) {
    if (entries->path().extension() != ".TP" || !entries->is_regular_file()) continue;
    std::ifstream file(entries->path(), std::ios::binary);
    programs[entries->path()] =
        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return programs;
}

}  // namespace

std::vector<std::string> HintCommands(std::string_view errorOutput) {
  std::vector<std::string> commands;
  while (!errorOutput.empty()) {
    const std::size_t end = std::min(errorOutput.find('\n'), errorOutput.size());
    const std::string_view line = errorOutput.substr(0, end);
    errorOutput.remove_prefix(std::min(end + 1, errorOutput.size()));
    // Past what begins each of velk's lines, "velk: " and a warning's file
    // name, which holds no blank, and its ": ".
    std::string_view text = line.substr(std::min(line.find(": ") + 2, line.size()));
    const std::size_t nameEnd = text.find(": ");
    if (nameEnd != std::string_view::npos &&
        text.substr(0, nameEnd).find(' ') == std::string_view::npos) {
      text.remove_prefix(nameEnd + 2);
    }
    const std::size_t colon = text.rfind(": ");
    if (colon == std::string_view::npos) continue;
    const std::string_view tail = text.substr(colon + 2);
    for (std::string_view start : CommandStarts) {
      if (tail.starts_with(start)) commands.emplace_back(tail);
    }
  }
  return commands;
}

std::string FailedHintCommand(std::string_view errorOutput, const std::vector<std::string>& words,
                              const std::filesystem::path& folder,
                              const std::filesystem::path& velkPath,
                              const std::vector<std::string>& environment,
                              const std::function<void()>& inChild) {
  const bool unit = !words.empty() && words.front() == "--unit";
  std::vector<std::string> withVelk;
  for (const std::string& variable : environment) {
    if (!variable.starts_with("PATH=")) withVelk.push_back(variable);
  }
  withVelk.push_back("PATH=" + velkPath.parent_path().string() + ":/usr/bin:/bin");
  FinishedProcess run;
  std::string command;
  for (const std::string& each : HintCommands(errorOutput)) {
    command = each;
    const FileBytes before = unit ? Programs(folder) : FileBytes();
    run = RunWithoutTerminal({"/bin/sh", "-c", command}, withVelk, folder, inChild);
    if (run.Status != 0 || run.ErrorOutput.find("velk: cannot ") != std::string::npos) {
      return command + " ended with " + std::to_string(run.Status) + ":\n" + run.Output;
    }
    if (unit && Programs(folder) != before) {
      return command + " wrote a program after a unit's run, whose hint it is\n";
    }
  }
  if (!run.ErrorOutput.empty()) return command + " left on standard error:\n" + run.ErrorOutput;
  return {};
}
