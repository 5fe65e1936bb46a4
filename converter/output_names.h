// The names a conversion needs, derived from the input's name.
#pragma once

#include <string>
#include <string_view>

#include "converter/bounded_text.h"

// BaseName := FileName up to its first dot, at most 8 characters;
// OutputName := BaseName followed by ".TP". Nothing else is changed.
void MakeOutputName(std::string_view FileName, FileNameText& OutputName, BaseNameText& BaseName);

// What to type instead of a path, which velk takes as a name, cut and all:
// for "./MENU.TXT" to drop the "./", for "examples/MENU.TXT" to change to
// the folder first, each with the command, which keeps optionWord (--ansi,
// say) before the name when it is not empty. Empty for a name without a
// slash, or one that ends in a slash.
std::string RunInFolderAdvice(std::string_view typedName, std::string_view optionWord);

// The name as a shell word: as it is when the shell leaves it so, else in
// single quotes.
std::string ShellWord(std::string_view name);
