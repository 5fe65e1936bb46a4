// The built velk converting a file without a terminal, as a script runs it:
// the program written byte for byte, nothing on standard output, and on
// standard error the warnings for a line feed that the program cannot hold
// and for the mistakes newcomers make. Its failures are the fault table's
// (tests/faults/failure_codes_test.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/hint_commands.h"
#include "tests/support/process.h"
#include "tests/support/read_only_mount.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::string DemoInput = "Hello\r\n   It's me\r\n\r\n          Menu\r\n";

// TERM says colour, so the default is 31.
const std::string DemoProgram =
    "\r\nprogram DEMO;\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n"
    "  clrscr;\r\n  fastwrite('Hello',  1, 1, 31);\r\n  fastwrite('It''s me',  2, 4, 31);\r\n"
    "  fastwrite('Menu',  4,11, 31);\r\n  normvideo;\r\n  readln;\r\n  normalcursor;\r\n"
    "  clrscr\r\nEND.\r\n";

const std::vector<std::string> Environment = {"PATH=/usr/bin:/bin", "TERM=xterm-256color"};

FinishedProcess ConvertDemo(const ScratchFolder& folder) {
  return RunWithoutTerminal({VELK_PATH, "DEMO.TXT"}, Environment, folder.Path());
}

TEST(Conversion, GoodConversionWritesTheProgramAndNothingToStandardOutput) {
  ScratchFolder folder;
  folder.Write("DEMO.TXT", DemoInput);
  const FinishedProcess run = ConvertDemo(folder);
  EXPECT_FALSE(run.Hung);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output, "");
  EXPECT_EQ(folder.Read("DEMO.TP"), DemoProgram);
  EXPECT_EQ(folder.Read("DEMO.TXT"), DemoInput);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"DEMO.TP", "DEMO.TXT"}));
}

std::string Header() {
  return "\r\nprogram DEMO;\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n  "
         "clrscr;\r\n";
}
const std::string Trailer = "  normvideo;\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\nEND.\r\n";

// Many CR LF lines, so that the conversion takes the fast way through them.
std::string ManyLines(int count) {
  std::string lines;
  for (int line = 0; line < count; ++line) lines += "  Line " + std::to_string(line) + "\r\n";
  return lines;
}

std::string LoneLineFeedWarning(int line, const std::string& name = "DEMO.TXT") {
  return "velk: " + name + ": line " + std::to_string(line) +
         " holds a line feed without a carriage return before it; Pascal does not accept a line "
         "break inside a string, so the program will not compile. DOS screen files end their "
         "lines with CR LF (see INPUT FORMAT in velk(1)).";
}

const std::string MendsDemo =
    " This mends the file and converts it again: sed -i 's/\\r*$/\\r/' DEMO.TXT && velk "
    "DEMO.TXT\n";

// A line feed that no carriage return comes right before is a character of
// its line: the program keeps it, as it always did, and the warning names
// the first one's line, counted as lines are read, up to a 1Ah, with the
// command that mends the file, which leaves nothing to warn of.
TEST(Conversion, LoneLineFeedIsWarnedOfOnceWithItsLineAndTheProgramStaysAsItWas) {
  struct LineFeedCase {
    const char* Name;
    std::string Input;
    int Line;                  // 0: no warning
    std::string Program = "";  // empty: not checked here
  };
  const LineFeedCase cases[] = {
      {"Unix line ends", "Hello\nWorld\n", 1,
       Header() + "  fastwrite('Hello\nWorld\n',  1, 1, 31);\r\n" + Trailer},
      {"one inside a CR LF line", "A\r\n B\r\nC\nD\r\nE\nF\r\n", 3,
       Header() + "  fastwrite('A',  1, 1, 31);\r\n  fastwrite('B',  2, 2, 31);\r\n" +
           "  fastwrite('C\nD',  3, 1, 31);\r\n  fastwrite('E\nF',  4, 1, 31);\r\n" + Trailer},
      {"CR LF throughout", DemoInput, 0, DemoProgram},
      {"a second line feed after a line end", "A\r\n\nB\r\n", 2},
      {"before a carriage return", "A\n\r\nB\r\n", 1},
      {"after a thousand lines", ManyLines(1000) + "x\ny\r\n" + ManyLines(10), 1001},
      {"only after the 1Ah", ManyLines(3) + "\x1A\nB\n", 0},
  };
  for (const LineFeedCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    folder.Write("DEMO.TXT", row.Input);
    const FinishedProcess run = ConvertDemo(folder);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.StandardOutput, "");
    EXPECT_EQ(run.ErrorOutput, row.Line == 0 ? "" : LoneLineFeedWarning(row.Line) + MendsDemo);
    if (!row.Program.empty()) {
      EXPECT_EQ(folder.Read("DEMO.TP"), row.Program);
    }
    EXPECT_EQ(
        FailedHintCommand(run.ErrorOutput, {"DEMO.TXT"}, folder.Path(), VELK_PATH, Environment),
        "");
  }
}

