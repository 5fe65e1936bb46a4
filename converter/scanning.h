// The instructions the fast way through the input uses (whole_lines.cpp):
// the 16-byte ones every x86-64 has, or the widest the processor has, the
// 32-byte ones where it has them, which is how the program runs. The tests
// choose, to hold both to the same bytes, and so does the benchmark, to
// measure each.
#pragma once

enum class Scanning { Plain, Widest };

void ChooseScanning(Scanning scanning);
