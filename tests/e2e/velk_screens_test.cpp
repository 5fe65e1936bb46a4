// The built velk on a real terminal emulator: what each way of starting it
// puts on the screen, which keys the entry field takes as a user types
// them, and that every end leaves the terminal's modes as it found them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/terminal_screen.h"
#include "tests/e2e/vga_colours.h"
#include "tests/e2e/workbench.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/process.h"
#include "tests/support/sauce_record_bytes.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace DialogueText;

// What a terminal sends for these keys.
constexpr std::string_view Enter = "\r";
constexpr std::string_view Backspace = "\x7f";
constexpr std::string_view LeftArrow = "\x1b[D";
constexpr std::string_view RightArrow = "\x1b[C";
constexpr std::string_view DeleteKey = "\x1b[3~";
// The digit after the semicolon is one plus a sum of modifiers: Shift counts 1, Alt 2 and Ctrl 4.
// So 2 is Shift, 3 is Alt and 5 is Ctrl, and the letter or tilde at the end still names the key
// itself.
constexpr std::string_view ShiftLeft = "\x1b[1;2D";
constexpr std::string_view CtrlLeft = "\x1b[1;5D";
constexpr std::string_view AltLeft = "\x1b[1;3D";
constexpr std::string_view CtrlDelete = "\x1b[3;5~";
// Alt with a letter arrives as ESC and then the letter. The two bytes must reach velk together,
// and Keys sees to that by keeping a part that begins with ESC whole.
constexpr std::string_view AltQ = "\x1bq";
// A line feed, not the carriage return that Enter sends, so the entry field can tell the two
// apart.
constexpr std::string_view CtrlJ = "\n";
constexpr std::string_view F1 = "\x1bOP";
constexpr std::string_view CtrlC = "\x03";

// Palette indices of the ANSI colours that the PC attributes come out as.
constexpr int Black = 0, Red = 1, Blue = 4, LightGrey = 7, BrightWhite = 15;

constexpr CellLook ConsoleText{};  // the terminal's own default colours
// Attribute 31 is $1F: the low four bits give foreground 15, and bits 4 to 6 give background 1,
// which is blue on the PC but index 4 in the ANSI palette.
constexpr CellLook BrightWhiteOnBlue{.Foreground = BrightWhite, .Background = Blue};
// Attribute 112 is $70: foreground 0 on background 7, two colours whose numbers are the same in
// both orders.
constexpr CellLook BlackOnLightGrey{.Foreground = Black, .Background = LightGrey};

// A whole row of the screen: the text from the column on, blanks elsewhere.
std::string Line(std::string_view text, int column = 1) {
  // Columns count from 1, so the column passed in must be at least 1. An empty text gives a wholly
  // blank row.
  std::string row(TerminalColumns, ' ');
  // A text that reaches past the right edge makes the row longer here: 80 characters from column 3
  // on a row of 80 give 82. The cut below brings the row back to the screen's width, so the excess
  // is dropped and not expected on the next row.
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row.substr(0, TerminalColumns);
}

// Each part is one key, unless it is plain text of several characters,
// which is typed one character at a time.
std::vector<std::string> Keys(std::initializer_list<std::string_view> parts) {
  std::vector<std::string> keys;
  for (std::string_view part : parts) {
    // A byte with its high bit set belongs to a UTF-8 character, so such a part stays whole; typed
    // byte by byte it would no longer stand for one key. Parts must not be empty, since the first
    // byte is read.
    const bool oneKey = part.size() == 1 || part[0] == '\x1b' ||
                        std::any_of(part.begin(), part.end(), [](char c) { return c & 0x80; });
    if (oneKey) {
      keys.emplace_back(part);
    } else {
      // "menu.txt" becomes eight keys, one for each character, in the order written.
      for (char character : part) keys.emplace_back(1, character);
    }
  }
  return keys;
}

// The program velk writes for a single line "Hi" at row 1, column 1.
std::string ProgramForHi(std::string_view baseName, std::string_view attribute) {
  // The expected file is spelled out byte for byte, with its blank lines and CR LF line ends, so a
  // change in the layout velk writes shows up in each test that compares a program with it.
  std::string program =
      "\r\nprogram " + std::string(baseName) +
      ";\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n  clrscr;\r\n";
  // The attribute is the decimal text that the program should hold, whatever form the command line
  // used: a run with $CF expects 207 here.
  program += "  fastwrite('Hi',  1, 1, " + std::string(attribute) + ");\r\n";
  program += "  normvideo;\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\nEND.\r\n";
  return program;
}

// Holds one scratch folder and one terminal for each test. A test writes its input to the folder,
// calls Run, types keys if velk asks for a name, calls ExpectEnd, and then compares the screen and
// the files left in the folder.
class VelkOnTerminal : public ::testing::Test {
 protected:
  // Starts velk in the scratch folder, so plain file names on its command line refer to files
  // there. A change is written NAME=value, or as a bare NAME in the cases that want the variable
  // gone, such as TERM.
  void Run(const std::vector<std::string>& words, const std::vector<std::string>& changes = {}) {
    std::vector<std::string> arguments = {VELK_PATH};
    arguments.insert(arguments.end(), words.begin(), words.end());
    screen_.Start(arguments, ControlledEnvironment(changes), folder_.Path());
  }

