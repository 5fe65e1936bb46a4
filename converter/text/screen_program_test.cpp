// The generated program for inputs held in memory: the exact bytes of whole
// programs, and the lines that each input rule and edge case gives.
#include "converter/text/screen_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const std::string HeaderAfterName =
    Lines({"", "uses", "  tpcrt;", "", "BEGIN", "  hiddencursor;", "  clrscr;"});
const std::string Trailer =
    Lines({"  normvideo;", "  readln;", "  normalcursor;", "  clrscr", "END."});

// The whole program for BaseName "T" around the given call and break lines.
std::string ProgramAround(const std::string& body) {
  return Lines({"", "program T;"}) + HeaderAfterName + body + Trailer;
}

std::string ScreenBreak(const std::string& number) {
  return Lines({"  readln;", "  clrscr;", "", "  (* Screen " + number + " *)", ""});
}

TEST(ScreenProgram, WorkedExampleIsWrittenByteForByte) {
  const std::string input = "Hello\r\n   It's me\r\n\r\n          Menu\r\n";
  const std::string expected =
      "\r\nprogram DEMO;\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n"
      "  clrscr;\r\n  fastwrite('Hello',  1, 1, 31);\r\n  fastwrite('It''s me',  2, 4, 31);\r\n"
      "  fastwrite('Menu',  4,11, 31);\r\n  normvideo;\r\n  readln;\r\n  normalcursor;\r\n"
      "  clrscr\r\nEND.\r\n";
  EXPECT_EQ(ConvertText(input, "DEMO", "31"), expected);
}

TEST(ScreenProgram, TwentySixthLineOpensScreenTwo) {
  const std::string input = Repeated("Line\r\n", 25) + "Page two\r\n";
  const std::string output = ConvertText(input, "T", "31");
  const std::string screenTwo =
      "  fastwrite('Line', 25, 1, 31);\r\n  readln;\r\n  clrscr;\r\n\r\n  (* Screen   2 *)\r\n"
      "\r\n  fastwrite('Page two',  1, 1, 31);\r\n  normvideo;\r\n";
  EXPECT_NE(output.find(screenTwo), std::string::npos) << output;
  EXPECT_EQ(output.find("(* Screen"), output.rfind("(* Screen")) << "one break only";
}

TEST(ScreenProgram, EmptyBaseNameLeavesTheProgramNameEmpty) {
  EXPECT_EQ(ConvertText("", "", "31").substr(0, 13), "\r\nprogram ;\r\n");
}

// One input and the call and break lines it gives, between header and trailer.
struct InputCase {
  const char* Name;
  std::string Input;
  std::string Body;
  std::string AttributeText = "31";
};

std::string Call(const std::string& literal, const std::string& place,
                 const std::string& attribute = "31") {
  return "  fastwrite('" + literal + "', " + place + ", " + attribute + ");\r\n";
}

// The calls of 25 lines of one text in column 1, rows 1 to 25.
std::string FullScreenOf(const std::string& literal) {
  const char* const rows[] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9",
                              "10", "11", "12", "13", "14", "15", "16", "17", "18",
                              "19", "20", "21", "22", "23", "24", "25"};
  std::string calls;
  for (const char* row : rows) calls += Call(literal, std::string(row) + ", 1");
  return calls;
}

