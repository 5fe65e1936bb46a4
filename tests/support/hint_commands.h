// The commands velk's hints give, run as a user would paste them, in the
// folder the user ran velk in. A hint's command stands at the end of its
// line, after the line's last ": ", and begins with the program it runs.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The commands of the hints in what velk wrote on standard error, in order.
std::vector<std::string> HintCommands(std::string_view errorOutput);

// Runs each command of the hints in errorOutput in turn with /bin/sh, in
// folder, without a terminal, in environment with the folder of velkPath
// first on its PATH, so that "velk" is the velk under test; inChild runs in
// each child first. words are those velk was run with: after --unit, its
// hints are a unit's, and must write no program. Empty when each command
// ends with status 0 and no failure of velk's, and the last leaves nothing
// on standard error: the hints together mend what they are about.
// Otherwise what went wrong.
std::string FailedHintCommand(std::string_view errorOutput, const std::vector<std::string>& words,
                              const std::filesystem::path& folder,
                              const std::filesystem::path& velkPath,
                              const std::vector<std::string>& environment,
                              const std::function<void()>& inChild = {});
