// The base names that give a program fpc refuses, and velk's warning about
// them. The names that clash although they are Pascal identifiers, those
// of a unit the program links or of a routine it calls, are one list in the
// converter (ClashingNames), which the README and the manual repeat; when
// tpcrt or the compiler brings in another unit, this test names it, so the
// list stays complete. The reserved words are the converter's table too,
// and each must be one fpc refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "converter/pascal/program_name.h"
#include "converter/text/screen_program.h"
#include "tests/e2e/workbench.h"

namespace {

std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char character) {
    return static_cast<char>(std::toupper(character));
  });
  return text;
}

std::set<std::string> UpperCased(std::span<const std::string_view> words) {
  std::set<std::string> names;
  for (const std::string_view word : words) names.insert(UpperCase(std::string(word)));
  return names;
}

const std::set<std::string> Clashes = UpperCased(ClashingNames());
const std::set<std::string> Reserved = UpperCased(ReservedWords());
// A base name is cut to eight characters, so no longer name can clash.
constexpr std::size_t LongestBaseName = 8;

std::string Program(std::string_view baseName) {
  return ConvertText("1\r\n", baseName, "31");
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
    const bool listed = Clashes.contains(name) || Reserved.contains(name);
    EXPECT_EQ(compiles, !listed) << (listed ? "listed, but compiles" : "not listed, but fails");
  }
  for (const std::string& name : Clashes) {
    EXPECT_TRUE(names.contains(name)) << name << " is listed, but the program does not use it";
  }
}

TEST(ProgramNames, EveryReservedWordOfTheTableDoesNotCompile) {
  for (const std::string_view word : ReservedWords()) {
    const std::string name(word);
    SCOPED_TRACE(name);
    ScratchFolder folder;
    folder.Write("P.TP", Program(name));
    EXPECT_NE(CompilePascal(folder, "P.TP").Status, 0) << "fpc takes it as a program's name";
  }
}

// The README repeats the list of clashing names word for word.
TEST(ProgramNames, ReadmeListsTheClashingNames) {
  std::ifstream readme(std::string(VELK_SOURCE_DIR) + "/README.md");
  ASSERT_TRUE(readme.is_open());
  std::set<std::string> listed;
  const std::regex item("^  `([A-Z_]+)`[,.]$");
  std::smatch match;
  for (std::string line; std::getline(readme, line);) {
    if (std::regex_match(line, match, item)) listed.insert(match[1].str());
  }
  EXPECT_EQ(listed, Clashes);
}

// velk warns of a name the program cannot carry, and only of one: a name it
// does not warn of compiles, and one it warns of does not.
TEST(ProgramNames, VelkWarnsOfExactlyTheNamesThatDoNotCompile) {
  struct NameCase {
    const char* FileName;
    const char* Warning;  // empty: none
  };
  const std::string advice =
      ", so the program will not compile; rename the file (see DESCRIPTION in velk(1))\n";
  const NameCase cases[] = {
      {"MENU.TXT", ""},
      {"MENU_2.TXT", ""},
      {"_X.TXT", ""},
      {"menu.txt", ""},
      {"MY-MENU.TXT", "'MY-MENU' is not a Pascal identifier"},
      {"1MENU.TXT", "'1MENU' begins with a digit, which no Pascal identifier does"},
      {"BEGIN.TXT", "'BEGIN' is a reserved word of Pascal"},
      {"begin.txt", "'begin' is a reserved word of Pascal"},
      {".PROFILE", "the name before the first dot is empty"},
      {"TPCRT.TXT", "'TPCRT' is the name of a unit or routine the program uses"},
      // Pascal ignores case, so the clashing names clash in any case.
      {"readln.txt", "'readln' is the name of a unit or routine the program uses"},
      {"Tpcrt.txt", "'Tpcrt' is the name of a unit or routine the program uses"},
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(row.FileName);
    ScratchFolder folder;
    folder.Write(row.FileName, "Hello\r\n");
    const FinishedProcess run =
        RunWithoutTerminal({VELK_PATH, row.FileName}, {"PATH=/usr/bin:/bin"}, folder.Path());
    ASSERT_EQ(run.Status, 0) << run.Output;
    const std::string warning =
        std::string(row.Warning).empty()
            ? ""
            : "velk: " + std::string(row.FileName) + ": " + row.Warning + advice;
    EXPECT_EQ(run.ErrorOutput, warning);
    const std::string fileName = row.FileName;
    const std::string output = fileName.substr(0, fileName.find('.')) + ".TP";
    const bool compiles = CompilePascal(folder, output).Status == 0;
    EXPECT_EQ(compiles, warning.empty()) << folder.Read(output);
  }
}

}  // namespace