// A text program of more lines than Free Pascal compiles in any form is
// still written whole, and velk says so after the conversion.
TEST(Conversion, AProgramTooLargeToCompileIsWarnedOf) {
  ScratchFolder folder;
  folder.Write("DEMO.TXT", ManyLines(65500));
  const FinishedProcess run = ConvertDemo(folder);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.ErrorOutput,
            "velk: DEMO.TXT: the program draws more different lines than fpc compiles in one "
            "program (some 65,400), so it will not compile; convert the file in parts of fewer "
            "lines\n");
  EXPECT_NE(folder.Read("DEMO.TP").find("  fastwrite('Line 65499', "), std::string::npos);
}

// A SAUCE record of the given data type, after the 1Ah that ends the text;
// character art is of the ANSI file type.
std::string WithSauce(const std::string& text, char dataType) {
  std::string record = "SAUCE00" + std::string(128 - 7, ' ');
  record[94] = dataType;
  record[95] = dataType == 1 ? '\x01' : ' ';
  return text + "\x1A" + record;
}

const std::string PathAdvice =
    "velk: velk takes a path as a name, cut to 14 characters, and names the output after it up "
    "to its first dot; ";
const std::string DosNames =
    "velk: velk takes DOS names, 8 characters, a dot and 3, and cuts a longer name to 14 "
    "characters; ";

// ANSI art of one row, with LF line ends as a Unix editor saves it.
const std::string BoxArt = "\x1b[1;37;44m box \x1b[0m\nline two\n";

