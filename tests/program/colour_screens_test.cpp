// The built velk given --ansi or --bin, without a terminal: a word after the
// file refused before anything is touched; the file's name, its failures
// and the warnings of a colour screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/hint_commands.h"
#include "tests/support/process.h"
#include "tests/support/sauce_record_bytes.h"
#include "tests/support/scratch_folder.h"

namespace {

const std::vector<std::string> Environment = {"PATH=/usr/bin:/bin", "TERM=xterm-256color"};

FinishedProcess Velk(const ScratchFolder& folder, const std::vector<std::string>& words,
                     const std::vector<std::string>& environment = Environment) {
  std::vector<std::string> arguments = {VELK_PATH};
  arguments.insert(arguments.end(), words.begin(), words.end());
  return RunWithoutTerminal(arguments, environment, folder.Path());
}

// An XBIN's header with the flags given and what follows it.
std::string Xbin(std::uint16_t width, std::uint8_t flags, const std::string& rest) {
  std::string header = "XBIN\x1a";
  header += static_cast<char>(width & 0xff);
  header += static_cast<char>(width >> 8);
  header += std::string("\x01\x00\x10", 3);  // one row, a 16-row font
  header += static_cast<char>(flags);
  return header + rest;
}

// An ArtWorx screen: its version, its registers (these or black), a font,
// its cells.
std::string Adf(const std::string& registers, const std::string& cells) {
  std::string bytes = "\x01" + registers;
  bytes.resize(1 + 64 * 3, '\0');
  return bytes + std::string(4096, '\0') + cells;
}

// The VGA's own sixteen colours, six bits a primary.
const std::string VgaPalette = [] {
  const char primaries[] = {0,  0,  0,  0,  0,  42, 0,  42, 0,  0,  42, 42, 42, 0,  0,  42,
                            0,  42, 42, 21, 0,  42, 42, 42, 21, 21, 21, 21, 21, 63, 21, 63,
                            21, 21, 63, 63, 63, 21, 21, 63, 21, 63, 63, 63, 21, 63, 63, 63};
  return std::string(primaries, sizeof primaries);
}();

// An iCE Draw screen 80 columns wide: its header, its cells, a font and a
// palette.
std::string Idf(const std::string& cells, const std::string& palette) {
  return std::string(
             "\x04"
             "1.4\0\0\0\0\x4f\0\x18\0",
             12) +
         cells + std::string(4096, '\0') + palette;
}

// ANSI art of one line, and 160 bytes long: one whole row of a screen dump.
const std::string Art = "\x1b[1;33mHi\x1b[0m" + std::string(145, ' ') + "\r\n";

TEST(ColourScreens, AWordAfterTheFileIsRefusedWithSixtyFourAndTouchesNothing) {
  struct RefusalCase {
    std::vector<std::string> Words;
    std::string Error;
  };
  const RefusalCase cases[] = {
      {{"--ansi", "MENU.ANS", "112"},
       "velk: '112' after 'MENU.ANS' is refused: --ansi takes one file name and no attribute, "
       "since the colours come from the file (see velk --help)\n"},
      {{"--bin", "MENU.ANS", "MENU.TP", "31"},
       "velk: 'MENU.TP' after 'MENU.ANS' is refused: --bin takes one file name and no "
       "attribute, since the colours come from the file (see velk --help)\n"},
      {{"--xbin", "MENU.ANS", "$1E"},
       "velk: '$1E' after 'MENU.ANS' is refused: --xbin takes one file name and no "
       "attribute, since the colours come from the file (see velk --help)\n"},
  };
  for (const RefusalCase& row : cases) {
    SCOPED_TRACE(row.Words[2]);
    ScratchFolder folder;
    folder.Write("MENU.ANS", Art);
    const FinishedProcess run = Velk(folder, row.Words);
    EXPECT_EQ(run.Status, 64);
    EXPECT_EQ(run.StandardOutput, "");
    EXPECT_EQ(run.ErrorOutput, row.Error);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"MENU.ANS"});
    EXPECT_EQ(folder.Read("MENU.ANS"), Art);
  }
}