  // Sends each key in a call of its own and does not wait for its echo. A test that depends on
  // what is already shown has to wait for that itself.
  void TypeKeys(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) screen_.Type(key);
  }

  // Keys should be typed after this has seen the prompt, which tells that velk has drawn its
  // dialogue and reached the field. A failure here ends this helper but not the test that called
  // it.
  void WaitForEntryField() {
    ASSERT_TRUE(screen_.WaitForText(7, 3, EnterFilename)) << screen_.Dump();
  }

  // Waits for the end, then checks its status and that the terminal's modes
  // are those from before the run, whichever way it ended.
  void ExpectEnd(int status) {
    // Tests of the final screen call this before they read it, so that they compare what a
    // finished run left behind and not a dialogue still being drawn.
    std::optional<int> exit = screen_.WaitForExit();
    ASSERT_TRUE(exit.has_value()) << "velk did not end; the screen:\n" << screen_.Dump();
    EXPECT_EQ(*exit, status) << screen_.Dump();
    // Checked for failing ends too: the tests come here with 0, 2, 64 and 255, and each must give
    // back the modes the terminal had before the run.
    EXPECT_TRUE(SameModes(screen_.ModesBefore(), screen_.ModesNow()))
        << "before: " << DescribeModes(screen_.ModesBefore())
        << "\nafter:  " << DescribeModes(screen_.ModesNow());
  }

  // The rows given, and every other row blank.
  void ExpectScreen(const std::map<int, std::string>& rows) {
    // Set after the first wrong row, so that the full dump is printed once however many rows
    // differ.
    bool shown = false;
    for (int row = 1; row <= TerminalRows; ++row) {
      auto expected = rows.find(row);
      // A row that the map leaves out is expected blank, so stray output anywhere on the screen
      // fails the test even when the named rows are right.
      const std::string expectedRow = expected == rows.end() ? Line("") : expected->second;
      if (screen_.Row(row) == expectedRow) continue;
      ADD_FAILURE() << "row " << row << "\n  expected |" << expectedRow << "|\n  saw      |"
                    << screen_.Row(row) << "|\n"
                    << (shown ? "" : "on the screen\n" + screen_.Dump());
      shown = true;
    }
  }

  // Compares colours and modes cell by cell and says nothing about the characters; the text needs
  // its own check with ExpectScreen or Row. A length of 0 checks nothing.
  void ExpectLook(int row, int firstColumn, std::size_t length, const CellLook& look) {
    for (int column = firstColumn; column < firstColumn + static_cast<int>(length); ++column)
      EXPECT_EQ(screen_.Cell(row, column).Look, look) << "row " << row << ", column " << column;
  }

  // Both numbers come from one reading of the cursor, so they belong to the same moment.
  void ExpectCursor(int row, int column) {
    ScreenCursor cursor = screen_.Cursor();
    EXPECT_EQ(cursor.Row, row) << "the cursor's row";
    EXPECT_EQ(cursor.Column, column) << "the cursor's column";
  }

  // Declared before the terminal, so it is destroyed after it: the folder outlives the terminal
  // whose program runs inside it.
  ScratchFolder folder_;
  TerminalScreen screen_;
};

// --- velk ? ----------------------------------------------------------------

class SyntaxScreen : public VelkOnTerminal,
                     public ::testing::WithParamInterface<std::vector<std::string>> {};

// The words after the question mark vary between the cases, but the screen must not: velk shows
// the same texts, ends with 0 and converts nothing.
TEST_P(SyntaxScreen, ShowsTheElevenTextsInTheDefaultAttributeAndNothingElse) {
  Run(GetParam());
  ExpectEnd(0);

  // The map keeps one text for a row, so this works as long as no two of the syntax texts share a
  // row; a second one would replace the first in the expectation.
  std::map<int, std::string> rows;
  for (const PlacedText& text : SyntaxTexts) rows[text.Row] = Line(text.Text, text.Column);
  ExpectScreen(rows);
  for (const PlacedText& text : SyntaxTexts) {
    SCOPED_TRACE(text.Text);
    ExpectLook(text.Row, text.Column, text.Text.size(), BrightWhiteOnBlue);
    // The blanks beside each text keep the colours of the cleared screen.
    ExpectLook(text.Row, text.Column - 1, 1, ConsoleText);
    ExpectLook(text.Row, text.Column + static_cast<int>(text.Text.size()), 1, ConsoleText);
  }
  // No text stands on row 1, so its whole width must keep the terminal's own colours. This would
  // catch a screen that was cleared in the texts' attribute.
  ExpectLook(1, 1, TerminalColumns, ConsoleText);
  ExpectCursor(19, 1);
  // No program may be written, not even in the case whose further words include a file name.
  EXPECT_TRUE(folder_.Names().empty());
}

// An attribute or a file name after the question mark is ignored, in whichever order they come.
INSTANTIATE_TEST_SUITE_P(Words, SyntaxScreen,
                         ::testing::Values(std::vector<std::string>{"?"},
                                           std::vector<std::string>{"?", "112"},
                                           std::vector<std::string>{"?", "$70", "MENU.TXT"}));

// On a terminal smaller than the screen, what fits is drawn as on a 25x80
// one and nothing else: no row past the last drawn over it, no cell past
// the last column wrapped onto the next row, no cursor move off it.
struct SmallTerminal {
  const char* Name;
  int Rows;
  int Columns;
  friend void PrintTo(const SmallTerminal& size, std::ostream* out) { *out << size.Name; }
};

// Not built on VelkOnTerminal, whose terminal has the full size: here each case needs a terminal
// made with its own rows and columns.
class SyntaxOnASmallTerminal : public ::testing::TestWithParam<SmallTerminal> {};

