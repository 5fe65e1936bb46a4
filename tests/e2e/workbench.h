// What an end-to-end case works with besides the screen: the Pascal
// compiler, on a scratch folder of the case's own.
#pragma once

#include <filesystem>
#include <string_view>

#include "tests/support/process.h"
#include "tests/support/scratch_folder.h"

// Compiles a Pascal source in the folder in Turbo Pascal mode against our
// tpcrt unit, every product of the compiler staying in the folder. The
// program is then the source's name without its extension.
FinishedProcess CompilePascal(const ScratchFolder& folder, std::string_view sourceName);
// The same against the unit in another folder: the one that is installed.
FinishedProcess CompilePascal(const ScratchFolder& folder, std::string_view sourceName,
                              const std::filesystem::path& unitFolder);
// The same in another of fpc's modes: "tp", "fpc", "objfpc" or "delphi".
FinishedProcess CompilePascalInMode(const ScratchFolder& folder, std::string_view sourceName,
                                    std::string_view mode);