// The file after the option is named, cut and refused as a text screen's is.
TEST(ColourScreens, TheFileFollowsTheRulesOfATextScreensName) {
  struct NameCase {
    std::string Input;
    std::vector<std::string> Words;
    std::vector<std::string> Names;  // in the folder afterwards
    int Status;
    std::string StandardOutput;
    std::string Error;
  };
  const NameCase cases[] = {
      {"MENU.ANS", {"--ansi", "MENU.ANS"}, {"MENU.ANS", "MENU.TP"}, 0, "", ""},
      // The art is ANSI art, which a dump's reader shows otherwise.
      {"MENU.BIN",
       {"--bin", "MENU.BIN"},
       {"MENU.BIN", "MENU.TP"},
       0,
       "",
       "velk: MENU.BIN: holds ANSI escape sequences (ESC [), so it is ANSI art, not a binary "
       "screen dump, and the program shows its bytes as a binary screen dump, not its picture; "
       "this reads it: velk --ansi MENU.BIN\n"},
      {"ABCDEFGHIJ.ANS",
       {"--ansi", "ABCDEFGHIJ.ANS"},
       {"ABCDEFGH.TP", "ABCDEFGHIJ.ANS"},
       0,
       "",
       "velk: ABCDEFGHIJ.ANS: velk names the output after the first 8 characters before the "
       "dot, as DOS names go, and wrote ABCDEFGH.TP\n"},
      {"MENU.ANS",
       {"--ansi", "MISSING.ANS"},
       {"MENU.ANS"},
       2,
       "Runtime error 002 at 0000:0110.\r\n",
       "velk: cannot open 'MISSING.ANS': No such file or directory\n"},
      {"MENU.ANS",
       {"--bin", "NOFOLDER/X.BIN"},
       {"MENU.ANS"},
       3,
       "Runtime error 003 at 0000:0110.\r\n",
       "velk: cannot open 'NOFOLDER/X.BIN': No such file or directory\n"
       "velk: velk takes a path as a name, cut to 14 characters, and names the output after "
       "it up to its first dot; run velk in the file's folder\n"},
      {"MENU.ANS.AND.M",
       {"--ansi", "MENU.ANS.AND.MORE"},
       {"MENU.ANS.AND.M", "MENU.TP"},
       0,
       "",
       "velk: MENU.ANS.AND.MORE: velk takes a name of at most 14 characters and cuts a longer "
       "one, so it converted MENU.ANS.AND.M; rename the file to a DOS name, 8 characters, a dot "
       "and 3\n"},
      {"MENU.ANS",
       {"--ansi", "MENU.ANS.AND.MORE"},
       {"MENU.ANS"},
       2,
       "Runtime error 002 at 0000:0110.\r\n",
       "velk: cannot open 'MENU.ANS.AND.M' (the name 'MENU.ANS.AND.MORE' cut to 14 characters): "
       "No such file or directory\n"
       "velk: velk takes DOS names, 8 characters, a dot and 3, and cuts a longer name to 14 "
       "characters; rename the file to such a name, as MENU.MOR\n"},
      {"MENU.TP",
       {"--bin", "MENU.TP"},
       {"MENU.TP"},
       5,
       "Runtime error 005 at 0000:0120.\r\n",
       "velk: cannot create 'MENU.TP': input and output are the same file, and velk never "
       "overwrites its input\n"},
  };
  for (const NameCase& row : cases) {
    SCOPED_TRACE(row.Words[0] + " " + row.Words[1]);
    ScratchFolder folder;
    folder.Write(row.Input, Art);
    const FinishedProcess run = Velk(folder, row.Words);
    EXPECT_EQ(run.Status, row.Status);
    EXPECT_EQ(run.StandardOutput, row.StandardOutput);
    EXPECT_EQ(run.ErrorOutput, row.Error);
    EXPECT_EQ(folder.Names(), row.Names);
    EXPECT_EQ(folder.Read(row.Input), Art);
    EXPECT_EQ(FailedHintCommand(run.ErrorOutput, row.Words, folder.Path(), VELK_PATH, Environment),
              "");
  }
}

