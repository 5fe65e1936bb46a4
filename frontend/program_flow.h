// The run from start to end: --help or --version, or else console, display
// type, command line, report, conversion, completion. Never returns.
#pragma once

[[noreturn]] void RunProgram();

// The run up to the conversion, in the order RunProgram takes it: --help or
// --version, the options, the console, the display type, the command line
// and the report. Ends the run where they end it.
void RunUpToTheConversion();
