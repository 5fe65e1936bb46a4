// The run from start to end: console, display type, command line, report,
// conversion, completion. Never returns.
#pragma once

[[noreturn]] void RunProgram();