constexpr std::uint8_t CharacterData = 1, AnsiFile = 1, BinaryText = 5;

// What the program cannot show is warned of after the conversion, which
// completes all the same, and the input stays as it was.
TEST(ColourScreens, WarnsOfEachPartOfTheArtThatTheProgramLeavesOut) {
  const std::string wideRow = std::string(132, 'x') + "\r\n";
  const std::string wideDump = std::string(2 * 132 + 10, '\x1f');
  // Z on row 100001: one row past the last a colour screen keeps.
  std::string tall = "A";
  for (int row = 1; row <= 100000; ++row) tall += "\r\n";
  tall += "Z";
  const std::string palette(48, '\x2a');
  const std::vector<std::string> directColour = {"PATH=/usr/bin:/bin", "TERM=xterm-256color",
                                                 "COLORTERM=truecolor"};
  const std::vector<std::string> monochrome = {"PATH=/usr/bin:/bin", "TERM=dumb"};
  struct FindingCase {
    std::string Name;
    std::string Option;
    std::string Bytes;
    std::string Error;
    std::vector<std::string> Environment = ::Environment;
  };
  const FindingCase cases[] = {
      {"WIDE.ANS", "--ansi",
       wideRow + SauceAfterArt({.DataType = CharacterData,
                                .FileType = AnsiFile,
                                .Width = 132,
                                .FileSize = static_cast<std::uint32_t>(wideRow.size())}),
       "velk: WIDE.ANS: its SAUCE record makes the art 132 columns wide; the program shows the "
       "first 80 of each row and leaves the rest out\n"},
      {"SHORT.BIN", "--bin", std::string(161, 'A'),
       "velk: SHORT.BIN: the file ends inside a row, which a screen dump of whole rows never "
       "does; the program draws nothing of that row: its one byte is a character without its "
       "attribute\n"},
      {"WIDE.BIN", "--bin",
       wideDump + SauceAfterArt({.DataType = BinaryText,
                                 .FileType = 66,
                                 .FileSize = static_cast<std::uint32_t>(wideDump.size())}),
       "velk: WIDE.BIN: its SAUCE record makes the art 132 columns wide; the program shows the "
       "first 80 of each row and leaves the rest out\n"
       "velk: WIDE.BIN: the file ends inside a row, which a screen dump of whole rows never "
       "does; the program shows its first 5 cells and the rest of that row blank\n"},
      {"ODD.BIN", "--bin", std::string(163, 'A'),
       "velk: ODD.BIN: the file ends inside a row, which a screen dump of whole rows never "
       "does; the program shows its first cell and the rest of that row blank, and leaves out "
       "the last byte, a character without its attribute\n"},
      {"RIP.ANS", "--ansi",
       wideRow + SauceAfterArt({.DataType = CharacterData,
                                .FileType = 3,
                                .Width = 640,
                                .FileSize = static_cast<std::uint32_t>(wideRow.size())}),
       "velk: RIP.ANS: its SAUCE record describes another kind of file than ANSI art (data type "
       "1, file type 3), so the program draws the art 80 columns wide and without iCE colours, "
       "as if the file had no record\n"},
      {"ANSI.BIN", "--bin",
       std::string(320, 'A') +
           SauceAfterArt(
               {.DataType = CharacterData, .FileType = AnsiFile, .Width = 80, .FileSize = 320}),
       "velk: ANSI.BIN: ends in a SAUCE record of ANSI art, so it is ANSI art, not a binary "
       "screen dump, and the program shows its bytes as a binary screen dump, not its picture; "
       "this reads it: velk --ansi ANSI.BIN\n"},
      {"NARROW.ANS", "--ansi",
       "ten column\r\n" +
           SauceAfterArt(
               {.DataType = CharacterData, .FileType = AnsiFile, .Width = 65535, .FileSize = 12}),
       ""},
      {"TALL.ANS", "--ansi", tall,
       "velk: TALL.ANS: the art goes on for 1 row past row 100000, the last of a colour "
       "screen; the program leaves it out\n"},
      {"WHOLE.BIN", "--bin", std::string(320, 'A'), ""},
      // Read past the last row by more than a read's worth: velk stops
      // there, and cannot say how much was left.
      {"ENDLESS.BIN", "--bin", std::string(160 * 100000 + 200000, 'A'),
       "velk: ENDLESS.BIN: the art goes on past row 100000, the last of a colour screen; velk "
       "read no further, and the program leaves out all past it\n"},
      {"WIDE.XB", "--xbin", Xbin(132, 0, std::string(2 * 132, '\x1f')),
       "velk: WIDE.XB: its header makes the art 132 columns wide; the program shows the first "
       "80 of each row and leaves the rest out\n"},
      {"ANSI.XB", "--xbin", Art,
       "velk: ANSI.XB: holds ANSI escape sequences (ESC [), so it is ANSI art, not an XBIN "
       "screen, and the program draws nothing; this reads it: velk --ansi ANSI.XB\n"},
      {"SAUCED.XB", "--xbin",
       Art + SauceAfterArt({.DataType = CharacterData,
                            .FileType = AnsiFile,
                            .Width = 80,
                            .FileSize = static_cast<std::uint32_t>(Art.size())}),
       "velk: SAUCED.XB: ends in a SAUCE record of ANSI art, so it is ANSI art, not an XBIN "
       "screen, and the program draws nothing; this reads it: velk --ansi SAUCED.XB\n"},
      {"NONE.XB", "--xbin", "plain text\r\n",
       "velk: NONE.XB: does not begin with the header of an XBIN screen, so the program draws "
       "nothing; is it another kind of screen?\n"},
      {"XBIN.ANS", "--ansi", Xbin(1, 0, "A\x1e"),
       "velk: XBIN.ANS: begins with an XBIN header (XBIN and 1Ah), so it is an XBIN screen, not "
       "ANSI art, and the program shows its bytes as ANSI art, not its picture; this reads it: "
       "velk --xbin XBIN.ANS\n"},
      {"ANSI.PCB", "--pcb", Art,
       "velk: ANSI.PCB: holds ANSI escape sequences (ESC [), so it is ANSI art, not a PCBoard "
       "screen, and the program shows its bytes as a PCBoard screen, not its picture; this reads "
       "it: velk --ansi ANSI.PCB\n"},
      {"BOARD.ANS", "--ansi", "@X1Fboard@X07\r\n",
       "velk: BOARD.ANS: holds PCBoard colour codes (@X), so it is a PCBoard screen, not ANSI "
       "art, and the program shows its bytes as ANSI art, not its picture; this reads it: velk "
       "--pcb BOARD.ANS\n"},
      // Its own sign first: a board's screen may hold escapes too.
      {"BOTH.PCB", "--pcb", "@X1Fboard\x1b[0m\r\n", ""},
      // A board's codes among ANSI art: ANSI art alone is theirs too, by its
      // sequences and by its record, but not the other way round.
      {"ANSI.PIP", "--pipe", Art, ""},
      {"ANSI.ASC", "--ctrla", Art, ""},
      {"SAUCED.PIP", "--pipe",
       Art + SauceAfterArt({.DataType = CharacterData,
                            .FileType = AnsiFile,
                            .Width = 80,
                            .FileSize = static_cast<std::uint32_t>(Art.size())}),
       ""},
      {"PIPE.ANS", "--ansi", "|14Hello |07there\r\n",
       "velk: PIPE.ANS: holds pipe colour codes (| and two digits, 00 to 31), so it is a screen "
       "with pipe codes, not ANSI art, and the program shows its bytes as ANSI art, not its "
       "picture; this reads it: velk --pipe PIPE.ANS\n"},
      {"PIPE.ASC", "--ctrla", "|14Hello |07there\r\n",
       "velk: PIPE.ASC: holds pipe colour codes (| and two digits, 00 to 31), so it is a screen "
       "with pipe codes, not a screen with Ctrl-A codes, and the program shows its bytes as a "
       "screen with Ctrl-A codes, not its picture; this reads it: velk --pipe PIPE.ASC\n"},
      {"ANSI.AVT", "--avatar", Art,
       "velk: ANSI.AVT: holds ANSI escape sequences (ESC [), so it is ANSI art, not an Avatar "
       "screen, and the program shows its bytes as an Avatar screen, not its picture; this reads "
       "it: velk --ansi ANSI.AVT\n"},
      // A dump's cells: an attribute 1Bh before a [, beside attributes below
      // 20h, which no text holds.
      {"CELLS.BIN", "--bin", std::string("A\x1b[\x07", 4) + std::string(156, '\x07'), ""},
      {"PAL.XB", "--xbin", Xbin(1, 0x01, palette + "A\x1e"),
       "velk: PAL.XB: the file brings its own sixteen colours, which need a terminal with 24-bit "
       "colour (COLORTERM=truecolor); on this one the program shows the terminal's own "
       "colours\n"},
      {"PAL.XB", "--xbin", Xbin(1, 0x01, palette + "A\x1e"), "", directColour},
      {"PAL.XB", "--xbin", Xbin(1, 0x01, palette + "A\x1e"), "", monochrome},
      {"OWN.ANS", "--ansi", "\x1b[38;2;255;128;0mA\x1b[0;255;128;0tB",
       "velk: OWN.ANS: the art draws in colours beyond the sixteen, which need a terminal with "
       "24-bit colour (COLORTERM=truecolor); on this one the program shows the nearest of the "
       "terminal's sixteen\n"},
      {"OWN.ANS", "--ansi", "\x1b[38;5;208mA", "", directColour},
      {"OWN.ANS", "--ansi", "\x1b[38;5;208mA", "", monochrome},
      // Colours the sixteen hold, in any form, need no 24-bit colour.
      {"VGA.ANS", "--ansi", "\x1b[38;5;1mA\x1b[38;2;255;85;85mB\x1b[48;5;4m\x1b[1;170;0;0tC", ""},
      {"GONE.ANS", "--ansi", "\x1b[38;2;255;128;0mA\x1b[2J\x1b[0mB", ""},
      {"CUT.XB", "--xbin", Xbin(1, 0x01, palette.substr(0, 20)),
       "velk: CUT.XB: the file ends inside the palette or font its header announces, before any "
       "cell, so the program draws nothing\n"},
      {"BARE.XB", "--xbin", Xbin(1, 0, ""),
       "velk: BARE.XB: the file ends where its cells would begin, so the program draws "
       "nothing\n"},
      {"RUN.XB", "--xbin",
       Xbin(1, 0x04,
            "\xc3"
            "A"),
       "velk: RUN.XB: the file ends inside a run of cells; the program leaves out the 4 cells "
       "the run had left\n"},
      {"FONT.XB", "--xbin", Xbin(1, 0x02, std::string(16 * 256, '\0') + "A\x1e"),
       "velk: FONT.XB: the file brings a font of its own, which no terminal shows; the program "
       "draws code page 437's glyphs\n"},
      {"FONTS.XB", "--xbin", Xbin(1, 0x12, std::string(16 * 512, '\0') + "A\x1e"),
       "velk: FONTS.XB: the file brings a font of its own, which no terminal shows; the program "
       "draws code page 437's glyphs, and the file has 512 characters, where attribute bit 3 "
       "picks the second font: there too the program draws the glyph of the byte\n"},
      {"OWN.ADF", "--adf", Adf(std::string(192, '\x2a'), Art),
       "velk: OWN.ADF: the file brings its own sixteen colours, which need a terminal with "
       "24-bit colour (COLORTERM=truecolor); on this one the program shows the terminal's own "
       "colours\n"
       "velk: OWN.ADF: the file brings a font of its own, which no terminal shows; the program "
       "draws code page 437's glyphs\n"},
      {"CUT.ADF", "--adf", Adf("", "").substr(0, 1000),
       "velk: CUT.ADF: the file ends inside the palette or font its header announces, before any "
       "cell, so the program draws nothing\n"},
      {"NONE.IDF", "--idf", Art,
       "velk: NONE.IDF: holds ANSI escape sequences (ESC [), so it is ANSI art, not an iCE Draw "
       "screen, and the program draws nothing; this reads it: velk --ansi NONE.IDF\n"},
      {"NONE.IDF", "--idf", std::string(200, '\0'),
       "velk: NONE.IDF: does not begin with the header of an iCE Draw screen, so the program "
       "draws nothing; is it another kind of screen?\n"},
      // The palette is found before a SAUCE record and its comments: the
      // VGA's own colours, which need no warning. SAUCE names no kind of
      // iCE Draw screen, so a record of ANSI art's says nothing of it.
      {"SAUCE.IDF", "--idf",
       Idf(Art, VgaPalette) + "\x1a" + "COMNT" + std::string(64, 'c') +
           SauceRecordBytes({.DataType = CharacterData, .FileType = AnsiFile, .CommentLines = 1}),
       "velk: SAUCE.IDF: the file brings a font of its own, which no terminal shows; the program "
       "draws code page 437's glyphs\n"},
      {"RUN.IDF", "--idf", Idf(Art + std::string("\x01\x00\x09", 3), VgaPalette),
       "velk: RUN.IDF: the art ends inside one of its codes (a run of cells, a colour), which the "
       "program leaves out; was the file cut short?\n"
       "velk: RUN.IDF: the file brings a font of its own, which no terminal shows; the program "
       "draws code page 437's glyphs\n"},
      {"NONE.TND", "--tnd", std::string(200, '\0'),
       "velk: NONE.TND: does not begin with the header of a TundraDraw screen, so the program "
       "draws nothing; is it another kind of screen?\n"},
      {"CUT.TND", "--tnd",
       std::string("\x18TUNDRA24ab\x06"
                   "c\0\0",
                   15),
       "velk: CUT.TND: the art ends inside one of its codes (a run of cells, a colour), which the "
       "program leaves out; was the file cut short?\n"},
      {"OWN.TND", "--tnd", std::string("\x18TUNDRA24\x02x\0\x12\x34\x56y", 16),
       "velk: OWN.TND: the art draws in colours beyond the sixteen, which need a terminal with "
       "24-bit colour (COLORTERM=truecolor); on this one the program shows the nearest of the "
       "terminal's sixteen\n"},
      {"OWN.TND", "--tnd", std::string("\x18TUNDRA24\x02x\0\x12\x34\x56y", 16), "", directColour},
      // Colours the sixteen hold as they are need no 24-bit terminal.
      {"VGA.TND", "--tnd", std::string("\x18TUNDRA24\x06x\0\xaa\xaa\xaa\0\0\0\xaay", 20), ""},
      {"MACRO.PCB", "--pcb", "@X1FHello @USER@ on @BOARD@",
       "velk: MACRO.PCB: holds @...@ codes other than @X and @CLS@, such as a board's macros, "
       "which only a board fills in; the program shows them as text\n"},
      {"MACRO.PIP", "--pipe", "|14Hello |UN, |CL",
       "velk: MACRO.PIP: holds | codes other than the colours |00 to |31, such as |UN or |CL, "
       "which only a board acts on; the program shows them as text\n"},
      {"PLAIN.PIP", "--pipe", "| Files |14|| |1 |", ""},
      {"PAUSE.ASC", "--ctrla", "\x01HHello\x01P, \x01Nbye",
       "velk: PAUSE.ASC: holds Ctrl-A codes other than its colours, L and >, such as pauses, "
       "delays and the date, which only a board acts on; the program skips them\n"},
      {"PLAIN.ASC", "--ctrla", "\x01HHello\x01N\x01L\x01", ""},
      {"LATER.AVT", "--avatar", "\x16\x01\x1eHi\x16\x09!",
       "velk: LATER.AVT: holds Ctrl-V codes other than Avatar/0's 01h to 08h, such as those of "
       "a later Avatar, which the program does not know; the program skips them\n"},
      {"PLAIN.AVT", "--avatar",
       "\x0cHi\x19!\x03\x16\x08\x1a\x01" +
           SauceAfterArt({.DataType = CharacterData, .FileType = 5, .Width = 80, .FileSize = 10}),
       ""},
      {"PLAIN.PCB", "--pcb",
       "@X1Fmail me @ home@CLS@" +
           SauceAfterArt({.DataType = CharacterData, .FileType = 4, .Width = 80, .FileSize = 24}),
       ""},
      {"WHOLE.ANS", "--ansi",
       wideRow.substr(50) +
           SauceAfterArt(
               {.DataType = CharacterData, .FileType = AnsiFile, .Width = 80, .FileSize = 84}),
       ""},
  };
  for (const FindingCase& row : cases) {
    SCOPED_TRACE(row.Name);
    ScratchFolder folder;
    folder.Write(row.Name, row.Bytes);
    const FinishedProcess run = Velk(folder, {row.Option, row.Name}, row.Environment);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.StandardOutput, "");
    EXPECT_EQ(run.ErrorOutput, row.Error);
    EXPECT_EQ(folder.Read(row.Name), row.Bytes);
    const std::string program = folder.Read(row.Name.substr(0, row.Name.find('.')) + ".TP");
    EXPECT_TRUE(program.ends_with("END.\r\n")) << program;
    EXPECT_EQ(FailedHintCommand(run.ErrorOutput, {row.Option, row.Name}, folder.Path(), VELK_PATH,
                                row.Environment),
              "");
  }
}

