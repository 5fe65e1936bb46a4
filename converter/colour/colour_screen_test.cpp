// Colour screens in memory: what the ANSI reader makes of bad input and of
// input cut into chunks, the SAUCE record, and the program a canvas gives.
// How each sequence draws is held to ansilove and to a PC by the
// end-to-end comparison; these are the cases a picture cannot show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/colour/ansi_reader.h"
#include "converter/colour/bin_reader.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_program.h"
#include "converter/colour/sauce_record.h"
#include "tests/support/colour_program_text.h"
#include "tests/support/sauce_record_bytes.h"

namespace {

Canvas Drawn(std::string_view bytes, std::uint16_t width = 80) {
  Canvas canvas;
  AnsiReader reader(canvas, SauceLayout{width, false});
  reader.Read(bytes);
  return canvas;
}

// The canvas's rows as text, one character per cell, trailing blanks cut.
std::vector<std::string> Rows(const Canvas& canvas) {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < canvas.Height(); ++row) {
    std::string text;
    for (std::size_t column = 0; column < Canvas::Columns; ++column)
      text += static_cast<char>(canvas.At(row, column).Character);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

struct BadInput {
  std::string Name;
  std::string Bytes;
  std::vector<std::string> Rows;  // what is drawn
  std::uint16_t Width = 80;       // the art's own
};

// Whatever the bytes, the reader draws what a PC would and nothing of a
// sequence it does not know, however it ends.
TEST(AnsiReader, BadInputDrawsOnlyWhatAPcWould) {
  const std::vector<BadInput> cases = {
      {"EmptyFile", "", {}},
      {"OnlyEscapes", std::string(1000, '\x1b'), {}},
      {"SequenceCutOffByTheEnd", "ab\x1b[12;4", {"ab"}},
      {"EscapeAtTheEnd", "ab\x1b", {"ab"}},
      {"EndlessParameters",
       "\x1b[" + std::string(100000, '7') + ";" + std::string(5000, ';') + "Cx",
       {std::string(79, ' ') + "x"}},
      {"HugeCountsStopAtTheEdges", "\x1b[99999999999999999999Dx\x1b[99999999999Ay", {"xy"}},
      {"ManyNumbersInOneSgr",
       "\x1b[" + std::string(40, '1') + ";0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;31mr",
       {"r"}},
      {"PrivateSequenceSkippedWhole", "a\x1b[?7hb\x1b[=3hc\x1b[>1;2Ud", {"abcd"}},
      {"IntermediateByteSkipsTheSequence", "a\x1b[1 qb", {"ab"}},
      {"UnknownFinalSkipped", "a\x1b[5Xb\x1b[2Lc", {"abc"}},
      {"TwoByteEscapeSkipped",
       "a\x1b"
       "7b\x1b"
       "cd",
       {"abd"}},
      {"ControlCodeCutsASequenceAndActs", "ab\x1b[3\rX", {"Xb"}},
      {"EndOfTextEndsEvenInASequence",
       "ab\x1b[3\x1a"
       "cd",
       {"ab"}},
      {"EndOfTextEndsThePicture", "ab\x1a\r\nSAUCE00", {"ab"}},
      {"ClearedRowsHoldNothingWhenDrawnOnAgain", "abc\r\nde\r\n\x1b[2Jx\r\n\x1b[2Cy", {"x", "  y"}},
      {"NoRowDrawnBeforeAClearShowsThrough", "abc\r\nde\x1b[2J\x1b[3Bx", {"", "", "", "x"}},
      {"EraseDisplayOtherThanTwoIsSkipped", "ab\x1b[J\x1b[1Jc", {"abc"}},
      {"EraseToRowEndOtherThanZeroIsSkipped", "abc\x1b[2D\x1b[1K\x1b[2K", {"abc"}},
      {"NulAndFormFeedAreGlyphs", std::string("a\0\x0c", 3), {std::string("a\0\x0c", 3)}},
      {"BackspaceAtColumnOne", "\b\bab", {"ab"}},
      {"EscapeBeforeAControlCodeLetsItAct", "ab\x1b\rX", {"Xb"}},
      {"EmptyFirstNumberIsTheDefault", "\x1b[;5Hx", {"    x"}},
      {"ZeroIsTheDefault", "ab\x1b[0Dx\x1b[0;0Hy", {"yx"}},
      {"LineFeedAloneStartsANewLine", "ab\ncd\r\n\nef\rX", {"ab", "cd", "", "Xf"}},
      {"EightyCharactersAndALineFeedLeaveAnEmptyRow",
       std::string(80, '=') + "\nb",
       {std::string(80, '='), "", "b"}},
      {"NarrowArtWrapsAtItsOwnWidth",
       std::string(45, 'a') + "\x1b[99C>\t!\x1b[1;99Hz",
       {std::string(39, 'a') + "z", "aaaaa" + std::string(34, ' ') + ">", "        !"},
       40},
      {"TabInTheWidestArtStopsInItsLastColumn",
       "abcd" + std::string(65525, 'x') + "\tOVER",
       {"abcd" + std::string(76, 'x'), "VER"},
       65535},
      {"TabAtALinesEndAddsNoRow",
       std::string(75, '.') + "\t\r\nnext\r\n" + std::string(78, '-') + "\t\t|",
       {std::string(75, '.'), "next", std::string(78, '-') + " |"}},
      {"WidthZeroIsEighty", std::string(81, 'a'), {std::string(80, 'a'), "a"}, 0},
  };
  for (const BadInput& input : cases) {
    SCOPED_TRACE(input.Name);
    EXPECT_EQ(Rows(Drawn(input.Bytes, input.Width)), input.Rows);
  }
}

TEST(InputSigns, EscapeSequencesNeedTheBracket) {
  EXPECT_TRUE(HoldsEscapeSequences("\x1B[0;1;37mMenu"));
  EXPECT_TRUE(HoldsEscapeSequences("a\x1B\x1B[2J"));
  EXPECT_FALSE(HoldsEscapeSequences("[brackets] without escapes"));
  EXPECT_FALSE(
      HoldsEscapeSequences("\x1B"
                           "7 alone"));
  EXPECT_FALSE(HoldsEscapeSequences("ends in an escape\x1B"));
}

// ESC [ K blanks the rest of the row in the colours in force, up to the
// art's own width: in narrow art the cells past it stay as they were.
TEST(AnsiReader, EraseToRowEndColoursCellsUpToTheArtsWidth) {
  struct Case {
    std::string Name;
    std::string Bytes;
    std::uint16_t Width;
    std::size_t First;  // the first cell in the colours, and the one after the last
    std::size_t End;
  };
  const std::vector<Case> cases = {
      {"NarrowArt", "\x1b[44m\x1b[K", 40, 0, 40},
      {"NarrowArtFromTheCursor", "ab\x1b[44m\x1b[K", 40, 2, 40},
      {"ScreenWide", "ab\x1b[44m\x1b[K", 80, 2, 80},
      {"WideArtStopsAtTheLastColumn", "ab\x1b[44m\x1b[K", 132, 2, 80},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    const Canvas canvas = Drawn(test.Bytes, test.Width);
    for (std::size_t column = 0; column < Canvas::Columns; ++column) {
      const bool coloured = column >= test.First && column < test.End;
      EXPECT_EQ(canvas.At(0, column).Attribute, coloured ? 0x17 : 0x07) << "column " << column;
    }
  }
}

TEST(AnsiReader, MovesDownAndLineFeedsGrowTheCanvasWithTheirRows) {
  const Canvas canvas = Drawn("\x1b[3Ba\n\nb\x1b[99999999Bc");
  ASSERT_EQ(canvas.Height(), 3u + 2u + 9999u + 1u);
  EXPECT_EQ(canvas.At(3, 0).Character, 'a');
  EXPECT_EQ(canvas.At(5, 0).Character, 'b');
  EXPECT_EQ(canvas.At(5 + 9999, 1).Character, 'c');
  EXPECT_EQ(canvas.DroppedRows(), 0u);
}

// The canvas stops at its limit however far the art goes, and says how far.
TEST(AnsiReader, RowsPastTheHeightLimitAreCountedNotKept) {
  std::string art;
  for (int step = 0; step < 11; ++step) art += "\x1b[9999Bx";
  art += "\r\n\r\n";
  const Canvas canvas = Drawn(art + "z");
  EXPECT_EQ(canvas.Height(), 10u * 9999u + 1u);
  EXPECT_EQ(canvas.At(10 * 9999, 9).Character, 'x');
  // The last x is on row 109990 (counted from 1), z two rows below it.
  EXPECT_EQ(canvas.DroppedRows(), 109992u - 100000u);
}

// A sequence cut between two reads draws as it would whole.
TEST(AnsiReader, ChunksOfAnySizeDrawTheSame) {
  const std::string art =
      "\x1b[0;1;33;44mHello\x1b[5;10H\x1b[7mWorld\x1b[2A\x1b[s\x1b[3B\x1b[uX\tT\x1b[K\r\n"
      "\x1b[?25l\x1b[31;42;5mend\x1b[m\x1b[12C\x1b[1D*";
  const Canvas whole = Drawn(art);
  for (std::size_t size = 1; size < 8; ++size) {
    SCOPED_TRACE("chunks of " + std::to_string(size));
    Canvas canvas;
    AnsiReader reader(canvas, SauceLayout{80, false});
    for (std::size_t at = 0; at < art.size(); at += size) reader.Read(art.substr(at, size));
    ASSERT_EQ(canvas.Height(), whole.Height());
    for (std::size_t row = 0; row < whole.Height(); ++row)
      for (std::size_t column = 0; column < Canvas::Columns; ++column)
        ASSERT_EQ(canvas.At(row, column), whole.At(row, column)) << row << "," << column;
  }
}

// The attribute a PC's ANSI.SYS gave text: reverse swaps the colours and
// leaves bright and blink in place; concealed text takes its background's
// colour, which iCE colours make bright when it blinks.
TEST(AnsiReader, RenditionsGiveThePcAttribute) {
  struct Case {
    std::string Sgr;
    bool IceColors;
    std::uint8_t Attribute;
  };
  const std::vector<Case> cases = {
      {"1;7;31;44", false, 0x49},  // bright blue on red
      {"94;41", false, 0x49},     {"5;7;33", false, 0xe0},   {"8;1;32;45", false, 0x55},
      {"8;5;32;45", false, 0xd5}, {"8;5;32;45", true, 0xdd}, {"1;31;0;44", false, 0x17},
      {"35;1;39", false, 0x0f},   {"91;7", false, 0x48},  // bright stays out of blink
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Sgr + (test.IceColors ? " with iCE colours" : ""));
    Canvas canvas;
    AnsiReader(canvas, SauceLayout{80, test.IceColors}).Read("\x1b[" + test.Sgr + "mx");
    EXPECT_EQ(canvas.At(0, 0).Attribute, test.Attribute);
  }
}

TEST(AnsiReader, WiderArtWrapsAtItsOwnWidthAndIsCutAt80) {
  const Canvas canvas = Drawn(std::string(100, 'a') + std::string(100, 'b') + "\x1b[999Cc", 100);
  EXPECT_EQ(Rows(canvas), (std::vector<std::string>{std::string(80, 'a'), std::string(80, 'b')}));
}

TEST(SauceRecord, WidthAndIceColoursAsTheDataTypeGivesThem) {
  struct Case {
    std::string Name;
    std::string Tail;
    std::uint8_t DataType;
    std::uint16_t Width;
    bool IceColors;
    std::uint32_t TrailerSize;
  };
  const std::string comments = "COMNT" + std::string(128, 'c');
  const std::vector<Case> cases = {
      {"CharacterArt", "art\x1a" + SauceRecordBytes({1, 1, 160, 0}), 1, 160, false, 128},
      {"CharacterArtWithIce", SauceRecordBytes({1, 1, 80, 1}), 1, 80, true, 128},
      {"WidthInTwoBytes", SauceRecordBytes({1, 1, 0x140, 0}), 1, 320, false, 128},
      {"BinaryTextHalfWidthInTheFileType", SauceRecordBytes({5, 40, 0, 1}), 5, 80, true, 128},
      {"OtherFlagBitsAreNotIce", SauceRecordBytes({5, 80, 0, 0x1e}), 5, 160, false, 128},
      {"BitmapHasNoWidthNorIce", SauceRecordBytes({2, 0, 640, 1}), 2, 0, false, 128},
      {"CommentBlockBelongsToTheTrailer", "x" + comments + SauceRecordBytes({1, 1, 80, 0, 2}), 1,
       80, false, 128 + 5 + 128},
      {"CommentBlockNamedButMissing", std::string(200, 'x') + SauceRecordBytes({1, 1, 80, 0, 2}), 1,
       80, false, 128},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    const std::optional<SauceRecord> sauce = ReadSauceRecord(test.Tail);
    ASSERT_TRUE(sauce);
    EXPECT_EQ(sauce->DataType, test.DataType);
    EXPECT_EQ(sauce->Width, test.Width);
    EXPECT_EQ(sauce->IceColors, test.IceColors);
    EXPECT_EQ(sauce->TrailerSize, test.TrailerSize);
  }
}

TEST(SauceRecord, NoneWithoutItsIdAndVersion) {
  for (const std::string& tail : {std::string(), std::string(127, 'x') + "S",
                                  "SAUCE01" + SauceRecordBytes({1, 1, 80, 0}).substr(7),
                                  "x" + SauceRecordBytes({1, 1, 80, 0}).substr(0, 127)}) {
    EXPECT_FALSE(ReadSauceRecord(tail)) << tail;
  }
}

TEST(BinReader, RowsOfItsWidthAndAnIncompleteLastRow) {
  Canvas canvas;
  BinReader reader(canvas, 2);
  reader.Read(
      "a\x01"
      "b");
  EXPECT_TRUE(reader.LastRowIncomplete());
  reader.Read(
      "\x02"
      "c\x03"
      "d");
  EXPECT_TRUE(reader.LastRowIncomplete());
  reader.Read("\x04");
  EXPECT_FALSE(reader.LastRowIncomplete());
  ASSERT_EQ(canvas.Height(), 2u);
  EXPECT_EQ(canvas.At(0, 1), (Cell{'b', 2}));
  EXPECT_EQ(canvas.At(1, 0), (Cell{'c', 3}));
  EXPECT_EQ(canvas.At(1, 1), (Cell{'d', 4}));
  EXPECT_EQ(canvas.At(1, 2), (Cell{' ', 7}));
}

Canvas CanvasOf(const std::vector<std::pair<std::string, std::uint8_t>>& runs,
                std::size_t row = 0) {
  Canvas canvas;
  std::size_t column = 0;
  for (const auto& [text, attribute] : runs) {
    for (const char character : text)
      canvas.Put(row, column++, Cell{static_cast<std::uint8_t>(character), attribute});
  }
  return canvas;
}

Canvas CanvasWith(bool iceColors) {
  Canvas canvas;
  canvas.SetIceColors(iceColors);
  return canvas;
}

// The rows of the program's screens that hold anything, one a line.
std::string DrawnRows(const std::string& program) {
  std::string rows;
  std::size_t at = 0;
  while ((at = program.find("    (text: ", at)) != std::string::npos) {
    const std::size_t end = program.find("\r\n", at);
    const std::string row = program.substr(at + 4, end - at - 4);
    if (!row.starts_with("(text: ''; colours: ''")) rows += row + "\n";
    at = end;
  }
  return rows;
}

TEST(ColourProgram, EmptyCanvasClearsToLightGreyOnBlackAndEndsAsATextScreen) {
  EXPECT_EQ(ColourProgramText(CanvasWith(false)),
            "\r\nprogram ART;\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n"
            "  blankscreen(7);\r\n  normvideo;\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\n"
            "END.\r\n");
  EXPECT_NE(ColourProgramText(CanvasWith(true))
                .find("  hiddencursor;\r\n  brightbackground;\r\n  blankscreen(7);\r\n"),
            std::string::npos);
}

// Each run of cells in one attribute is one colour for each of its cells;
// the cells between runs, and the blanks on black after the last, are not
// drawn.
TEST(ColourProgram, EachRunOfOneAttributeIsOneColourBlanksOnBlackLeftOut) {
  struct Case {
    std::string Name;
    std::vector<std::pair<std::string, std::uint8_t>> Runs;
    std::string Rows;
  };
  const std::vector<Case> cases = {
      {"RunsOfAttributes",
       {{"ab", 0x1e}, {"cd", 0x1e}, {"e", 0x07}, {"  ", 0x07}, {"f", 0x4f}},
       "(text: 'abcde  f'; colours: '1E1E1E1E07....4F'),\n"},
      {"BlanksOnBlackInsideARunOnBlackJoinIt",
       {{"ab", 0x0c}, {" ", 0x07}, {"\xff", 0x01}, {"c", 0x0c}, {"  ", 0x0c}},
       "(text: 'ab \xff"
       "c'; colours: '0C0C0C0C0C'),\n"},
      {"BlanksOnColourAreDrawn",
       {{"  ", 0x07}, {"  ", 0x10}, {" ", 0x80}},
       "(text: '    '; colours: '....1010'),\n"},
      {"ControlCodesAndQuotes",
       {{std::string("\x01it's\x1a\x7f\x00", 8) + "'", 0x07}},
       "(text: #1'it''s'#26#127#0''''; colours: '070707070707070707'),\n"},
      {"LastColumn",
       {{std::string(79, ' ') + "z", 0x07}},
       "(text: '" + std::string(79, ' ') + "z'; colours: '" + std::string(158, '.') + "07'),\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(DrawnRows(ColourProgramText(CanvasOf(test.Runs))), test.Rows);
  }
}

TEST(ColourProgram, IceColoursMakeABlinkingBlackBackgroundGrey) {
  Canvas canvas = CanvasOf({{"a", 0x07}, {" ", 0x80}, {"b", 0x07}});
  EXPECT_EQ(DrawnRows(ColourProgramText(canvas)), "(text: 'a b'; colours: '070707'),\n");
  canvas.SetIceColors(true);
  EXPECT_EQ(DrawnRows(ColourProgramText(canvas)), "(text: 'a b'; colours: '078007'),\n");
}

// Each screen is a constant of 25 rows, so that the compiler takes
// thousands of them in seconds; the main block draws them in turn.
TEST(ColourProgram, EachScreenIsAConstantTheMainBlockDrawsInTurn) {
  const Canvas canvas = CanvasOf({{"x", 0x07}}, 50);
  std::string emptyRows;
  for (int row = 0; row < 24; ++row) emptyRows += "    (text: ''; colours: ''),\r\n";
  const std::string lastEmptyRow = "    (text: ''; colours: ''));\r\n\r\n";
  EXPECT_EQ(ColourProgramText(canvas),
            "\r\nprogram ART;\r\n\r\nuses\r\n  tpcrt;\r\n\r\n"
            "(* Each screen: 25 rows, each row its characters and a colour for each of\r\n"
            "   them, the attribute in two hexadecimal digits, or .. where nothing is\r\n"
            "   drawn. *)\r\nconst\r\n"
            "  screencells1: colourscreen = (\r\n" +
                emptyRows + lastEmptyRow + "  screencells2: colourscreen = (\r\n" + emptyRows +
                lastEmptyRow + "  screencells3: colourscreen = (\r\n" +
                "    (text: 'x'; colours: '07'),\r\n" + emptyRows.substr(30) + lastEmptyRow +
                "BEGIN\r\n  hiddencursor;\r\n  blankscreen(7);\r\n"
                "  drawcolourscreen(screencells1);\r\n"
                "  readln;\r\n  blankscreen(7);\r\n\r\n  (* Screen   2 *)\r\n\r\n"
                "  drawcolourscreen(screencells2);\r\n"
                "  readln;\r\n  blankscreen(7);\r\n\r\n  (* Screen   3 *)\r\n\r\n"
                "  drawcolourscreen(screencells3);\r\n"
                "  normvideo;\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\nEND.\r\n");
}

TEST(ColourProgram, ScreenCommentsWrapAfter255AndScreensGoOn) {
  const std::string program = ColourProgramText(CanvasOf({{"x", 0x07}}, 256 * 25));
  EXPECT_NE(program.find("  (* Screen   0 *)\r\n\r\n  drawcolourscreen(screencells256);\r\n"),
            std::string::npos);
  EXPECT_NE(
      program.find("  (* Screen   1 *)\r\n\r\n  drawcolourscreen(screencells257);\r\n  normvideo;"),
      std::string::npos);
}

// Colours of their own are a second constant, only for the screens whose
// cells have them: each row's foregrounds and backgrounds, forty cells a
// part, each part ending after its last own colour. A blank on black joins
// a run in colours of its own on black, taking them; a blank in a
// background of its own is drawn and joins nothing.
TEST(ColourProgram, OwnColoursAreASecondConstantOfTheScreensThatHaveThem) {
  Canvas canvas;
  const CellColours orange{.Foreground = Rgb{0xff, 0x80, 0x00}};
  canvas.Put(0, 0, Cell{'a', 0x0e}, orange);
  canvas.Put(0, 1, Cell{'b', 0x0e}, orange);
  canvas.Put(0, 2, Cell{' ', 0x07});
  canvas.Put(0, 3, Cell{'c', 0x0e}, orange);
  canvas.Put(0, 5, Cell{' ', 0x07}, CellColours{.Background = Rgb{0x10, 0x20, 0x30}});
  canvas.Put(0, 41, Cell{'z', 0x07}, CellColours{.Foreground = Rgb{0x00, 0x00, 0xff}});
  canvas.Put(25, 0, Cell{'x', 0x07});
  const std::string program = ColourProgramText(canvas);

  EXPECT_NE(
      program.find("   drawn. *)\r\n"
                   "(* A screen in colours beyond the sixteen has its cells' own too: each\r\n"
                   "   row its foregrounds and its backgrounds, RRGGBB a cell, 40 cells a\r\n"
                   "   part, or ...... where the attribute's colour stands. *)\r\nconst\r\n"),
      std::string::npos)
      << program;
  EXPECT_EQ(DrawnRows(program), "(text: 'ab c" + std::string(37, ' ') +
                                    "z'; colours: '0E0E0E0E..07" + std::string(70, '.') +
                                    "07'),\n(text: 'x'; colours: '07'),\n");
  std::string otherRows;
  for (int row = 2; row < 25; ++row)
    otherRows += "    (foregrounds: ('', ''); backgrounds: ('', '')),\r\n";
  EXPECT_NE(program.find("  screencolours1: directcolourscreen = (\r\n"
                         "    (foregrounds: ('FF8000FF8000FF8000FF8000', '......0000FF'); "
                         "backgrounds: ('" +
                         std::string(30, '.') + "102030', '')),\r\n" + otherRows +
                         "    (foregrounds: ('', ''); backgrounds: ('', '')));\r\n\r\n"
                         "  screencells2: colourscreen = (\r\n"),
            std::string::npos)
      << program;
  EXPECT_EQ(program.find("screencolours2"), std::string::npos);
  EXPECT_NE(program.find("  drawdirectcolourscreen(screencells1, screencolours1);\r\n"),
            std::string::npos);
  EXPECT_NE(program.find("  drawcolourscreen(screencells2);\r\n"), std::string::npos);
}

// A screen that draws over its own colours, or is cleared, has none left,
// and its program is the one of a canvas that never had any.
TEST(ColourProgram, OwnColoursDrawnOverOrClearedLeaveNone) {
  const CellColours blue{.Background = Rgb{0x00, 0x00, 0xff}};
  Canvas drawnOver;
  drawnOver.Put(0, 0, Cell{'a', 0x07}, blue);
  drawnOver.Put(0, 0, Cell{'a', 0x07});
  Canvas cleared;
  cleared.Put(3, 7, Cell{'a', 0x07}, blue);
  cleared.Clear();
  cleared.Put(3, 8, Cell{'a', 0x07});
  Canvas plain;
  plain.Put(0, 0, Cell{'a', 0x07});
  for (const Canvas* canvas : {&drawnOver, &cleared}) {
    EXPECT_FALSE(canvas->HasOwnColours());
    EXPECT_EQ(canvas->ColoursAt(3, 7), CellColours{});
  }
  EXPECT_EQ(ColourProgramText(drawnOver), ColourProgramText(plain));
  EXPECT_EQ(cleared.At(3, 7), Cell{});
}

}  // namespace