TEST_P(SyntaxOnASmallTerminal, ShowsThePartThatFitsAndNothingElse) {
  const SmallTerminal& size = GetParam();
  ScratchFolder folder;
  TerminalScreen screen(size.Rows, size.Columns);
  screen.Start({VELK_PATH, "?"}, ControlledEnvironment(), folder.Path());
  // The result is an optional, so a run that never ended compares unequal to 0 and fails here as
  // well.
  ASSERT_EQ(screen.WaitForExit(), 0) << screen.Dump();

  // The expectation is built for the full screen first and cut to the small terminal below. That
  // way it says what the large screen would show in the same cells, not what a layout fitted to
  // the small one would be.
  std::map<int, std::string> rows;
  for (const PlacedText& text : SyntaxTexts) rows[text.Row] = Line(text.Text, text.Column);
  for (int row = 1; row <= size.Rows; ++row) {
    const std::string whole = rows.contains(row) ? rows[row] : Line("");
    EXPECT_EQ(screen.Row(row), whole.substr(0, static_cast<std::size_t>(size.Columns)))
        << "row " << row << " on the screen\n"
        << screen.Dump();
  }
  // A move to row 19 on a shorter terminal is left out, and the cursor
  // stays where clearing put it.
  EXPECT_EQ(screen.Cursor().Row, size.Rows >= 19 ? 19 : 1);
  EXPECT_EQ(screen.Cursor().Column, 1);
}

