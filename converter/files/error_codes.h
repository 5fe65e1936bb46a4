// The system's failure reasons as the error codes of the run-time error
// report: the classic file-error numbers, 101 for a full medium, 150 and up
// for a failing device.
#pragma once

#include <cstdint>

// Which way the failing operation moved data; a device fault is reported as
// a read fault or a write fault accordingly.
enum class Transfer { Reading, Writing };

// The code for an errno value. A missing directory on the path is reported as
// ENOTDIR by the caller, who alone can tell it from a missing file.
std::uint16_t ErrorCodeFor(int errorNumber, Transfer transfer);