// Each warning of a conversion that completes, and of a failure a newcomer's
// habit brings about, with the cases next to them that must not warn. The
// status and standard output are those of the same run without warnings.
// Each command the hints give then runs as printed, in the same folder:
// it must work, and what the row's hints say leaves nothing to warn of.
TEST(Conversion, NewcomersMistakesAreWarnedOfAfterTheRunAndChangeNothingElse) {
  struct WarningCase {
    const char* Name;
    const char* File;  // written with Input, its folders made first
    std::string Input;
    std::vector<std::string> Words;
    int Status;
    std::string Warning;      // all of standard error
    const char* Output = "";  // the program's file, when one is written
    // A folder that velk and the hints' commands find read-only.
    const char* ReadOnly = nullptr;
    // What a file of the same name holds here, in the folder velk runs in.
    const char* Here = nullptr;
  };
  const std::string menu = "  1. Orders\r\n";
  const std::string dump(160, '\x1f');
  const WarningCase cases[] = {
      {"an unquoted $70 leaves 0",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "0"},
       0,
       "velk: DEMO.TXT: attribute 0 draws the text in the colour of its background, so the "
       "program shows none of it; the shell turns an unquoted $70 into 0, so quote an attribute "
       "in hexadecimal: velk DEMO.TXT '$70'\n",
       "DEMO.TP"},
      {"blinking black on black",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "128"},
       0,
       "velk: DEMO.TXT: attribute 128 draws the text in the colour of its background, so the "
       "program shows none of it; the shell turns an unquoted $70 into 0, so quote an attribute "
       "in hexadecimal: velk DEMO.TXT '$70'\n",
       "DEMO.TP"},
      {"grey on grey, given in hexadecimal",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "$77"},
       0,
       "velk: DEMO.TXT: attribute 119 draws the text in the colour of its background, so the "
       "program shows none of it\n",
       "DEMO.TP"},
      {"dark grey on black is seen", "DEMO.TXT", menu, {"DEMO.TXT", "8"}, 0, "", "DEMO.TP"},
      {"black on light grey is seen", "DEMO.TXT", menu, {"DEMO.TXT", "112"}, 0, "", "DEMO.TP"},
      {"an attribute past 255",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "300"},
       0,
       "velk: DEMO.TXT: 300 is past 255, and only an attribute's low 8 bits count, so the "
       "program uses attribute 44\n",
       "DEMO.TP"},
      {"an attribute past 255 in hexadecimal",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "$170"},
       0,
       "velk: DEMO.TXT: '$170' is past 255, and only an attribute's low 8 bits count, so the "
       "program uses attribute 112\n",
       "DEMO.TP"},
      {"an attribute past 255 that reads as -1",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "$FFFFFFFF"},
       0,
       "velk: DEMO.TXT: '$FFFFFFFF' is past 255, and only an attribute's low 8 bits count, so the "
       "program uses attribute 255\n",
       "DEMO.TP"},
      {"an attribute below 0",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "-1"},
       0,
       "velk: DEMO.TXT: -1 is below 0, and only an attribute's low 8 bits count, so the program "
       "uses attribute 255\n",
       "DEMO.TP"},
      {"256, which becomes black on black",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "256"},
       0,
       "velk: DEMO.TXT: 256 is past 255, and only an attribute's low 8 bits count, so the "
       "program uses attribute 0\n"
       "velk: DEMO.TXT: attribute 0 draws the text in the colour of its background, so the "
       "program shows none of it; the shell turns an unquoted $70 into 0, so quote an attribute "
       "in hexadecimal: velk DEMO.TXT '$70'\n",
       "DEMO.TP"},
      {"255, the last attribute", "DEMO.TXT", menu, {"DEMO.TXT", "255"}, 0, "", "DEMO.TP"},
      {"UTF-8 from a Unix editor's lower-case name",
       "notes.txt",
       "Caf\xC3\xA9 \xE2\x95\x94\r\n",
       {"notes.txt"},
       0,
       "velk: notes.txt: looks like UTF-8 text (it holds multi-byte sequences), but velk reads "
       "each byte as one character of code page 437, so the program will show other characters; "
       "prepare it as INPUT FORMAT in velk(1) shows: sed 's/\\r*$/\\r/' notes.txt | iconv -f "
       "UTF-8 -t CP437 > NOTES.TXT\n",
       "notes.TP"},
      {"UTF-8 under the upper-case name keeps its own",
       "DEMO.TXT",
       "Caf\xC3\xA9\r\n",
       {"DEMO.TXT"},
       0,
       "velk: DEMO.TXT: looks like UTF-8 text (it holds multi-byte sequences), but velk reads "
       "each byte as one character of code page 437, so the program will show other characters; "
       "prepare it as INPUT FORMAT in velk(1) shows: mv DEMO.TXT demo.txt && sed 's/\\r*$/\\r/' "
       "demo.txt | iconv -f UTF-8 -t CP437 > DEMO.TXT\n",
       "DEMO.TP"},
      {"UTF-8 with LF line ends, which its command mends too",
       "notes.txt",
       "Caf\xC3\xA9\n\xE2\x95\x94\n",
       {"notes.txt"},
       0,
       LoneLineFeedWarning(1, "notes.txt") +
           " The command of the UTF-8 warning below mends its line ends too.\n"
           "velk: notes.txt: looks like UTF-8 text (it holds multi-byte sequences), but velk "
           "reads each byte as one character of code page 437, so the program will show other "
           "characters; prepare it as INPUT FORMAT in velk(1) shows: sed 's/\\r*$/\\r/' "
           "notes.txt | iconv -f UTF-8 -t CP437 > NOTES.TXT\n",
       "notes.TP"},
      {"LF line ends in a folder",
       "sub/DEMO.TXT",
       "Hello\nWorld\n",
       {"sub/DEMO.TXT", "112"},
       0,
       "velk: sub/DEMO.TXT: 'sub/DEMO' is not a Pascal identifier, so the program will not "
       "compile; run velk in the file's folder: cd sub && velk DEMO.TXT 112\n" +
           LoneLineFeedWarning(1, "sub/DEMO.TXT") +
           " This mends the file and converts it again: cd sub && sed -i 's/\\r*$/\\r/' DEMO.TXT "
           "&& velk DEMO.TXT 112\n",
       "sub/DEMO.TP"},
      {"a frame in code page 437",
       "DEMO.TXT",
       "\xC9\xCD\xBB\r\n\xC8\xCD\xBC\r\n",
       {"DEMO.TXT"},
       0,
       "",
       "DEMO.TP"},
      {"ANSI art",
       "MENU.ANS",
       "\x1B[1;37;44m menu \x1B[0m\r\n",
       {"MENU.ANS"},
       0,
       "velk: MENU.ANS: holds ANSI escape sequences (ESC [), and was converted as a text screen; "
       "this reads its colours: velk --ansi MENU.ANS\n",
       "MENU.TP"},
      {"ANSI art with LF line ends, warned of as art first",
       "BOXART.ANS",
       BoxArt,
       {"BOXART.ANS"},
       0,
       "velk: BOXART.ANS: holds ANSI escape sequences (ESC [), and was converted as a text "
       "screen; this reads its colours: velk --ansi BOXART.ANS\n" +
           LoneLineFeedWarning(1, "BOXART.ANS") +
           " Read as the colour screen it is, as the warning before says, it needs no "
           "mending.\n",
       "BOXART.TP"},
      {"ANSI art known by its SAUCE record",
       "MENU.ANS",
       WithSauce(menu, 1),
       {"MENU.ANS"},
       0,
       "velk: MENU.ANS: ends in a SAUCE record of ANSI art, and was converted as a text screen; "
       "this reads its colours: velk --ansi MENU.ANS\n",
       "MENU.TP"},
      {"a screen dump known by its SAUCE record",
       "MENU.BIN",
       WithSauce(dump.substr(0, 128), 5),  // 64 columns, as the record's file type says
       {"MENU.BIN"},
       0,
       "velk: MENU.BIN: ends in a SAUCE record of a binary screen dump, and was converted as a "
       "text screen; this reads its colours: velk --bin MENU.BIN\n",
       "MENU.TP"},
      {"escapes only after the end of the text",
       "DEMO.TXT",
       menu + "\x1A\x1B[0m",
       {"DEMO.TXT"},
       0,
       "",
       "DEMO.TP"},
      {"the ./ of a shell, with the attribute kept",
       "DEMO.TXT",
       menu,
       {"./DEMO.TXT", "112"},
       0,
       "velk: ./DEMO.TXT: the name before the first dot is empty, so the program will not "
       "compile; drop the './': velk DEMO.TXT 112\n",
       ".TP"},
      {"a path into a folder",
       "sub/DEMO.TXT",
       menu,
       {"sub/DEMO.TXT", "$1E"},
       0,
       "velk: sub/DEMO.TXT: 'sub/DEMO' is not a Pascal identifier, so the program will not "
       "compile; run velk in the file's folder: cd sub && velk DEMO.TXT '$1E'\n",
       "sub/DEMO.TP"},
      {"a path into a folder velk cannot write, copied here",
       "ro/DEMO.TXT",
       menu,
       {"ro/DEMO.TXT", "112"},
       150,
       "velk: cannot create 'ro/DEMO.TP': Read-only file system\n" + PathAdvice +
           "copy the file here, since its folder cannot be written: cp ro/DEMO.TXT . && velk "
           "DEMO.TXT 112\n",
       "",
       "ro"},
      {"a path into a folder velk cannot write, copied here before",
       "ro/DEMO.TXT",
       menu,
       {"ro/DEMO.TXT", "112"},
       150,
       "velk: cannot create 'ro/DEMO.TP': Read-only file system\n" + PathAdvice +
           "a copy of the file is here: velk DEMO.TXT 112\n",
       "",
       "ro",
       "  1. Orders\r\n"},
      {"a path into a folder velk cannot write, its name here another file's",
       "ro/DEMO.TXT",
       menu,
       {"ro/DEMO.TXT", "112"},
       150,
       "velk: cannot create 'ro/DEMO.TP': Read-only file system\n" + PathAdvice +
           "copy the file to a folder that can be written, and run velk there\n",
       "",
       "ro",
       "  2. Reports\r\n"},
      {"a path to a missing folder",
       "DEMO.TXT",
       menu,
       {"no/DEMO.TXT"},
       3,
       "velk: cannot open 'no/DEMO.TXT': No such file or directory\n" + PathAdvice +
           "run velk in the file's folder\n"},
      {"a path to a missing file",
       "sub/DEMO.TXT",
       menu,
       {"sub/NOPE.TXT"},
       2,
       "velk: cannot open 'sub/NOPE.TXT': No such file or directory\n" + PathAdvice +
           "run velk in the file's folder\n"},
      {"a path cut to 14 characters",
       "sub/folder/DEMO.TXT",
       menu,
       {"sub/folder/DEMO.TXT", "112"},
       2,
       "velk: cannot open 'sub/folder/DEM' (the name 'sub/folder/DEMO.TXT' cut to 14 "
       "characters): No such file or directory\n" +
           PathAdvice + "run velk in the file's folder: cd sub/folder && velk DEMO.TXT 112\n"},
      {"a path in another case",
       "sub/DEMO.TXT",
       menu,
       {"sub/demo.txt"},
       2,
       "velk: cannot open 'sub/demo.txt': No such file or directory\n" + PathAdvice +
           "run velk in the file's folder, where the file is DEMO.TXT: cd sub && velk "
           "DEMO.TXT\n"},
      {"a name in another case",
       "DEMO.TXT",
       menu,
       {"demo.txt", "112"},
       2,
       "velk: cannot open 'demo.txt': No such file or directory\n"
       "velk: the folder holds DEMO.TXT, the name in another case: velk DEMO.TXT 112\n"},
      {"an upper-case name, as the entry field types it",
       "menu.txt",
       menu,
       {"MENU.TXT"},
       2,
       "velk: cannot open 'MENU.TXT': No such file or directory\n"
       "velk: the folder holds menu.txt, the name in another case: velk menu.txt\n"},
      {"-h, the short form of --help",
       "DEMO.TXT",
       menu,
       {"-h"},
       2,
       "velk: cannot open '-h': No such file or directory\n"
       "velk: '-h' is no option of velk; the option is --help: velk --help\n"},
      {"-?, which velk does not know",
       "DEMO.TXT",
       menu,
       {"-?"},
       2,
       "velk: cannot open '-?': No such file or directory\n"
       "velk: '-?' is no option of velk; the usage names those it has: velk --help\n"},
      {"an option joined to its file by =",
       "MENU.ANS",
       BoxArt,
       {"--ansi=MENU.ANS"},
       2,
       "velk: cannot open '--ansi=MENU.AN' (the name '--ansi=MENU.ANS' cut to 14 characters): "
       "No such file or directory\n"
       "velk: velk reads --ansi only as a word of its own: velk --ansi MENU.ANS\n"},
      {"an option with one hyphen",
       "MENU.ANS",
       BoxArt,
       {"-ansi", "MENU.ANS"},
       2,
       "velk: cannot open '-ansi': No such file or directory\n"
       "velk: '-ansi' is no option of velk; the option is --ansi: velk --ansi MENU.ANS\n"},
      {"an option in capitals, its file in a folder",
       "art/MENU.ANS",
       BoxArt,
       {"--ANSI", "art/MENU.ANS"},
       2,
       "velk: cannot open '--ANSI': No such file or directory\n"
       "velk: '--ANSI' is no option of velk; the option is --ansi: cd art && velk --ansi "
       "MENU.ANS\n"},
      {"a longer form of an option",
       "BOARD.PCB",
       "@X1F board \r\n",
       {"--pcboard", "BOARD.PCB"},
       2,
       "velk: cannot open '--pcboard': No such file or directory\n"
       "velk: '--pcboard' is no option of velk; the option is --pcb: velk --pcb BOARD.PCB\n"},
      {"a shorter form of an option",
       "DUMP.BIN",
       dump,
       {"--bi", "DUMP.BIN"},
       2,
       "velk: cannot open '--bi': No such file or directory\n"
       "velk: '--bi' is no option of velk; the option is --bin: velk --bin DUMP.BIN\n"},
      {"an option mistyped alone asks for the name",
       "DUMP.BIN",
       dump,
       {"--BIN"},
       2,
       "velk: cannot open '--BIN': No such file or directory\n"
       "velk: '--BIN' is no option of velk; the option is --bin: velk --bin\n"},
      {"an option mistyped before a missing file",
       "DUMP.BIN",
       dump,
       {"-bin", "NOPE.BIN"},
       2,
       "velk: cannot open '-bin': No such file or directory\n"
       "velk: '-bin' is no option of velk; the option is --bin\n"},
      {"a path cut at 14 characters into a folder",
       "bbs/arts/menus/MAIN.ANS",
       BoxArt,
       {"--ansi", "bbs/arts/menus/MAIN.ANS"},
       5,
       "velk: cannot open 'bbs/arts/menus' (the name 'bbs/arts/menus/MAIN.ANS' cut to 14 "
       "characters): Is a directory\n" +
           PathAdvice +
           "run velk in the file's folder: cd bbs/arts/menus && velk --ansi MAIN.ANS\n"},
      {"a name over 14 characters",
       "MESSAGEMENU.ANS",
       BoxArt,
       {"--ansi", "MESSAGEMENU.ANS"},
       2,
       "velk: cannot open 'MESSAGEMENU.AN' (the name 'MESSAGEMENU.ANS' cut to 14 characters): No "
       "such file or directory\n" +
           DosNames +
           "rename the file to such a name: mv MESSAGEMENU.ANS MESSAGEM.ANS && velk --ansi "
           "MESSAGEM.ANS\n"},
      {"a name over 14 characters in a folder",
       "sub/MESSAGEMENU.TXT",
       menu,
       {"sub/MESSAGEMENU.TXT", "112"},
       2,
       "velk: cannot open 'sub/MESSAGEMEN' (the name 'sub/MESSAGEMENU.TXT' cut to 14 characters): "
       "No such file or directory\n" +
           DosNames +
           "rename the file to such a name in its folder: cd sub && mv MESSAGEMENU.TXT "
           "MESSAGEM.TXT && velk MESSAGEM.TXT 112\n"},
      {"a name over 14 characters in a folder velk cannot write",
       "ro/MESSAGEMENU.TXT",
       menu,
       {"ro/MESSAGEMENU.TXT"},
       2,
       "velk: cannot open 'ro/MESSAGEMENU' (the name 'ro/MESSAGEMENU.TXT' cut to 14 characters): "
       "No such file or directory\n" +
           DosNames +
           "copy the file here under such a name, since its folder cannot be written: cp "
           "ro/MESSAGEMENU.TXT MESSAGEM.TXT && velk MESSAGEM.TXT\n",
       "",
       "ro"},
      {"a missing name over 14 characters",
       "DEMO.TXT",
       menu,
       {"MESSAGEMENU.TXT"},
       2,
       "velk: cannot open 'MESSAGEMENU.TX' (the name 'MESSAGEMENU.TXT' cut to 14 characters): No "
       "such file or directory\n" +
           DosNames + "rename the file to such a name, as MESSAGEM.TXT\n"},
      {"a name over 14 characters like an option",
       "DEMO.TXT",
       menu,
       {"--help........."},
       2,
       "velk: cannot open '--help........' (the name '--help.........' cut to 14 characters): No "
       "such file or directory\n" +
           DosNames + "rename the file to such a name\n"},
      {"a name longer than 8 before its dot",
       "MAINMENU2.TXT",
       menu,
       {"MAINMENU2.TXT"},
       0,
       "velk: MAINMENU2.TXT: velk names the output after the first 8 characters before the dot, "
       "as DOS names go, and wrote MAINMENU.TP\n",
       "MAINMENU.TP"},
      // The cut name leads to another file, which is converted; the run
      // says so, as a failed one does.
      {"a name longer than 14 characters",
       "BANNER.TXT.BAK",
       menu,
       {"BANNER.TXT.BAK2"},
       0,
       "velk: BANNER.TXT.BAK2: velk takes a name of at most 14 characters and cuts a longer "
       "one, so it converted BANNER.TXT.BAK; rename the file to a DOS name, 8 characters, a dot "
       "and 3\n",
       "BANNER.TP"},
      {"a name of 14 characters", "BANNER.TXT.BAK", menu, {"BANNER.TXT.BAK"}, 0, "", "BANNER.TP"},
      {"an attribute in C's hexadecimal",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "0x70"},
       0,
       "velk: DEMO.TXT: 0x70 is not an attribute velk reads (a decimal number, or $ and "
       "hexadecimal digits, as in 112 or '$70'), so the program uses the default attribute 31\n",
       "DEMO.TP"},
      // The shell would read an unquoted $7G as a variable: the word is
      // quoted as it must be typed.
      {"an attribute word the shell would change",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "$7G"},
       0,
       "velk: DEMO.TXT: '$7G' is not an attribute velk reads (a decimal number, or $ and "
       "hexadecimal digits, as in 112 or '$70'), so the program uses the default attribute 31\n",
       "DEMO.TP"},
      {"an attribute with an exponent",
       "DEMO.TXT",
       menu,
       {"DEMO.TXT", "1e2"},
       0,
       "velk: DEMO.TXT: 1e2 is not an attribute velk reads (a decimal number, or $ and "
       "hexadecimal digits, as in 112 or '$70'), so the program uses the default attribute 31\n",
       "DEMO.TP"},
      {"a DOS program's /?",
       "DEMO.TXT",
       menu,
       {"/?"},
       2,
       "velk: cannot open '/?': No such file or directory\n"
       "velk: '/?' is a file name to velk, not an option; the syntax screen is: velk '?'\n"},
      {"a path to a word velk reads otherwise",
       "sub/DEMO.TXT",
       menu,
       {"sub/?"},
       2,
       "velk: cannot open 'sub/?': No such file or directory\n"},
      {"a missing file, no more",
       "DEMO.TXT",
       menu,
       {"NOPE.TXT"},
       2,
       "velk: cannot open 'NOPE.TXT': No such file or directory\n"},
      // A unit: its name compiles or not as a program's does, and the
      // commands its warnings give keep --unit.
      {"a unit named by a reserved word",
       "BEGIN.TXT",
       menu,
       {"--unit", "BEGIN.TXT"},
       0,
       "velk: BEGIN.TXT: 'BEGIN' is a reserved word of Pascal, so the unit will not compile; "
       "rename the file (see DESCRIPTION in velk(1))\n",
       "BEGIN.PAS"},
      {"a unit from the ./ of a shell",
       "DEMO.TXT",
       menu,
       {"--unit", "./DEMO.TXT"},
       0,
       "velk: ./DEMO.TXT: the name before the first dot is empty, so the unit will not compile; "
       "drop the './': velk --unit DEMO.TXT\n",
       ".PAS"},
      {"a unit of ANSI art read as a text screen",
       "MENU.ANS",
       "\x1B[1;37;44m menu \x1B[0m\r\n",
       {"--unit", "MENU.ANS"},
       0,
       "velk: MENU.ANS: holds ANSI escape sequences (ESC [), and was converted as a text screen; "
       "this reads its colours: velk --unit --ansi MENU.ANS\n",
       "MENU.PAS"},
      {"a unit's path cut to 14 characters",
       "sub/art/MAIN.ANS",
       BoxArt,
       {"--unit", "--ansi", "sub/art/MAIN.ANS"},
       2,
       "velk: cannot open 'sub/art/MAIN.A' (the name 'sub/art/MAIN.ANS' cut to 14 characters): "
       "No such file or directory\n" +
           PathAdvice +
           "run velk in the file's folder: cd sub/art && velk --unit --ansi MAIN.ANS\n"},
      {"a unit of ANSI art read as an XBIN screen",
       "MENU.ANS",
       BoxArt,
       {"--unit", "--xbin", "MENU.ANS"},
       0,
       "velk: MENU.ANS: holds ANSI escape sequences (ESC [), so it is ANSI art, not an XBIN "
       "screen, and the unit draws nothing; this reads it: velk --unit --ansi MENU.ANS\n",
       "MENU.PAS"},
      {"a unit's name in another case, with its attribute",
       "DEMO.TXT",
       menu,
       {"--unit", "demo.txt", "112"},
       2,
       "velk: cannot open 'demo.txt': No such file or directory\n"
       "velk: the folder holds DEMO.TXT, the name in another case: velk --unit DEMO.TXT 112\n"},
      // --unit mistyped, or an option mistyped after it: the command keeps
      // the unit, its colour option and the attribute typed.
      {"a longer form of --unit, with an attribute",
       "DEMO.TXT",
       menu,
       {"--units", "DEMO.TXT", "112"},
       2,
       "velk: cannot open '--units': No such file or directory\n"
       "velk: '--units' is no option of velk; the option is --unit: velk --unit DEMO.TXT 112\n"},
      {"--unit with one hyphen, before a colour option",
       "MENU.ANS",
       BoxArt,
       {"-unit", "--ansi", "MENU.ANS"},
       2,
       "velk: cannot open '-unit': No such file or directory\n"
       "velk: '-unit' is no option of velk; the option is --unit: velk --unit --ansi MENU.ANS\n"},
      {"--unit joined to its file by =",
       "DEMO.TXT",
       menu,
       {"--unit=DEMO.TXT", "112"},
       2,
       "velk: cannot open '--unit=DEMO.TX' (the name '--unit=DEMO.TXT' cut to 14 characters): "
       "No such file or directory\n"
       "velk: velk reads --unit only as a word of its own: velk --unit DEMO.TXT 112\n"},
      {"a colour option mistyped after --unit",
       "art/MENU.ANS",
       BoxArt,
       {"--unit", "-ansi", "art/MENU.ANS"},
       2,
       "velk: cannot open '-ansi': No such file or directory\n"
       "velk: '-ansi' is no option of velk; the option is --ansi: cd art && velk --unit --ansi "
       "MENU.ANS\n"},
      // An option spelt right, where velk reads no option: where it does.
      {"--unit after a colour option",
       "MENU.ANS",
       BoxArt,
       {"--ansi", "--unit"},
       2,
       "velk: cannot open '--unit': No such file or directory\n"
       "velk: velk reads --unit only as its first word: velk --unit --ansi\n"},
      {"a second colour option",
       "MENU.ANS",
       BoxArt,
       {"--unit", "--ansi", "--bin"},
       2,
       "velk: cannot open '--bin': No such file or directory\n"
       "velk: velk reads --bin only as its first word, or after --unit: velk --unit --bin\n"},
      {"a unit would replace its input",
       "DEMO.PAS",
       menu,
       {"--unit", "DEMO.PAS"},
       5,
       "velk: cannot create 'DEMO.PAS': input and output are the same file, and velk never "
       "overwrites its input\n"},
      {"a unit's line feed is a character it draws",
       "DEMO.TXT",
       "A\nB\r\n",
       {"--unit", "DEMO.TXT"},
       0,
       "velk: DEMO.TXT: line 1 holds a line feed without a carriage return before it; the unit "
       "draws it as a character, and the rest of the line on the same row. DOS screen files end "
       "their lines with CR LF (see INPUT FORMAT in velk(1)). This mends the file and converts it "
       "again: sed -i 's/\\r*$/\\r/' DEMO.TXT && velk --unit DEMO.TXT\n",
       "DEMO.PAS"},
      // A board's macro is a field of the unit, not text left over.
      {"a unit of a PCBoard screen with a macro",
       "MENU.PCB",
       "@X1EHi @USER@\r\n",
       {"--unit", "--pcb", "MENU.PCB"},
       0,
       "",
       "MENU.PAS"},
      {"a field cut by the right edge, and another",
       "DEMO.TXT",
       std::string(75, ' ') + "@USERNAME\r\n" + std::string(59, ' ') + "@WIDE:30@\r\n" +
           std::string(74, ' ') + "@TIME@\r\n",
       {"--unit", "DEMO.TXT"},
       0,
       "velk: DEMO.TXT: the field @USER (screen 1, row 1, column 76) is cut by the screen's right "
       "edge; the unit's field is the 5 cells that show, and 1 more field is cut so\n",
       "DEMO.PAS"},
      {"a field wider than the room left",
       "DEMO.TXT",
       "\r\n" + std::string(59, ' ') + "@WIDE:30@\r\n",
       {"--unit", "DEMO.TXT"},
       0,
       "velk: DEMO.TXT: the field @WIDE:30@ (screen 1, row 2, column 60) is 30 cells wide, past "
       "the screen's right edge; the unit's field is the 21 cells that show\n",
       "DEMO.PAS"},
      {"a unit of more screens than it holds",
       "DEMO.TXT",
       ManyLines(25 * 4002),
       {"--unit", "DEMO.TXT"},
       0,
       "velk: DEMO.TXT: the file goes on for 2 screens past screen 4000, the last a unit holds; "
       "the unit leaves them out\n",
       "DEMO.PAS"},
      {"more placeholders than a unit makes fields of",
       "DEMO.TXT",
       [] {
         std::string row;
         while (row.size() < 78) row += "@A@";
         std::string text;
         for (int line = 0; line < 61000 / 26; ++line) text += row + "\r\n";
         return text;
       }(),
       {"--unit", "DEMO.TXT"},
       0,
       "velk: DEMO.TXT: the unit makes fields of the first 60000 placeholders, the most fpc "
       "compiles in one unit; the 996 after them are drawn as text\n",
       "DEMO.PAS"},
  };
  for (const WarningCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    std::filesystem::create_directories((folder.Path() / row.File).parent_path());
    folder.Write(row.File, row.Input);
    if (row.Here != nullptr)
      folder.Write(std::filesystem::path(row.File).filename().string(), row.Here);
    const std::function<void()> inChild = [&] {
      if (row.ReadOnly != nullptr) MountReadOnly(folder.Path() / row.ReadOnly);
    };
    std::vector<std::string> arguments = {VELK_PATH};
    arguments.insert(arguments.end(), row.Words.begin(), row.Words.end());
    const FinishedProcess run = RunWithoutTerminal(arguments, Environment, folder.Path(), inChild);
    if (run.Status == NoMountNamespace) GTEST_SKIP() << "no mount namespace to be had here";
    EXPECT_EQ(run.Status, row.Status);
    EXPECT_EQ(run.ErrorOutput, row.Warning);
    if (row.Status == 0) {
      EXPECT_EQ(run.StandardOutput, "");
      EXPECT_TRUE(folder.Holds(row.Output)) << row.Output;
    } else {
      char report[32];
      std::snprintf(report, sizeof report, "Runtime error %03d ", row.Status);
      EXPECT_TRUE(run.StandardOutput.starts_with(report)) << run.StandardOutput;
    }
    EXPECT_EQ(FailedHintCommand(run.ErrorOutput, row.Words, folder.Path(), VELK_PATH, Environment,
                                inChild),
              "");
  }
}

