// Conversion and compilation for the end-to-end cases.
#include "tests/e2e/generated_program.h"

#include <sstream>

#include "tests/e2e/terminal_screen.h"

// Runs velk to its end, then fpc on the file it wrote. The first step that fails is reported in
// the result, so callers check Built before they use Path, which is set only on success.
// CompilerRemarks filters the compiler output kept here, which stays empty when the conversion
// fails.
GeneratedProgram ConvertAndCompile(const std::string& velkPath, const ScratchFolder& folder,
                                   std::string_view name, std::string_view attribute) {
  GeneratedProgram program;
  const std::string base(name);
  {
    // Lives only in this block, so the dump is taken before it closes.
    TerminalScreen conversion;
    conversion.Start({velkPath, base + ".TXT", std::string(attribute)}, ControlledEnvironment(),
                     folder.Path());
    if (conversion.WaitForExit() != 0) {
      program.Failure = "velk did not convert " + base + ".TXT:\n" + conversion.Dump();
      return program;
    }
  }
  const FinishedProcess compiled = CompilePascal(folder, base + ".TP");
  program.CompilerOutput = compiled.Output;
  if (compiled.Status != 0) {
    program.Failure = "fpc failed:\n" + compiled.Output + "\n" + folder.Read(base + ".TP");
    return program;
  }
  program.Built = true;
  program.Path = folder.Path() / base;
  return program;
}

std::string CompilerRemarks(std::string_view compilerOutput) {
  std::istringstream lines{std::string(compilerOutput)};
  std::string remarks;
  // Matched anywhere in the line, since fpc puts file and position first, as in "MENU.TP(3,5)
  // Note: ...".
  for (std::string line; std::getline(lines, line);)
    for (const char* kind : {"Warning:", "Note:", "Hint:"})
      if (line.find(kind) != std::string::npos) remarks += line + "\n";
  return remarks;
}
