// The names a conversion needs, derived from the input's name.
#pragma once

#include <string>
#include <string_view>

#include "converter/base/bounded_text.h"

// What a conversion writes: the program that shows the screens, or a unit
// of them for a program of the user's own.
enum class OutputKind { Program, Unit };

// BaseName := FileName up to its first dot, at most 8 characters;
// OutputName := BaseName followed by ".TP", or for a unit by ".PAS", or by
// ".pas" when BaseName holds a lower-case letter: fpc looks for the unit of
// "uses menu;" in menu.pas or MENU.PAS, and in no other mix of cases.
// Nothing else is changed.
void MakeOutputName(std::string_view FileName, FileNameText& OutputName, BaseNameText& BaseName,
                    OutputKind kind = OutputKind::Program);

// What to type instead of a path, which velk takes as a name, cut and all:
// for "./MENU.TXT" to drop the "./", for "examples/MENU.TXT" to change to
// the folder first, each with the command, which keeps optionWord (--ansi,
// say) before the name when it is not empty. Empty for a name without a
// slash, one that ends in a slash, or one whose last part velk's command
// line reads as something else ("sub/?" would show the syntax screen).
std::string RunInFolderAdvice(std::string_view typedName, std::string_view optionWord);

// The command that converts name in the current folder: velk, optionWord
// when it is not empty, and the name as a shell word.
std::string VelkCommandFor(std::string_view name, std::string_view optionWord);

// True when word, typed where the name stands after optionWord, is read as
// something other than a file name: "?", without an option word the
// options themselves ("--help", "--unit", and every colour format's, as
// "--ansi"), and after "--unit" the colour formats' options.
bool IsReadAsOtherThanAName(std::string_view word, std::string_view optionWord);

// A DOS name made from name, for the advice on a name too long for velk:
// the first 8 characters before its first dot, as the program's name is
// taken, and the first 3 after its last dot; empty when nothing stands
// before the first dot.
std::string DosNameFor(std::string_view name);

// The name as a shell word: as it is when the shell leaves it so, else in
// single quotes.
std::string ShellWord(std::string_view name);
