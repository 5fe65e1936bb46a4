// The names a conversion needs, derived from the input's name.
#pragma once

#include <string_view>

#include "converter/bounded_text.h"

// BaseName := FileName up to its first dot, at most 8 characters;
// OutputName := BaseName followed by ".TP". Nothing else is changed.
void MakeOutputName(std::string_view FileName, FileNameText& OutputName, BaseNameText& BaseName);
