// The run from start to end: --help or --version, or else console, display
// type, command line, report, conversion, completion. Never returns.
#pragma once

[[noreturn]] void RunProgram();