// The command the UTF-8 warning gives, run as it stands, leaves a file
// under the upper-case name that velk reads as drawn, with no warning left:
// from a lower-case name, from the upper-case name itself, which the
// command may not overwrite while it reads it, and from a name in a folder,
// whose folder keeps its name; for ANSI art, with its escape sequences and
// its LF line ends kept, which end its lines as they are.
TEST(Conversion, TheUtf8WarningsCommandPreparesTheFile) {
  struct Case {
    std::string Option;
    std::string Name;
    std::string Prepared;  // the file's name afterwards
    std::string Text;
    std::string Bytes;  // of the prepared file
    std::string Drawn;  // a part of the program
  };
  const std::string frame = "\x1b[1;34m\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n\x1b[0m\xE2\x96\x80";
  const std::vector<Case> cases = {
      {"", "notes.txt", "NOTES.TXT", "Caf\xC3\xA9\n\xE2\x95\x94\n", "Caf\x82\r\n\xC9\r\n",
       "('Caf\x82'"},
      {"", "DEMO.TXT", "DEMO.TXT", "Caf\xC3\xA9\n\xE2\x95\x94\n", "Caf\x82\r\n\xC9\r\n",
       "('Caf\x82'"},
      {"", "art/menu.txt", "art/MENU.TXT", "Caf\xC3\xA9\n\xE2\x95\x94\n", "Caf\x82\r\n\xC9\r\n",
       "('Caf\x82'"},
      {"--ansi", "menu.ans", "MENU.ANS", frame, "\x1b[1;34m\xC9\xCD\xBB\n\x1b[0m\xDF",
       "(text: '\xC9\xCD\xBB'; colours: '090909'),\r\n    (text: '\xDF'; colours: '07'),"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    std::filesystem::create_directory(folder.Path() / "art");
    folder.Write(row.Name, row.Text);
    const std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "TERM=xterm-256color"};
    auto velk = [&](const std::string& name, const std::filesystem::path& directory) {
      std::vector<std::string> words = {VELK_PATH, name};
      if (!row.Option.empty()) words.insert(words.begin() + 1, row.Option);
      return RunWithoutTerminal(words, environment, directory);
    };
    const FinishedProcess warned = velk(row.Name, folder.Path());
    const std::string lead = "in velk(1) shows: ";
    const std::size_t start = warned.ErrorOutput.find(lead);
    ASSERT_NE(start, std::string::npos) << warned.ErrorOutput;
    const std::size_t end = warned.ErrorOutput.find('\n', start);
    const std::string command =
        warned.ErrorOutput.substr(start + lead.size(), end - start - lead.size());
    const FinishedProcess prepared =
        RunWithoutTerminal({"/bin/sh", "-c", command}, environment, folder.Path());
    ASSERT_EQ(prepared.Status, 0) << command << "\n" << prepared.Output;

    EXPECT_EQ(folder.Read(row.Prepared), row.Bytes);
    // In the file's own folder, where its name makes the program's.
    const std::filesystem::path preparedFile = folder.Path() / row.Prepared;
    const FinishedProcess converted =
        velk(preparedFile.filename().string(), preparedFile.parent_path());
    EXPECT_EQ(converted.Status, 0);
    EXPECT_EQ(converted.ErrorOutput, "");
    const std::string program = folder.Read(row.Prepared.substr(0, row.Prepared.find('.')) + ".TP");
    EXPECT_NE(program.find(row.Drawn), std::string::npos) << program;
  }
}

}  // namespace
