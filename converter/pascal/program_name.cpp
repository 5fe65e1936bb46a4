// The rules a program's name must keep, as tables: a Pascal identifier, no
// reserved word, and none of the names the program itself uses.
#include "converter/pascal/program_name.h"

#include <algorithm>

namespace {

// Free Pascal's reserved words in Turbo Pascal mode: every word that
// fpc -Mtp refuses as a program's name for being one.
constexpr std::string_view Reserved[] = {
    "and",    "array",       "asm",
    "begin",  "bitpacked",   "case",
    "const",  "constructor", "destructor",
    "div",    "do",          "downto",
    "else",   "end",         "exports",
    "file",   "for",         "function",
    "goto",   "if",          "implementation",
    "in",     "inherited",   "interface",
    "label",  "library",     "mod",
    "nil",    "not",         "object",
    "of",     "or",          "otherwise",
    "packed", "procedure",   "program",
    "record", "repeat",      "resourcestring",
    "set",    "shl",         "shr",
    "string", "then",        "threadvar",
    "to",     "type",        "unit",
    "until",  "uses",        "var",
    "while",  "with",        "xor",
};

// The unit the program uses, the routines it calls that a program of the
// same name hides, and the units fpc links into every program.
constexpr std::string_view Clashing[] = {
    "BASEUNIX", "CLRSCR", "FPINTRES", "READLN", "SI_PRC", "SYSTEM", "TERMIO", "TPCRT",
};

bool IsLetter(char character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

// Pascal ignores the case of letters, and its identifiers hold nothing else
// that has a case.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

bool AmongIgnoringCase(std::span<const std::string_view> words, std::string_view name) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return SameIgnoringCase(word, name); });
}

}  // namespace

ProgramNameFault CheckProgramName(std::string_view BaseName) {
  if (BaseName.empty()) return ProgramNameFault::Empty;
  for (const char character : BaseName) {
    if (!IsLetter(character) && !IsDigit(character) && character != '_') {
      return ProgramNameFault::NotAnIdentifier;
    }
  }
  if (IsDigit(BaseName.front())) return ProgramNameFault::LeadingDigit;
  if (AmongIgnoringCase(ReservedWords(), BaseName)) return ProgramNameFault::ReservedWord;
  if (AmongIgnoringCase(ClashingNames(), BaseName)) return ProgramNameFault::ClashesWithAUnit;
  return ProgramNameFault::None;
}

std::span<const std::string_view> ReservedWords() {
  return Reserved;
}

std::span<const std::string_view> ClashingNames() {
  return Clashing;
}
