// The base names that give a program fpc refuses, although they are Pascal
// identifiers: the name of a unit the program links, or of a routine it
// calls. The README and the manual list them; when tpcrt or the compiler
// brings in another unit, this test names it, so the lists stay complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>

#include "converter/screen_program.h"
#include "tests/e2e/workbench.h"

namespace {

// As the README and the manual list them.
const std::set<std::string> DocumentedClashes = {"BASEUNIX", "CLRSCR", "FPINTRES", "READLN",
                                                 "SI_PRC",   "SYSTEM", "TERMIO",   "TPCRT"};
// The program's own reserved words, which the lists name as a kind.
const std::set<std::string> ReservedWords = {"BEGIN", "END", "PROGRAM", "USES"};
// A base name is cut to eight characters, so no longer name can clash.
constexpr std::size_t LongestBaseName = 8;

std::string Program(std::string_view baseName) {
  return ConvertText("1\r\n", baseName, "31");
}

std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char character) {
    return static_cast<char>(std::toupper(character));
  });
  return text;
}

// Every identifier of the program, and every unit fpc loads to build it.
std::set<std::string> NamesInPlay() {
  const std::string program = Program("MENU");
  std::set<std::string> names;
  const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
  for (std::sregex_iterator word(program.begin(), program.end(), identifier), end; word != end;
       ++word)
    names.insert(UpperCase(word->str()));

  ScratchFolder folder;
  folder.Write("MENU.TP", program);
  const FinishedProcess units =
      RunToEnd({FPC_PATH, "-Mtp", "-vu", std::string("-Fu") + TPCRT_SOURCE_DIR,
                "-FU" + folder.Path().string(), "MENU.TP"},
               {"PATH=/usr/bin:/bin"}, folder.Path());
  EXPECT_EQ(units.Status, 0) << units.Output;
  const std::regex loaded("Registering new unit ([A-Za-z0-9_]+)");
  for (std::sregex_iterator unit(units.Output.begin(), units.Output.end(), loaded), end;
       unit != end; ++unit)
    names.insert(UpperCase((*unit)[1].str()));
  names.erase("MENU");
  return names;
}

TEST(ProgramNames, ExactlyTheListedNamesAndTheReservedWordsDoNotCompile) {
  const std::set<std::string> names = NamesInPlay();
  ASSERT_TRUE(names.contains("SYSTEM")) << "fpc named no units";
  for (const std::string& name : names) {
    if (name.size() > LongestBaseName) continue;
    SCOPED_TRACE(name);
    ScratchFolder folder;
    folder.Write(name + ".TP", Program(name));
    const bool compiles = CompilePascal(folder, name + ".TP").Status == 0;
    const bool listed = DocumentedClashes.contains(name) || ReservedWords.contains(name);
    EXPECT_EQ(compiles, !listed) << (listed ? "listed, but compiles" : "not listed, but fails");
  }
}

}  // namespace
