// The bytes behind fastwrite and movecursor: where text lands, and where it
// must not.
#include "console/screen_sequences.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view Look = "\x1b[0;97;44m";

struct FastwriteCase {
  const char* Name;
  std::string_view Text;
  std::uint8_t Row;
  std::uint8_t Column;
  CellEncoding Encoding;
  std::string_view Expected;
};

constexpr CellEncoding Utf8 = CellEncoding::Utf8;
constexpr CellEncoding Ascii = CellEncoding::Ascii;

const FastwriteCase FastwriteCases[] = {
    {"text in one row", "Syntax", 3, 4, Utf8, "\0337\x1b[3;4H\x1b[0;97;44mSyntax\x1b[0m\0338"},
    {"last cell of a row", "ab", 1, 79, Utf8, "\0337\x1b[1;79H\x1b[0;97;44mab\x1b[0m\0338"},
    {"past column 80 to the next row", "abcde", 1, 78, Utf8,
     "\0337\x1b[1;78H\x1b[0;97;44mabc\x1b[2;1Hde\x1b[0m\0338"},
    {"stops at the last cell of the screen", "abcd", 25, 79, Utf8,
     "\0337\x1b[25;79H\x1b[0;97;44mab\x1b[0m\0338"},
    {"control bytes as their glyphs", "a\r\nb\x1b\x7f", 2, 1, Utf8,
     "\0337\x1b[2;1H\x1b[0;97;44ma♪◙b←⌂\x1b[0m\0338"},
    {"control bytes as stand-ins", "a\r\nb\x1b\x7f", 2, 1, Ascii,
     "\0337\x1b[2;1H\x1b[0;97;44mad#b<^\x1b[0m\0338"},
    {"a frame as its glyphs", "\xc9\xcd\xbb\xb3\xb0\xdb", 5, 5, Utf8,
     "\0337\x1b[5;5H\x1b[0;97;44m╔═╗│░█\x1b[0m\0338"},
    {"a frame as stand-ins", "\xc9\xcd\xbb\xb3\xb0\xdb", 5, 5, Ascii,
     "\0337\x1b[5;5H\x1b[0;97;44m+=+|##\x1b[0m\0338"},
    {"a glyph of three bytes still takes one cell before the wrap", "\xc4\xc4\xc4", 1, 79, Utf8,
     "\0337\x1b[1;79H\x1b[0;97;44m──\x1b[2;1H─\x1b[0m\0338"},
    {"row 0", "abc", 0, 1, Utf8, ""},
    {"row 26", "abc", 26, 1, Utf8, ""},
    {"column 0", "abc", 1, 0, Utf8, ""},
    {"column 81", "abc", 1, 81, Utf8, ""},
    {"empty text", "", 1, 1, Utf8, ""},
};

TEST(FastwriteSequence, PutsTextIntoCellsAndBringsTheCursorBack) {
  for (const FastwriteCase& row : FastwriteCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(FastwriteSequence(row.Text, row.Row, row.Column, Look, row.Encoding), row.Expected);
  }
}

TEST(FastwriteSequence, AFullScreenOfTextFillsEveryRowAndNoMore) {
  const std::string screen(25 * 80 + 10, 'x');
  const std::string sequence = FastwriteSequence(screen, 1, 1, Look, Utf8);
  EXPECT_NE(sequence.find("\x1b[25;1H" + std::string(80, 'x') + "\x1b[0m"), std::string::npos);
  EXPECT_EQ(sequence.find("\x1b[26;"), std::string::npos);
}

TEST(MoveCursorSequence, MovesOnlyWithinTheScreen) {
  EXPECT_EQ(MoveCursorSequence(1, 19), "\x1b[19;1H");
  EXPECT_EQ(MoveCursorSequence(80, 25), "\x1b[25;80H");
  EXPECT_EQ(MoveCursorSequence(0, 5), "");
  EXPECT_EQ(MoveCursorSequence(81, 5), "");
  EXPECT_EQ(MoveCursorSequence(5, 0), "");
  EXPECT_EQ(MoveCursorSequence(5, 26), "");
}

}  // namespace