// An input that never ends is read up to the canvas's last row and no
// further, under every colour option: /dev/zero draws row after row of
// blank cells, or is no XBIN at all.
TEST(ColourScreens, EndlessInputEndsAtTheLastRow) {
  const std::string pastTheLastRow =
      "velk: ZERO: the art goes on past row 100000, the last of a colour screen; velk read no "
      "further, and the program leaves out all past it\n";
  struct EndlessCase {
    const char* Option;
    std::string Error;
  };
  const EndlessCase cases[] = {
      {"--ansi", pastTheLastRow},
      {"--bin", pastTheLastRow},
      {"--pcb", pastTheLastRow},
      {"--xbin",
       "velk: ZERO: does not begin with the header of an XBIN screen, so the program draws "
       "nothing; is it another kind of screen?\n"},
  };
  // An XBIN one column wide and of no height, a run of 64 cells after
  // another: the reading stops inside a run, which is no end of the file.
  {
    ScratchFolder folder;
    std::string xbin = Xbin(1, 0x04, "");
    xbin[7] = '\0';  // no height: as many rows as the file holds
    for (int run = 0; run < 200000; ++run) xbin += "\xff#\x1e";
    folder.Write("TALL.XB", xbin);
    const FinishedProcess run = Velk(folder, {"--xbin", "TALL.XB"}, Environment);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.ErrorOutput,
              "velk: TALL.XB: the art goes on past row 100000, the last of a colour screen; velk "
              "read no further, and the program leaves out all past it\n");
  }
  for (const EndlessCase& row : cases) {
    SCOPED_TRACE(row.Option);
    ScratchFolder folder;
    std::filesystem::create_symlink("/dev/zero", folder.Path() / "ZERO");
    const FinishedProcess run = Velk(folder, {row.Option, "ZERO"}, Environment);
    ASSERT_FALSE(run.Hung) << "velk read on for ever";
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.ErrorOutput, row.Error);
    EXPECT_TRUE(folder.Read("ZERO.TP").ends_with("END.\r\n"));
  }
}

}  // namespace
