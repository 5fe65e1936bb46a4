// The names derived from FileName, over the cases where a slip would show;
// and what the hints' commands take from the disk and the options.
#include "converter/files/output_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace {

struct NameCase {
  std::string_view FileName;
  std::string_view BaseName;
  std::string_view OutputName;
};

constexpr NameCase NameCases[] = {
    {"NEWFILE", "NEWFILE", "NEWFILE.TP"},
    {"DEMO.TXT", "DEMO", "DEMO.TP"},
    {"demo.txt", "demo", "demo.TP"},
    {"LONGFILENAME", "LONGFILE", "LONGFILE.TP"},
    {"ABCDEFGHIJ.X", "ABCDEFGH", "ABCDEFGH.TP"},
    {"A.B.C", "A", "A.TP"},
    {".PROFILE", "", ".TP"},
    {"A:MENU.TXT", "A:MENU", "A:MENU.TP"},
    {"SUB.DIR\\MENU", "SUB", "SUB.TP"},
    {"DEMO.TP", "DEMO", "DEMO.TP"},
    {"sub/menu.txt", "sub/menu", "sub/menu.TP"},
    {"TRAILING.", "TRAILING", "TRAILING.TP"},
};

TEST(OutputNames, BaseNameIsTheNameUpToItsFirstDotAndOutputNameAddsTP) {
  for (const NameCase& row : NameCases) {
    SCOPED_TRACE(row.FileName);
    FileNameText outputName("stale output");
    BaseNameText baseName("stale");
    MakeOutputName(row.FileName, outputName, baseName);
    EXPECT_EQ(baseName.view(), row.BaseName);
    EXPECT_EQ(outputName.view(), row.OutputName);
  }
}

// fpc looks for the unit of "uses menu;" under menu.pas and MENU.PAS
// alone, so a unit's extension takes the case that it finds.
TEST(OutputNames, AUnitIsNamedSoThatFpcFindsItForItsUses) {
  const NameCase cases[] = {
      {"MENU.TXT", "MENU", "MENU.PAS"},
      {"menu.txt", "menu", "menu.pas"},
      {"Menu.ans", "Menu", "Menu.pas"},
      {"M1_2.ANS", "M1_2", "M1_2.PAS"},
      {"LONGFILENAME", "LONGFILE", "LONGFILE.PAS"},
      {".PROFILE", "", ".PAS"},
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(row.FileName);
    FileNameText outputName("stale output");
    BaseNameText baseName("stale");
    MakeOutputName(row.FileName, outputName, baseName, OutputKind::Unit);
    EXPECT_EQ(baseName.view(), row.BaseName);
    EXPECT_EQ(outputName.view(), row.OutputName);
  }
}

// The name the advice on a name too long for velk suggests renaming to.
TEST(OutputNames, DosNameKeepsTheProgramsNameAndTheLastExtension) {
  struct DosNameCase {
    std::string_view Name;
    std::string_view DosName;
  };
  const DosNameCase cases[] = {
      {"MESSAGEMENU.ANS", "MESSAGEM.ANS"},    {"MENU.TXT.VERYLONGNAME", "MENU.VER"},
      {"AVERYLONGNAMEWITHNODOT", "AVERYLON"}, {"TRAILINGDOTSNAME.", "TRAILING"},
      {".averyveryverylong.txt", ""},
  };
  for (const DosNameCase& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(DosNameFor(row.Name), row.DosName);
  }
}

}  // namespace

