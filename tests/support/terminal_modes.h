// The comparison of a terminal's modes before and after a run, and a form
// of them that prints readably when they differ.
#pragma once

#include <termios.h>

#include <string>

// The flags, the control characters and the speeds all alike.
bool SameModes(const termios& a, const termios& b);
std::string DescribeModes(const termios& modes);