// The first case loses rows, the second columns and the third both. Row 19 exists only on the one
// with 25 rows, so the cursor ends there in that case and on row 1 in the other two.
INSTANTIATE_TEST_SUITE_P(Sizes, SyntaxOnASmallTerminal,
                         ::testing::Values(SmallTerminal{"FifteenRows", 15, 80},
                                           SmallTerminal{"SixtyColumns", 25, 60},
                                           SmallTerminal{"TenBySixty", 10, 60}),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

// --- velk MENU.TXT [attribute] ---------------------------------------------

struct ReportCase {
  std::string Name;
  std::vector<std::string> Words;
  // Numbers are set flush right in three places, as in "  7" and " 31", which keeps the report 31
  // columns wide for any attribute.
  std::string Report;  // row 4, columns 1 to 31
  CellLook Sample;
  // What the generated program must hold: the attribute in decimal and without padding, unlike the
  // number in the report.
  std::string_view AttributeText;
  std::string Warning = "";  // on standard error, below "Conversion complete!"
  friend void PrintTo(const ReportCase& row, std::ostream* out) { *out << row.Name; }
};

class AttributeReport : public VelkOnTerminal, public ::testing::WithParamInterface<ReportCase> {};

// Follows one attribute to the three places where it appears: as a number in the report, as the
// colours of the sample and as the last argument of fastwrite in the written program.
TEST_P(AttributeReport, ShowsTheSampleInTheAttributeAndTheTextInTheTerminalsColours) {
  const ReportCase& report = GetParam();
  folder_.Write("MENU.TXT", "Hi\r\n");
  Run(report.Words);
  ExpectEnd(0);

  // The report takes columns 1 to 31 and eight blanks take 32 to 39, so the sample begins at
  // column 40. The colour checks below rely on these columns.
  std::map<int, std::string> rows = {
      {2, Line(NewFile)},
      {4, Line(std::string(report.Report) + std::string(8, ' ') + std::string(Sample))},
      {6, Line(ConversionComplete)}};
  // The terminal wraps the warning at its last column.
  int row = 7;
  // Cuts the warning where the terminal wraps it. The one for 1e2 has 164 characters, so at 80
  // columns it fills rows 7 and 8 and puts four characters on row 9. Without a warning the loop
  // does not run and row stays 7.
  for (std::size_t at = 0; at < report.Warning.size(); at += TerminalColumns)
    rows[row++] = Line(report.Warning.substr(at, TerminalColumns));
  ExpectScreen(rows);
  ExpectLook(2, 1, NewFile.size(), ConsoleText);
  ExpectLook(4, 1, 31, ConsoleText);
  ExpectLook(4, 40, Sample.size(), report.Sample);
  // A cell to the right of the sample, which must be back in the terminal's colours: the attribute
  // may not run on past the sample's end.
  ExpectLook(4, 62, 1, ConsoleText);
  ExpectLook(6, 1, ConversionComplete.size(), ConsoleText);
  // The loop above left row one below the last line printed: 7 without a warning, 10 after the
  // three rows of the refused attribute.
  ExpectCursor(row, 1);
  EXPECT_EQ(folder_.Read("MENU.TP"), ProgramForHi("MENU", report.AttributeText));
}

// $CF is 207: its top bit is blink, the next three bits give 4, which is red on the PC and palette
// index 1, and the low four give 15, bright white. A word that is not an attribute still converts
// the file, with the default 31, and the run ends with 0.
INSTANTIATE_TEST_SUITE_P(
    Words, AttributeReport,
    ::testing::Values(
        ReportCase{"Decimal", {"MENU.TXT", "112"}, ChosenReport("112"), BlackOnLightGrey, "112"},
        ReportCase{
            "Hexadecimal", {"MENU.TXT", "$70"}, ChosenReport("112"), BlackOnLightGrey, "112"},
        ReportCase{"BlinkingBrightWhiteOnRed",
                   {"MENU.TXT", "$CF"},
                   ChosenReport("207"),
                   {.Foreground = BrightWhite, .Background = Red, .Blink = true},
                   "207"},
        // Seven is light grey on black: the terminal's default colours are
        // not assumed to be those.
        ReportCase{"LightGreyOnBlack",
                   {"MENU.TXT", "7"},
                   ChosenReport("  7"),
                   {.Foreground = LightGrey, .Background = Black},
                   "7"},
        ReportCase{"Default", {"MENU.TXT"}, DefaultReport(" 31"), BrightWhiteOnBlue, "31"},
        ReportCase{"Refused",
                   {"MENU.TXT", "1e2"},
                   DefaultReport(" 31"),
                   BrightWhiteOnBlue,
                   "31",
                   "velk: MENU.TXT: 1e2 is not an attribute velk reads (a decimal number, or $ and "
                   "hexadecimal digits, as in 112 or '$70'), so the program uses the default "
                   "attribute 31"},
        ReportCase{"FurtherWordsIgnored",
                   {"MENU.TXT", "112", "31"},
                   ChosenReport("112"),
                   BlackOnLightGrey,
                   "112"}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// The dialogue's text is cut at a narrow terminal's last column, as the
// drawn sample is: each text stays on its row, and the report's label on
// the row of its number.
TEST(DialogueOnANarrowTerminal, KeepsEachTextOnItsRow) {
  ScratchFolder folder;
  folder.Write("README", "A line of text\r\n");
  TerminalScreen screen(10, 40);
  screen.Start({VELK_PATH, "README", "112"}, ControlledEnvironment(), folder.Path());
  ASSERT_EQ(screen.WaitForExit(), 0) << screen.Dump();

  // The report and the blanks after it take 39 columns, so at a width of 40 just the first
  // character of the sample is left on row 4. The rows are written at full width here and cut in
  // the loop below.
  const std::map<int, std::string> rows = {
      {2, Line(NewFile)},
      {4, Line(ChosenReport("112") + std::string(8, ' ') + std::string(Sample))},
      {6, Line(ConversionComplete)}};
  for (int row = 1; row <= 10; ++row) {
    const std::string whole = rows.contains(row) ? rows.at(row) : Line("");
    EXPECT_EQ(screen.Row(row), whole.substr(0, 40)) << "row " << row << "\n" << screen.Dump();
  }
  // The cursor is on the row after the completion, as on a wide terminal, which shows that no text
  // wrapped and pushed the later ones down.
  EXPECT_EQ(screen.Cursor().Row, 7);
  EXPECT_EQ(screen.Cursor().Column, 1);
}

// The sample shows each of the sixteen foregrounds and the eight
// backgrounds in the VGA's own colours with 24-bit colour, and in the
// terminal's palette without.
TEST(SampleColours, AreTheVgasWithTwentyFourBitColourAndThePalettesWithout) {
  // One folder serves all 32 runs, so from the second run on MENU.TP is already there and velk
  // must still end with 0.
  ScratchFolder folder;
  folder.Write("MENU.TXT", "Hi\r\n");
  for (const bool direct : {true, false}) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      // Every background twice, each time under another foreground.
      const int background = (foreground + 3) % 8;
      // The background stays below 8, so bit 7 is never set and no sample blinks. Foreground 15
      // goes with background (15 + 3) % 8 = 2, which makes 2 * 16 + 15 = 47. The shift by 3 also
      // keeps the two colours of an attribute different.
      const int attribute = background << 4 | foreground;
      SCOPED_TRACE("attribute " + std::to_string(attribute) +
                   (direct ? " in 24-bit colour" : " in the palette"));
      // A new terminal for each attribute, so that no cell can still hold the colours of the run
      // before.
      TerminalScreen screen;
      screen.Start({VELK_PATH, "MENU.TXT", std::to_string(attribute)},
                   ControlledEnvironment({direct ? "COLORTERM=truecolor" : "COLORTERM"}),
                   folder.Path());
      ASSERT_EQ(screen.WaitForExit(), 0) << screen.Dump();
      // With 24-bit colour the cell must hold the VGA's own red, green and blue. Otherwise it must
      // hold a palette index, which PaletteIndices looks up because the PC and ANSI number their
      // colours in different orders.
      const CellLook expected =
          direct ? CellLook{.Foreground = Vga(foreground), .Background = Vga(background)}
                 : CellLook{.Foreground = PaletteIndices[foreground],
                            .Background = PaletteIndices[background]};
      // The first and the last cell of the sample stand for the whole of it.
      EXPECT_EQ(screen.Cell(4, 40).Look, expected);
      EXPECT_EQ(screen.Cell(4, 40 + static_cast<int>(Sample.size()) - 1).Look, expected);
    }
  }
}

// --- velk, with the entry field --------------------------------------------

struct EntryCase {
  std::string Name;
  std::vector<std::string> Keys;
  // This is also the name of the file the test writes beforehand, so the conversion succeeds only
  // if velk opens exactly the name it shows.
  std::string Shown;  // what the field holds when Enter is pressed
  friend void PrintTo(const EntryCase& row, std::ostream* out) { *out << row.Name; }
};

class EntryField : public VelkOnTerminal, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryField, TakesTheKeysAsTypedAndConvertsTheNamedFile) {
  const EntryCase& entry = GetParam();
  // Written before velk starts and under the name as shown, in upper case: the file for the keys
  // menu.txt is MENU.TXT.
  folder_.Write(entry.Shown, "Hi\r\n");
  Run({});
  WaitForEntryField();
  TypeKeys(entry.Keys);
  // The prompt begins at column 3, after two blanks, and the typed name follows it at column 19.
  const std::string fieldRow = Line("  " + std::string(EnterFilename) + entry.Shown);
  // One column past the last character: MENU.TXT has eight, so the cursor waits at column 27.
  const int cursorColumn = 19 + static_cast<int>(entry.Shown.size());
  // An erased character is blanked before the cursor steps back onto it,
  // so the row alone can be right a moment too early.
  screen_.WaitUntil(
      [&] { return screen_.Row(7) == fieldRow && screen_.Cursor().Column == cursorColumn; });
  // If the wait above ran out, this check and the next one say which of the two was wrong, the
  // text or the cursor.
  ASSERT_EQ(screen_.Row(7), fieldRow) << screen_.Dump();
  ExpectCursor(7, cursorColumn);
  screen_.Type(Enter);
  ExpectEnd(0);

