// The Pascal compiler for the end-to-end cases.
#include "tests/e2e/workbench.h"

#include <string>
#include <vector>

extern char** environ;

namespace {

FinishedProcess Compile(const ScratchFolder& folder, std::string_view sourceName,
                        const std::filesystem::path& unitFolder, std::string_view mode) {
  std::filesystem::create_directory(folder.Path() / "units");
  // The compiler is a tool of the test, not the program under test, so it
  // runs in the test's own environment.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  return RunToEnd({FPC_PATH, "-M" + std::string(mode), "-Fu" + unitFolder.string(),
                   "-FU" + (folder.Path() / "units").string(), "-FE" + folder.Path().string(),
                   std::string(sourceName)},
                  environment, folder.Path());
}

}  // namespace

FinishedProcess CompilePascal(const ScratchFolder& folder, std::string_view sourceName) {
  return Compile(folder, sourceName, TPCRT_SOURCE_DIR, "tp");
}

FinishedProcess CompilePascal(const ScratchFolder& folder, std::string_view sourceName,
                              const std::filesystem::path& unitFolder) {
  return Compile(folder, sourceName, unitFolder, "tp");
}

FinishedProcess CompilePascalInMode(const ScratchFolder& folder, std::string_view sourceName,
                                    std::string_view mode) {
  return Compile(folder, sourceName, TPCRT_SOURCE_DIR, mode);
}
