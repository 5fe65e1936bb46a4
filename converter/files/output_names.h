// The names a conversion needs, derived from the input's name, and the
// commands of the hints that reach a file by the name typed.
#pragma once

#include <optional>
#include <span>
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

// A word velk reads as an option where it stands first, and whether a
// file's name follows it ("velk --ansi FILE") or nothing ("velk --help"),
// and whether another option before a name may follow it ("velk --unit
// --ansi FILE").
struct OptionWord {
  std::string_view Word;
  bool BeforeAName = false;
  bool BeforeAnOption = false;
};

// What a hint's command keeps of the command line beside the name: the
// options typed before it (--ansi, "--unit --ansi", say) and the
// attribute after it, either of them empty; and every option velk reads
// where a name stands first, which the name in a command may not be.
struct TypedWords {
  std::string_view Option;
  std::string_view Attribute;
  std::span<const OptionWord> Options;
};

// The command that converts name in the current folder: velk, the option
// when there is one, the name as a shell word, and the attribute.
std::string VelkCommandFor(std::string_view name, const TypedWords& words);

// True when word, typed where the name stands, is read as something other
// than a file name: "?", without an option before it the options
// themselves ("--help", "--unit", "--ansi"), and after an option that
// another may follow ("--unit") the options before a name that may follow
// it ("--ansi").
bool IsReadAsOtherThanAName(std::string_view word, const TypedWords& words);

// How a command run in the current folder reaches a file in another,
// before velk converts it: by changing to the file's folder, by copying
// the file here when its folder cannot be written (velk writes the
// program beside it), by the copy here that such a command made, or by
// nothing for a name after "./".
enum class WayKind { Here, InItsFolder, CopiedHere, CopyHere };
struct WayToFile {
  WayKind Kind = WayKind::Here;
  // What the hint calls the way: "run velk in the file's folder".
  std::string_view Advice;
  // The commands before velk's, each followed by " && ": "cd sub && ".
  std::string Steps;
};

// The way to path, to be converted as renamedTo when that is not empty
// (the file renamed in its folder, or copied here under that name): none
// when the file is not there, the name velk would take is another word
// to velk, or neither folder can be written.
std::optional<WayToFile> WayFromHere(std::string_view path, std::string_view renamedTo,
                                     const TypedWords& words);

// The command that converts the file typed as typedName from here: the
// way's steps and velk's command, with the name in the file's own case
// when only a name in another case is there; empty when no command
// reaches the file.
std::string CommandFromHere(std::string_view typedName, const TypedWords& words);

// What to type instead of a path, which velk takes as a name, cut and all:
// the way's advice and the command, "run velk in the file's folder: cd
// examples && velk MENU.TXT 112", keeping the option and the attribute.
// The advice alone when no command reaches the file; empty for a name
// without a slash, one that ends in a slash, or one whose last part velk
// reads as something else ("sub/?" would show the syntax screen).
std::string RunInFolderAdvice(std::string_view typedName, const TypedWords& words);

// The name of a file in folder ("" for the current one) that is name in
// another case, as "MENU.TXT" is of "menu.txt"; the first of them by the
// bytes of their names, or empty when there is none velk could be given.
std::string NameInOtherCase(std::string_view folder, std::string_view name);

// The option a word nearly spells: the same in another case, with one
// hyphen, or a longer or shorter form of it ("-ansi", "--ANSI",
// "--pcboard", "-h"), up to an "=" ("--ansi=MENU.ANS"). None when the
// word, less its hyphens, holds anything but letters, or spells none of
// the options or more than one.
const OptionWord* OptionMeant(std::string_view word, std::span<const OptionWord> options);
// The option spelt exactly as word, or none.
const OptionWord* OptionOf(std::string_view word, std::span<const OptionWord> options);

// The part of path before its last slash, "/" for a file in the root, and
// empty without a slash; and the part after it.
std::string_view FolderOf(std::string_view path);
std::string_view NameInItsFolder(std::string_view path);

// A DOS name made from name, for the advice on a name too long for velk:
// the first 8 characters before its first dot, as the program's name is
// taken, and the first 3 after its last dot; empty when nothing stands
// before the first dot.
std::string DosNameFor(std::string_view name);

// The name as a shell word: as it is when the shell leaves it so, else in
// single quotes.
std::string ShellWord(std::string_view name);
// The same for a command other than velk's (cd, cp, mv, sed), which would
// take a leading hyphen for an option of its own: "./-MENU.TXT".
std::string PathWord(std::string_view path);
