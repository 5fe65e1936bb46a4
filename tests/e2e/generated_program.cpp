// Conversion and compilation for the end-to-end cases.
#include "tests/e2e/generated_program.h"

#include <sstream>

#include "tests/e2e/terminal_screen.h"

GeneratedProgram ConvertAndCompile(const std::string& velk_path, const ScratchFolder& folder,
                                   std::string_view name, std::string_view attribute) {
  GeneratedProgram program;
  const std::string base(name);
  {
    TerminalScreen conversion;
    conversion.Start({velk_path, base + ".TXT", std::string(attribute)}, ControlledEnvironment(),
                     folder.Path());
    if (conversion.WaitForExit() != 0) {
      program.failure = "velk did not convert " + base + ".TXT:\n" + conversion.Dump();
      return program;
    }
  }
  const FinishedProcess compiled = CompilePascal(folder, base + ".TP");
  program.compiler_output = compiled.output;
  if (compiled.status != 0) {
    program.failure = "fpc failed:\n" + compiled.output + "\n" + folder.Read(base + ".TP");
    return program;
  }
  program.built = true;
  program.path = folder.Path() / base;
  return program;
}

std::string CompilerRemarks(std::string_view compiler_output) {
  std::istringstream lines{std::string(compiler_output)};
  std::string remarks;
  for (std::string line; std::getline(lines, line);)
    for (const char* kind : {"Warning:", "Note:", "Hint:"})
      if (line.find(kind) != std::string::npos) remarks += line + "\n";
  return remarks;
}
