// The instructions the fast way through the input uses (whole_lines.cpp):
// the 16-byte ones every x86-64 has, or the widest the processor has, the
// 32-byte ones where it has them, which is how the program runs. The tests
// choose, to hold both to the same bytes, and so does the benchmark, to
// measure each.
#pragma once

enum class Scanning { Plain, Widest };

void ChooseScanning(Scanning scanning);

// The two builds of the fast way: the 16-byte one and the 32-byte one.
enum class ScanningBuild { None, Plain, Wide };

// The build that runs for a choice on a processor that has the 32-byte
// instructions or not, where the program holds the 32-byte build at all:
// the 32-byte one only when chosen and there, since it would die of SIGILL
// anywhere else.
ScanningBuild BuildThatRuns(Scanning chosen, bool processorHasWide);

// Whether this program holds the 32-byte build, and whether the processor
// it runs on has all that the build needs.
bool WideBuildHeld();
bool ProcessorHasWide();

// The build the fast way last ran on the calling thread, as that build
// itself recorded it; None before the first. The tests read it to see
// that the dispatch ran the one it should.
ScanningBuild LastScanningBuild();