  // With a name typed in, the report stands on row 9 and the completion on row 11, not on 4 and 6,
  // because the dialogue's questions take the rows above them.
  ExpectScreen({{2, Line(NewFile)},
                {4, Line(EnterName)},
                {6, Line(PressEnter, 3)},
                {7, fieldRow},
                {9, Line(DefaultReport(" 31") + std::string(8, ' ') + std::string(Sample))},
                {11, Line(ConversionComplete)}});
  ExpectLook(7, 1, TerminalColumns, ConsoleText);
  ExpectLook(9, 1, 31, ConsoleText);
  ExpectLook(9, 40, Sample.size(), BrightWhiteOnBlue);
  // A name without a dot is its own base name: find then returns npos and substr takes the whole
  // string, so MENU gives MENU.TP just as MENU.TXT does.
  const std::string baseName = entry.Shown.substr(0, entry.Shown.find('.'));
  EXPECT_EQ(folder_.Read(baseName + ".TP"), ProgramForHi(baseName, "31"));
}

// After eight characters the ninth key turns into the dot, be it a letter, the right arrow, F1 or
// Ctrl-J. In abcdefghij the i is spent on the dot and j starts the extension, which leaves
// ABCDEFGH.J. With the dot erased the name takes letters again, so menu., Backspace and s make
// MENUS.
INSTANTIATE_TEST_SUITE_P(
    Keys, EntryField,
    ::testing::Values(
        EntryCase{"LowerCaseShowsAsUpperCase", Keys({"menu.txt"}), "MENU.TXT"},
        EntryCase{"NinthKeyBecomesTheDot", Keys({"abcdefghij"}), "ABCDEFGH.J"},
        EntryCase{"RightArrowBecomesTheDot", Keys({"abcdefgh", RightArrow, "txt"}), "ABCDEFGH.TXT"},
        EntryCase{"FunctionKeyBecomesTheDot", Keys({"abcdefgh", F1, "t"}), "ABCDEFGH.T"},
        EntryCase{"BackspaceByteErasesTheLastCharacter", Keys({"menus", Backspace}), "MENU"},
        EntryCase{"LeftArrowErasesTheLastCharacter", Keys({"menus", LeftArrow}), "MENU"},
        EntryCase{"DeleteKeyErasesTheLastCharacter", Keys({"menus", DeleteKey}), "MENU"},
        EntryCase{"ShiftLeftErasesTheLastCharacter", Keys({"menus", ShiftLeft}), "MENU"},
        EntryCase{"CtrlAndAltWithLeftOrDeleteEraseNothing",
                  Keys({"ab", CtrlLeft, AltLeft, CtrlDelete, "c"}), "ABC"},
        EntryCase{"AltWithALetterIsNoCharacter", Keys({"ab", AltQ, "c"}), "ABC"},
        EntryCase{"CtrlJAfterEightBecomesTheDot", Keys({"abcdefgh", CtrlJ, "x"}), "ABCDEFGH.X"},
        EntryCase{"ErasingTheDotReopensTheName", Keys({"menu.", Backspace, "s"}), "MENUS"},
        EntryCase{"MarksAndBlanksAreDropped", Keys({"me nu*?:\\/\".t x\"t"}), "MENU.TXT"},
        EntryCase{"AccentedLetterIsDropped", Keys({"men", "\xc3\xa9", "u.txt"}), "MENU.TXT"}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// An empty name is a way to leave, not an error: the status is 0, the hint takes row 9, where the
// report would stand, and no program is written.
TEST_F(VelkOnTerminal, EnterAloneEndsWithTheHint) {
  Run({});
  WaitForEntryField();
  screen_.Type(Enter);
  ExpectEnd(0);

  ExpectScreen({{2, Line(NewFile)},
                {4, Line(EnterName)},
                {6, Line(PressEnter, 3)},
                {7, Line(EnterFilename, 3)},
                {9, Line(SyntaxHint)}});
  ExpectLook(9, 1, TerminalColumns, ConsoleText);
  ExpectCursor(10, 1);
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(VelkOnTerminal, CtrlCInTheFieldShowsCaretCAndEndsWith255) {
  Run({});
  WaitForEntryField();
  TypeKeys(Keys({"ab"}));
  // The letters have to be on the screen before Ctrl-C goes out, since the row compared below must
  // show both, the name begun and the ^C after it.
  ASSERT_TRUE(screen_.WaitForText(7, 19, "AB")) << screen_.Dump();
  screen_.Type(CtrlC);
  // ExpectEnd compares the modes as well, so leaving in the middle of the entry must still take
  // the terminal out of raw mode.
  ExpectEnd(255);

  EXPECT_EQ(screen_.Row(7), Line(std::string(EnterFilename) + "AB^C", 3));
  ExpectCursor(8, 1);
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(VelkOnTerminal, MissingFileReportsTheRunTimeErrorAtTheCursor) {
  Run({"MISSING.TXT"});
  // The status is the number of the run-time error shown on row 6.
  ExpectEnd(2);

  EXPECT_EQ(screen_.Row(2), Line(NewFile));
  // The report and the sample are already on the screen when opening the file fails, so the error
  // appears on row 6, where the completion would have been.
  EXPECT_EQ(screen_.Row(4), Line(DefaultReport(" 31") + std::string(8, ' ') + std::string(Sample)));
  // The address is matched by its form alone, four hexadecimal digits, and not by its value.
  // regex_match has to cover the whole row, so the blanks up to the last column are part of the
  // pattern.
  EXPECT_TRUE(
      std::regex_match(screen_.Row(6), std::regex("Runtime error 002 at 0000:[0-9A-F]{4}\\. *")))
      << screen_.Dump();
  // The reason follows on standard error, which is the terminal too, and in
  // raw mode its line end takes the cursor back to column 1 as well.
  EXPECT_EQ(screen_.Row(7), Line("velk: cannot open 'MISSING.TXT': No such file or directory"));
  ExpectCursor(8, 1);
  EXPECT_TRUE(folder_.Names().empty());
}

// --- velk --ansi and velk --bin --------------------------------------------

struct ColourCase {
  std::string Name;
  std::vector<std::string> Words;
  std::string File;  // written to the folder
  // May hold zero bytes, so a case that needs them builds the string with an explicit length; a
  // plain literal would end at the first one.
  std::string Bytes;
  std::string_view Report;
  std::string Warning;  // on the rows after the completion, or nothing
  // The rows of the first screen that the compiled program shows, as text;
  // every other row is blank.
  std::map<int, std::string> Shown;
  friend void PrintTo(const ColourCase& row, std::ostream* out) { *out << row.Name; }
};

class ColourDialogue : public VelkOnTerminal, public ::testing::WithParamInterface<ColourCase> {};

// The report says where the colours come from, in the terminal's own
// colours and with no sample; a warning follows the completion, and says
// what the compiled program then shows.
TEST_P(ColourDialogue, SaysTheColoursComeFromTheFileAndWarnsAfterTheCompletion) {
  // Runs in two stages: velk converts the file and its dialogue is checked, then the written
  // program is compiled and run on a second terminal, to see that the warning tells the truth
  // about what it shows.
  const ColourCase& colour = GetParam();
  folder_.Write(colour.File, colour.Bytes);
  Run(colour.Words);
  ExpectEnd(0);

  std::map<int, std::string> rows = {
      {2, Line(NewFile)}, {4, Line(colour.Report)}, {6, Line(ConversionComplete)}};
  // Rows 7 and below belong to the warning, cut at the screen's width; with no warning the cursor
  // is expected on row 7 itself.
  int row = 7;
  for (std::size_t at = 0; at < colour.Warning.size(); at += TerminalColumns) {
    rows[row++] = Line(colour.Warning.substr(at, TerminalColumns));
  }
  ExpectScreen(rows);
  ExpectLook(4, 1, TerminalColumns, ConsoleText);
  ExpectCursor(row, 1);
  const std::string name = colour.File.substr(0, colour.File.find('.'));
  const std::string program = folder_.Read(name + ".TP");
  EXPECT_TRUE(program.starts_with("\r\nprogram ")) << program;
  // The art must be left as it was; velk reads it and writes only beside it.
  EXPECT_EQ(folder_.Read(colour.File), colour.Bytes);

  const FinishedProcess compiled = CompilePascal(folder_, name + ".TP");
  ASSERT_EQ(compiled.Status, 0) << compiled.Output;
  TerminalScreen shown;
  shown.Start({(folder_.Path() / name).string()}, ControlledEnvironment(), folder_.Path());
  // The program has drawn its screen once it waits for a key. It has to be read before one is
  // typed, since a generated program may clear the screen on its way out.
  ASSERT_TRUE(shown.WaitForKeyRead()) << shown.Dump();
  for (int screenRow = 1; screenRow <= TerminalRows; ++screenRow) {
    const auto expected = colour.Shown.find(screenRow);
    EXPECT_EQ(shown.Row(screenRow), Line(expected == colour.Shown.end() ? "" : expected->second))
        << "row " << screenRow << " of the program's screen\n"
        << shown.Dump();
  }
  // Lets the program run to its end, whose status must be 0 too.
  shown.Type("\r");
  EXPECT_EQ(shown.WaitForExit(), 0);
}

// A dump holds two bytes for a cell, the character and its attribute: 160 bytes fill one row of
// 80, and 170 leave ten bytes, which are five cells on row 2. The wide art is 100 L and one R, 101
// columns, and with CR LF 103 bytes, as its record says; the R falls outside the 80 shown. The RIP
// record's width of 640 is not used, so 100 characters wrap after 80 and leave 20 on row 2.
INSTANTIATE_TEST_SUITE_P(
    Words, ColourDialogue,
    ::testing::Values(
        ColourCase{"Ansi",
                   {"--ansi", "ART.ANS"},
                   "ART.ANS",
                   "\x1b[1;33mHi\r\n",
                   AnsiReport,
                   "",
                   {{1, "Hi"}}},
        ColourCase{"Bin",
                   {"--bin", "ART.BIN"},
                   "ART.BIN",
                   std::string(160, 'A'),
                   BinReport,
                   "",
                   {{1, std::string(80, 'A')}}},
        ColourCase{"Xbin",
                   {"--xbin", "ART.XB"},
                   "ART.XB",
                   std::string("XBIN\x1a\x01\x00\x01\x00\x10\x00", 11) + "A\x1e",
                   XbinReport,
                   "",
                   {{1, "A"}}},
        ColourCase{"Pcboard",
                   {"--pcb", "ART.PCB"},
                   "ART.PCB",
                   "@X1EHello @USER@",
                   PcboardReport,
                   "velk: ART.PCB: holds @...@ codes other than @X and @CLS@, such as a board's "
                   "macros, which only a board fills in; the program shows them as text",
                   {{1, "Hello @USER@"}}},
        ColourCase{"IncompleteLastRow",
                   {"--bin", "ART.BIN"},
                   "ART.BIN",
                   std::string(170, 'A'),
                   BinReport,
                   "velk: ART.BIN: the file ends inside a row, which a screen dump of whole rows "
                   "never does; the program shows its first 5 cells and the rest of that row "
                   "blank",
                   {{1, std::string(80, 'A')}, {2, "AAAAA"}}},
        ColourCase{"DumpOfOneByte",
                   {"--bin", "ART.BIN"},
                   "ART.BIN",
                   "A",
                   BinReport,
                   "velk: ART.BIN: the file ends inside a row, which a screen dump of whole rows "
                   "never does; the program draws nothing of that row: its one byte is a "
                   "character without its attribute",
                   {}},
        ColourCase{"WideArtIsCut",
                   {"--ansi", "ART.ANS"},
                   "ART.ANS",
                   std::string(100, 'L') + "R\r\n" + SauceAfterArt({.Width = 101, .FileSize = 103}),
                   AnsiReport,
                   "velk: ART.ANS: its SAUCE record makes the art 101 columns wide; the program "
                   "shows the first 80 of each row and leaves the rest out",
                   {{1, std::string(80, 'L')}}},
        ColourCase{"WidestRecordOnNarrowArt",
                   {"--ansi", "ART.ANS"},
                   "ART.ANS",
                   "ten column\r\n" + SauceAfterArt({.Width = 65535, .FileSize = 12}),
                   AnsiReport,
                   "",
                   {{1, "ten column"}}},
        ColourCase{"RecordOfARipScript",
                   {"--ansi", "ART.ANS"},
                   "ART.ANS",
                   std::string(100, 'r') + SauceAfterArt({.FileType = 3, .Width = 640}),
                   AnsiReport,
                   "velk: ART.ANS: its SAUCE record describes another kind of file than ANSI art "
                   "(data type 1, file type 3), so the program draws the art 80 columns wide and "
                   "without iCE colours, as if the file had no record",
                   {{1, std::string(80, 'r')}, {2, std::string(20, 'r')}}}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// With --ansi and no file name velk asks for one in the same entry field, but reports that the
// colours come from the file and shows no sample.
TEST_F(VelkOnTerminal, ColourScreenNameTypedInTheEntryField) {
  folder_.Write("ART.ANS", "\x1b[1;33mHi\r\n");
  Run({"--ansi"});
  WaitForEntryField();
  TypeKeys(Keys({"art.ans", Enter}));
  ExpectEnd(0);

  ExpectScreen({{2, Line(NewFile)},
                {4, Line(EnterName)},
                {6, Line(PressEnter, 3)},
                {7, Line("  " + std::string(EnterFilename) + "ART.ANS")},
                {9, Line(AnsiReport)},
                {11, Line(ConversionComplete)}});
  ExpectLook(9, 1, TerminalColumns, ConsoleText);
  EXPECT_TRUE(folder_.Holds("ART.TP"));
}

// Refused before the terminal is taken: the shell's line stays, nothing is
// cleared or drawn, and the reason is the only line velk writes.
TEST_F(VelkOnTerminal, AWordAfterAColourScreensFileLeavesTheTerminalAlone) {
  folder_.Write("ART.ANS", "\x1b[1;33mHi\r\n");
  // The word after the script becomes $0 in the shell, so velk's path needs no quoting inside the
  // script. The shell ends with the status of its last command, which is velk's.
  screen_.Start({"/bin/sh", "-c", "echo before; \"$0\" --ansi ART.ANS 112", VELK_PATH},
                ControlledEnvironment(), folder_.Path());
  ExpectEnd(64);

  // The message has 139 characters, so the terminal wraps it after 80, the other 59 go to row 3
  // and the cursor ends on row 4.
  const std::string reason =
      "velk: '112' after 'ART.ANS' is refused: --ansi takes one file name and no attribute, "
      "since the colours come from the file (see velk --help)";
  ExpectScreen({{1, Line("before")},
                {2, Line(reason.substr(0, TerminalColumns))},
                {3, Line(reason.substr(TerminalColumns))}});
  ExpectLook(2, 1, TerminalColumns, ConsoleText);
  ExpectCursor(4, 1);
  // The art is still the only file in the folder: velk refused the words before it wrote a
  // program.
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"ART.ANS"});
}

// --- monochrome --------------------------------------------------------------

struct MonochromeCase {
  std::string Name;
  // One change to the environment, either NAME=value or a bare TERM for a run without that
  // variable.
  std::string EnvironmentChange;
  std::vector<std::string> Words;
  std::string Report;
  CellLook Sample;
  friend void PrintTo(const MonochromeCase& row, std::ostream* out) { *out << row.Name; }
};

class Monochrome : public VelkOnTerminal, public ::testing::WithParamInterface<MonochromeCase> {};

// The report gives the same number as on a colour terminal; what differs is the sample, which has
// to do with reverse video, bold and blink.
TEST_P(Monochrome, ShowsTheAttributeWithoutColours) {
  const MonochromeCase& mono = GetParam();
  folder_.Write("X", "Hi\r\n");
  Run(mono.Words, {mono.EnvironmentChange});
  ExpectEnd(0);

  EXPECT_EQ(screen_.Row(4),
            Line(std::string(mono.Report) + std::string(8, ' ') + std::string(Sample)));
  ExpectLook(4, 1, 31, ConsoleText);
  ExpectLook(4, 40, Sample.size(), mono.Sample);
}

const CellLook Reverse{.Reverse = true};
const CellLook Bold{.Bold = true};
const CellLook Blink{.Blink = true};

// 112 is $70, whose light grey background becomes reverse video. 15 is $0F, whose bright
// foreground becomes bold. 135 is $87, light grey on black with the blink bit, so blink alone is
// left. The default 7 has none of these and looks like the terminal's own text.
INSTANTIATE_TEST_SUITE_P(
    Terminals, Monochrome,
    ::testing::Values(
        MonochromeCase{"NoColorLightGreyBackgroundIsReverse",
                       "NO_COLOR=1",
                       {"X", "112"},
                       ChosenReport("112"),
                       Reverse},
        MonochromeCase{"NoColorBrightIsBold", "NO_COLOR=1", {"X", "15"}, ChosenReport(" 15"), Bold},
        MonochromeCase{
            "NoColorBlinkIsBlink", "NO_COLOR=1", {"X", "135"}, ChosenReport("135"), Blink},
        MonochromeCase{
            "NoColorDefaultIsSeven", "NO_COLOR=1", {"X"}, DefaultReport("  7"), ConsoleText},
        MonochromeCase{"DumbLightGreyBackgroundIsReverse",
                       "TERM=dumb",
                       {"X", "112"},
                       ChosenReport("112"),
                       Reverse},
        MonochromeCase{"NoTermDefaultIsSeven", "TERM", {"X"}, DefaultReport("  7"), ConsoleText}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// The default attribute written into the file follows the environment alone:
// a run in a terminal and one without any (a script, cron) write the same.
struct ColourRuleCase {
  std::string Name;
  std::vector<std::string> EnvironmentChanges;
  std::string_view DefaultAttribute;
  friend void PrintTo(const ColourRuleCase& row, std::ostream* out) { *out << row.Name; }
};

class ColourRule : public VelkOnTerminal, public ::testing::WithParamInterface<ColourRuleCase> {};

// The same file is converted twice in the same environment, once on the terminal and once without
// any, and both results are held to one expected program.
TEST_P(ColourRule, TheSameEnvironmentWritesTheSameFileWithOrWithoutATerminal) {
  const ColourRuleCase& rule = GetParam();
  const std::string expected = ProgramForHi("MENU", rule.DefaultAttribute);
  folder_.Write("MENU.TXT", "Hi\r\n");
  Run({"MENU.TXT"}, rule.EnvironmentChanges);
  ExpectEnd(0);
  EXPECT_EQ(folder_.Read("MENU.TP"), expected) << "in a terminal";

  // A second folder, so that the MENU.TP read below cannot be the one the first run left.
  ScratchFolder headless;
  headless.Write("MENU.TXT", "Hi\r\n");
  const FinishedProcess run = RunWithoutTerminal(
      {VELK_PATH, "MENU.TXT"}, ControlledEnvironment(rule.EnvironmentChanges), headless.Path());
  EXPECT_EQ(run.Status, 0) << run.Output;
  EXPECT_EQ(headless.Read("MENU.TP"), expected) << "without a terminal";
}

// An empty NO_COLOR counts as not set and keeps the default 31, whereas an empty TERM counts like
// a missing or a dumb one and gives 7.
INSTANTIATE_TEST_SUITE_P(
    Environments, ColourRule,
    ::testing::Values(ColourRuleCase{"Colour", {}, "31"},
                      ColourRuleCase{"NoColor", {"NO_COLOR=1"}, "7"},
                      ColourRuleCase{"EmptyNoColorIsNoRequest", {"NO_COLOR="}, "31"},
                      ColourRuleCase{"DumbTerminal", {"TERM=dumb"}, "7"},
                      ColourRuleCase{"EmptyTerm", {"TERM="}, "7"},
                      ColourRuleCase{"NoTerm", {"TERM"}, "7"},
                      ColourRuleCase{"Vt100SaysNothingOfColour", {"TERM=vt100"}, "31"}),
    [](const auto& testInfo) { return testInfo.param.Name; });

// --- velk --help and --version ---------------------------------------------

// Both print on standard output and leave the terminal alone: a line the
// shell wrote before stays, nothing is cleared or drawn, the modes are kept,
// and with standard output sent to a file nothing at all reaches the screen.
class HelpAndVersion : public VelkOnTerminal, public ::testing::WithParamInterface<const char*> {};

TEST_P(HelpAndVersion, PrintUnderTheShellsLinesAndLeaveTheTerminalAlone) {
  const std::string word = GetParam();
  // What velk prints without a terminal is taken as the expected text, so the test compares two
  // runs with each other and does not repeat the help text here.
  const FinishedProcess headless =
      RunWithoutTerminal({VELK_PATH, word}, ControlledEnvironment(), folder_.Path());
  ASSERT_EQ(headless.Status, 0);
  std::vector<std::string> printed;
  for (std::size_t start = 0; start < headless.Output.size();) {
    const std::size_t end = headless.Output.find('\n', start);
    printed.push_back(headless.Output.substr(start, end - start));
    start = end + 1;
  }

  // In the script $0 is velk and $1 the word. The first run writes to OUT and the second to the
  // terminal, so between standing directly under before shows that the first sent nothing to the
  // screen.
  screen_.Start({"/bin/sh", "-c", "echo before; \"$0\" \"$1\" >OUT; echo between; \"$0\" \"$1\"",
                 VELK_PATH, word},
                ControlledEnvironment(), folder_.Path());
  ExpectEnd(0);

  std::map<int, std::string> rows = {{1, Line("before")}, {2, Line("between")}};
  // The text starts on row 3, and an empty line takes a row like any other. One row is counted for
  // each line, so this holds while no line is wider than the screen and the whole text fits below
  // row 2 without scrolling.
  for (std::size_t index = 0; index < printed.size(); ++index)
    rows[3 + static_cast<int>(index)] = Line(printed[index]);
  ExpectScreen(rows);
  ExpectLook(1, 1, TerminalColumns, ConsoleText);
  ExpectCursor(3 + static_cast<int>(printed.size()), 1);
  // The same bytes must come out whether standard output is a file or, as in the run without a
  // terminal, captured by the test.
  EXPECT_EQ(folder_.Read("OUT"), headless.Output);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"OUT"});
}

INSTANTIATE_TEST_SUITE_P(Words, HelpAndVersion, ::testing::Values("--help", "--version"),
                         [](const auto& testInfo) {
                           // Drops the two dashes, since a test name in GoogleTest may not contain
                           // them; the cases are then called help and version.
                           return std::string(testInfo.param).substr(2);
                         });

}  // namespace
