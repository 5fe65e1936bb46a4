// A screen file turned into a running program as a user does it: velk
// converts it on a terminal of its own, Free Pascal compiles what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/e2e/workbench.h"

struct GeneratedProgram {
  bool Built = false;
  std::string Failure;         // what went wrong, when it was not built
  std::string CompilerOutput;  // what fpc printed while compiling it
  std::filesystem::path Path;  // the compiled program
};

// Converts NAME.TXT in the folder with the attribute, as typed on velk's
// command line, and compiles NAME.TP into the program NAME.
GeneratedProgram ConvertAndCompile(const std::string& velkPath, const ScratchFolder& folder,
                                   std::string_view name, std::string_view attribute);

// The lines of fpc's output that are a warning, a note or a hint.
std::string CompilerRemarks(std::string_view compilerOutput);
