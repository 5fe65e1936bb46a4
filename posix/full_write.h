// Writing all of a text to a descriptor that may take it in pieces: a
// terminal or a pipe on standard output.
#pragma once

#include <string_view>

// False when the descriptor failed or stopped taking bytes before all of
// them went out; errno then tells why.
bool WriteFully(int descriptor, std::string_view bytes);