namespace {

// The options as the command line has them; the test's own copy, so that
// a change to velk's options does not change what is tested here.
constexpr OptionWord Options[] = {{"--help", false}, {"--version", false}, {"--unit", true, true},
                                  {"--ansi", true},  {"--bin", true},      {"--xbin", true},
                                  {"--pcb", true}};

// The command the advice gives runs as printed: a last part that velk's
// command line reads as an option is left without one.
TEST(OutputNames, RunInFolderAdviceNeverGivesAWordReadAsAnOption) {
  ScratchFolder folder;
  const CurrentFolder here(folder.Path());
  std::filesystem::create_directory(folder.Path() / "sub");
  for (const char* name : {"MENU.ANS", "sub/MENU.ANS", "sub/--xbin", "sub/--XBIN", "sub/--unit"})
    folder.Write(name, "x");
  struct AdviceCase {
    std::string_view TypedName;
    std::string_view OptionWord;
    std::string_view Advice;
  };
  const AdviceCase cases[] = {
      {"sub/MENU.ANS", "", "run velk in the file's folder: cd sub && velk MENU.ANS"},
      {"./MENU.ANS", "--ansi", "drop the './': velk --ansi MENU.ANS"},
      {"sub/?", "", ""},
      {"sub/?", "--pcb", ""},
      {"sub/--help", "", ""},
      {"sub/--version", "", ""},
      {"sub/--ansi", "", ""},
      {"sub/--bin", "", ""},
      {"sub/--xbin", "", ""},
      {"sub/--pcb", "", ""},
      // After an option word, the next word is a name whatever it is.
      {"sub/--xbin", "--ansi", "run velk in the file's folder: cd sub && velk --ansi --xbin"},
      {"sub/--XBIN", "", "run velk in the file's folder: cd sub && velk --XBIN"},
      // --unit stands first, and a colour option may follow it.
      {"sub/--unit", "", ""},
      {"sub/--ansi", "--unit", ""},
      {"sub/MENU.ANS", "--unit --ansi",
       "run velk in the file's folder: cd sub && velk --unit --ansi MENU.ANS"},
      {"sub/--unit", "--unit", "run velk in the file's folder: cd sub && velk --unit --unit"},
  };
  for (const AdviceCase& row : cases) {
    SCOPED_TRACE(std::string(row.TypedName) + " after '" + std::string(row.OptionWord) + "'");
    EXPECT_EQ(RunInFolderAdvice(row.TypedName, {row.OptionWord, "", Options}), row.Advice);
  }
}

// The option a mistyped word names, and the words that name none: one
// that is no option's spelling, one that spells two, one with more than
// letters after its hyphens, and no hyphen at all.
TEST(OutputNames, OptionMeantIsTheOneOptionAWordNearlySpells) {
  struct MeantCase {
    std::string_view Word;
    std::string_view Meant;  // empty: none
  };
  const MeantCase cases[] = {
      {"-ansi", "--ansi"},
      {"--ANSI", "--ansi"},
      {"---Ansi", "--ansi"},
      {"--pcboard", "--pcb"},
      {"--binary", "--bin"},
      {"--xb", "--xbin"},
      {"--xbin=MENU.XB", "--xbin"},  // its own spelling, not the longer one of --bin's
      {"-h", "--help"},
      {"-V", "--version"},
      {"--ansi=MENU.ANS", "--ansi"},
      {"--HELP=1", "--help"},
      {"-x", "--xbin"},
      {"--", ""},
      {"-?", ""},
      {"--help.........", ""},
      {"--ansi2", ""},
      {"--colour", ""},
      {"ansi", ""},
      {"--=MENU.ANS", ""},
  };
  for (const MeantCase& row : cases) {
    SCOPED_TRACE(row.Word);
    const OptionWord* meant = OptionMeant(row.Word, Options);
    EXPECT_EQ(meant == nullptr ? std::string_view() : meant->Word, row.Meant);
  }
  // Two options begin alike: a word that is the beginning of both names
  // neither.
  constexpr OptionWord Alike[] = {{"--binary", true}, {"--bin", true}};
  EXPECT_EQ(OptionMeant("--binar", Alike), nullptr);
  EXPECT_EQ(OptionMeant("--bin", Alike), &Alike[1]);
}

// The way a command takes from here to a file in a folder, looked up on
// the disk: the folder when velk can write there, else a copy here, and
// none where the copy or the rename would replace a file.
TEST(OutputNames, WayFromHereGoesWhereVelkCanWriteAndReplacesNothing) {
  ScratchFolder folder;
  const CurrentFolder here(folder.Path());
  std::filesystem::create_directory(folder.Path() / "sub");
  std::filesystem::create_directory(folder.Path() / "-dash");
  folder.Write("sub/MENU.TXT", "x");
  folder.Write("sub/LONGMENUNAME.TXT", "x");
  folder.Write("sub/LONGMENU.TXT", "taken");
  folder.Write("-dash/MENU.TXT", "x");
  const TypedWords words{"", "112", Options};
  struct WayCase {
    std::string_view Path;
    std::string_view RenamedTo;
    std::string_view Steps;  // "none": no way
  };
  const WayCase cases[] = {
      {"sub/MENU.TXT", "", "cd sub && "},
      {"./sub/MENU.TXT", "", "cd ./sub && "},
      {"-dash/MENU.TXT", "", "cd ./-dash && "},
      {"sub/NOPE.TXT", "", "none"},
      {"sub", "", "none"},  // a folder is no file to convert
      {"sub/LONGMENUNAME.TXT", "LONGMENU.TX", "cd sub && mv LONGMENUNAME.TXT LONGMENU.TX && "},
      {"sub/LONGMENUNAME.TXT", "LONGMENU.TXT", "none"},
      {"sub/LONGMENUNAME.TXT", "", "none"},  // cut to 14, the name would be another
  };
  for (const WayCase& row : cases) {
    SCOPED_TRACE(std::string(row.Path) + " as " + std::string(row.RenamedTo));
    const std::optional<WayToFile> way = WayFromHere(row.Path, row.RenamedTo, words);
    EXPECT_EQ(way ? std::string_view(way->Steps) : "none", row.Steps);
  }
  // The options are other words to velk: a file named like one is
  // reached by no command that would run the option instead.
  folder.Write("sub/--help", "x");
  EXPECT_FALSE(WayFromHere("sub/--help", "", words));
  EXPECT_TRUE(WayFromHere("sub/--help", "", {"--ansi", "", Options}));
}

// A name in another case is looked for in its folder: the first by its
// bytes when there are several, and never one that a blank would part
// into two of velk's words.
TEST(OutputNames, NameInOtherCaseIsAFileVelkCanBeGiven) {
  ScratchFolder folder;
  folder.Write("MENU.TXT", "x");
  folder.Write("Menu.txt", "x");
  folder.Write("menu.txt", "x");
  folder.Write("A B.TXT", "x");
  std::filesystem::create_directory(folder.Path() / "sub");
  folder.Write("sub/DEMO.TXT", "x");
  const CurrentFolder here(folder.Path());
  EXPECT_EQ(NameInOtherCase("", "menu.txt"), "MENU.TXT");
  EXPECT_EQ(NameInOtherCase("", "MENU.TXT"), "Menu.txt");
  EXPECT_EQ(NameInOtherCase("", "a b.txt"), "");
  EXPECT_EQ(NameInOtherCase("sub", "demo.txt"), "DEMO.TXT");
  EXPECT_EQ(NameInOtherCase("sub", "demo.tx"), "");
  EXPECT_EQ(NameInOtherCase("none", "demo.txt"), "");
}

}  // namespace
