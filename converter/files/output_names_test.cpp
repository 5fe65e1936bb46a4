// The names derived from FileName, over the cases where a slip would show.
#include "converter/files/output_names.h"

#include <gtest/gtest.h>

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

// The command the advice gives runs as printed: a last part that velk's
// command line reads as an option is left without one.
TEST(OutputNames, RunInFolderAdviceNeverGivesAWordReadAsAnOption) {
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
    EXPECT_EQ(RunInFolderAdvice(row.TypedName, row.OptionWord), row.Advice);
  }
}

}  // namespace
