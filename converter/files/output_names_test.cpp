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
  };
  for (const AdviceCase& row : cases) {
    SCOPED_TRACE(std::string(row.TypedName) + " after '" + std::string(row.OptionWord) + "'");
    EXPECT_EQ(RunInFolderAdvice(row.TypedName, row.OptionWord), row.Advice);
  }
}

}  // namespace
