// The hints' commands found by the shape every hint's line has, so that a
// new hint's command is run without a test of its own having to name it.
#include "tests/support/hint_commands.h"

#include "tests/support/process.h"

namespace {

// What a hint's command may begin with: velk, or what prepares its file.
constexpr std::string_view CommandStarts[] = {"velk ", "cd ", "cp ", "mv ", "sed "};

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

std::string FailedHintCommand(std::string_view errorOutput, const std::filesystem::path& folder,
                              const std::filesystem::path& velkPath,
                              const std::vector<std::string>& environment,
                              const std::function<void()>& inChild) {
  std::vector<std::string> withVelk;
  for (const std::string& variable : environment) {
    if (!variable.starts_with("PATH=")) withVelk.push_back(variable);
  }
  withVelk.push_back("PATH=" + velkPath.parent_path().string() + ":/usr/bin:/bin");
  FinishedProcess run;
  std::string command;
  for (const std::string& each : HintCommands(errorOutput)) {
    command = each;
    run = RunWithoutTerminal({"/bin/sh", "-c", command}, withVelk, folder, inChild);
    if (run.Status != 0 || run.ErrorOutput.find("velk: cannot ") != std::string::npos) {
      return command + " ended with " + std::to_string(run.Status) + ":\n" + run.Output;
    }
  }
  if (!run.ErrorOutput.empty()) return command + " left on standard error:\n" + run.ErrorOutput;
  return {};
}
