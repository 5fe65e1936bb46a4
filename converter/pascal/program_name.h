// Whether BaseName can be the name of the generated program: it stands in
// the header line as it is, so a name fpc refuses makes the whole output
// fail to compile.
#pragma once

#include <span>
#include <string_view>

enum class ProgramNameFault {
  None,
  Empty,             // ".PROFILE" gives "program ;"
  NotAnIdentifier,   // a character no Pascal identifier holds: "MY-MENU", "A:MENU"
  LeadingDigit,      // "1MENU"
  ReservedWord,      // "BEGIN", in any case
  ClashesWithAUnit,  // the name of a unit or routine the program uses or links
};

// What, if anything, keeps BaseName from compiling as the program's name.
ProgramNameFault CheckProgramName(std::string_view BaseName);

// Free Pascal's reserved words in Turbo Pascal mode, in lower case.
std::span<const std::string_view> ReservedWords();

// The names of the units and routines the generated program uses or links,
// in upper case: as the program's name each clashes with its namesake. This
// is the one list of them; a test asks fpc which units a program loads and
// holds this list to it.
std::span<const std::string_view> ClashingNames();