const std::vector<InputCase>& InputCases() {
  static const std::vector<InputCase> cases = {
      {"EmptyFileIsOneBlankLine", "", ""},
      {"OnlyEndOfInputMarkIsOneBlankLine", "\x1A", ""},
      {"SingleLineWithoutLineEnd", "X", Call("X", " 1, 1")},
      {"FinalLineEndAddsNoLine", "A\r\nB\r\n", Call("A", " 1, 1") + Call("B", " 2, 1")},
      {"LoneCarriageReturnEndsALine", "A\rB", Call("A", " 1, 1") + Call("B", " 2, 1")},
      {"LoneLineFeedIsACharacter", "A\nB\r\nC", Call("A\nB", " 1, 1") + Call("C", " 2, 1")},
      {"LineFeedEndedLinesAreOneLine", "A\nB\nC\n", Call("A\nB\nC\n", " 1, 1")},
      {"SecondLineFeedBelongsToTheNextLine", "A\r\n\nB", Call("A", " 1, 1") + Call("\nB", " 2, 1")},
      {"CarriageReturnBeforeCrLfIsABlankLine", "A\r\r\nB", Call("A", " 1, 1") + Call("B", " 3, 1")},
      {"LineFeedFirstInTheFileIsACharacter", "\nA", Call("\nA", " 1, 1")},
      {"EndOfInputMarkMidLineEndsTheInput",
       "AB\x1A"
       "CD\r\nEF",
       Call("AB", " 1, 1")},
      {"EndOfInputMarkAfterLineEndEndsTheInput",
       "A\r\n\x1A"
       "B\r\n",
       Call("A", " 1, 1")},
      {"EndOfInputMarkAfterLoneCarriageReturn", "A\r\x1A\n", Call("A", " 1, 1")},
      {"LongLineKeepsItsFirst80Characters", Repeated("a", 80) + "bbb\r\nNext",
       Call(Repeated("a", 80), " 1, 1") + Call("Next", " 2, 1")},
      {"SkippedPartEndsAtLoneCarriageReturn", Repeated("a", 81) + "\n\rNext",
       Call(Repeated("a", 80), " 1, 1") + Call("Next", " 2, 1")},
      {"EndOfInputMarkInSkippedPartEndsTheInput",
       Repeated("x", 80) + "yy\x1A"
                           "ZZ\r\nNext",
       Call(Repeated("x", 80), " 1, 1")},
      {"EightyQuotesAreAllDoubled", Repeated("'", 80), Call(Repeated("'", 160), " 1, 1")},
      {"EightyOneQuotesKeepEighty", Repeated("'", 81), Call(Repeated("'", 160), " 1, 1")},
      {"FiveSpacesOnRowThree", "\r\n\r\n     \r\n", Call("", " 3, 6")},
      {"EightySpacesStartInColumn81", Repeated(" ", 80) + "more", Call("", " 1,81")},
      {"LeadingTabIsNoBlank", "\tX", Call("\tX", " 1, 1")},
      {"TrailingAndInnerSpacesAreKept", "  A B  ", Call("A B  ", " 1, 3")},
      {"BytesPassUnchanged", std::string("\x80\xFF\x00\x07", 4) + "\"",
       Call(std::string("\x80\xFF\x00\x07", 4) + "\"", " 1, 1")},
      {"AttributeTextEndsEveryCall", "X\r\nY",
       Call("X", " 1, 1", "112") + Call("Y", " 2, 1", "112"), "112"},
      {"BlankLinesMoveTheRowOn", "A\r\n\r\n\r\nB", Call("A", " 1, 1") + Call("B", " 4, 1")},
      {"BlankRunEndingOnRow24KeepsTheScreen", "A\r\n" + Repeated("\r\n", 23) + "B",
       Call("A", " 1, 1") + Call("B", "25, 1")},
      {"BlankRunEndingOnRow25BreaksTheScreen", "A\r\n" + Repeated("\r\n", 24) + "B",
       Call("A", " 1, 1") + ScreenBreak("  2") + Call("B", " 1, 1")},
      {"TwentySixLinesWithBlankLastHaveNoBreak", Repeated("L\r\n", 25) + "\r\n", FullScreenOf("L")},
      {"BlankAfterFullScreenDoesNotMoveTheNextLineDown", Repeated("L\r\n", 25) + "\r\nText",
       FullScreenOf("L") + ScreenBreak("  2") + Call("Text", " 1, 1")},
      {"FiftyBlanksThenALineIsOneBreak", Repeated("\r\n", 50) + "X",
       ScreenBreak("  2") + Call("X", " 1, 1")},
      {"TrailingBlankLinesWriteNothing", "X\r\n" + Repeated("\r\n", 300), Call("X", " 1, 1")},
      // Row wraps at 256. The wrap to 0 would be no row of any screen, so that
      // line opens a new screen; a wrap further on is just a small row.
      {"RowWrappedToZeroOpensANewScreen", Repeated("\r\n", 255) + "X",
       ScreenBreak("  2") + Call("X", " 1, 1")},
      {"RowWrappedToZeroAfterALineOpensANewScreen", "A\r\n" + Repeated("\r\n", 254) + "X",
       Call("A", " 1, 1") + ScreenBreak("  2") + Call("X", " 1, 1")},
      {"RowWrappedPastZeroStaysOnTheScreen", Repeated("\r\n", 256) + "X", Call("X", " 1, 1")},
      {"RowWrappedFarPastZeroStaysOnTheScreen", "A\r\n" + Repeated("\r\n", 278) + "X",
       Call("A", " 1, 1") + Call("X", "24, 1")},
  };
  return cases;
}

TEST(InputFormat, EachCaseGivesItsCallLines) {
  for (const InputCase& row : InputCases()) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ConvertText(row.Input, "T", row.AttributeText), ProgramAround(row.Body));
  }
}

TEST(ScreenProgram, ScreenNumberWrapsSoThe256thScreenIsNumberedZero) {
  const std::string output = ConvertText(Repeated("X\r\n", 255 * 25 + 1), "T", "31");
  EXPECT_NE(output.find(ScreenBreak("255")), std::string::npos);
  const std::string ending = ScreenBreak("  0") + Call("X", " 1, 1") + Trailer;
  ASSERT_GE(output.size(), ending.size());
  EXPECT_EQ(output.substr(output.size() - ending.size()), ending);
}

}  // namespace
