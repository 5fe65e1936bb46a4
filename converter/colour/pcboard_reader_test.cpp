// The PCBoard reader: which bytes are codes and which are text, however
// the bytes are cut into chunks. How the codes show is held to ansilove by
// the end-to-end comparison.
#include "converter/colour/pcboard_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Text and the attribute of each of its cells, from a column on.
struct Piece {
  std::size_t Row;
  std::size_t Column;
  std::string Text;
  std::uint8_t Attribute;
};

struct PcboardCase {
  std::string Name;
  std::string Bytes;
  std::vector<Piece> Pieces;  // every cell that is not a blank in light grey
  bool CodesLeftAsText = false;
};

TEST(PcboardReader, CodesSetColoursAndClearTheRestIsText) {
  const std::vector<PcboardCase> cases = {
      {"ColourCode", "a@X1Eb@X4fc", {{0, 0, "a", 0x07}, {0, 1, "b", 0x1e}, {0, 2, "c", 0x4f}}},
      {"ClearGoesHomeInTheColoursInForce", "gone\r\n@X2Agone@CLS@new", {{0, 0, "new", 0x2a}}},
      {"NoRowDrawnBeforeAClearShowsThrough", "abc\r\nde@CLS@\n\n\nx", {{3, 0, "x", 0x07}}},
      {"LoneAtIsDrawn", "a@b @", {{0, 0, "a@b @", 0x07}}},
      {"AtBeforeACodeIsDrawn", "@@X1Fx", {{0, 0, "@", 0x07}, {0, 1, "x", 0x1f}}},
      {"ColourCodeCutShortIsText", "@X1 @Xg0 @X", {{0, 0, "@X1 @Xg0 @X", 0x07}}},
      {"MacroIsText", "Hi @USER@, @POS:40@!", {{0, 0, "Hi @USER@, @POS:40@!", 0x07}}, true},
      {"MacroWithAColonIsAMacro", "@POS:40@", {{0, 0, "@POS:40@", 0x07}}, true},
      {"MacroOfLowerCaseIsNoMacro", "mail me@home@", {{0, 0, "mail me@home@", 0x07}}},
      {"TooLongForAMacro",
       "@" + std::string(30, 'M') + "@",
       {{0, 0, "@" + std::string(30, 'M') + "@", 0x07}}},
      {"ControlCodeEndsACode", "@X\r\nZ", {{0, 0, "@X", 0x07}, {1, 0, "Z", 0x07}}},
      {"LineEndsAsInAnsiArt",
       "ab\r\ncd\rX\tT",
       {{0, 0, "ab", 0x07}, {1, 0, "Xd", 0x07}, {1, 8, "T", 0x07}}},
      {"EndOfTextEndsThePicture", "@X1Fab\x1a@X4Fcd", {{0, 0, "ab", 0x1f}}},
      {"EndOfTextInACodeDrawsItAsText",
       "@US\x1a"
       "ER@",
       {{0, 0, "@US", 0x07}}},
      {"CodeAtTheEndIsText", "ab@CL", {{0, 0, "ab@CL", 0x07}}},
  };
  for (const PcboardCase& test : cases) {
    SCOPED_TRACE(test.Name);
    for (std::size_t chunk = 1; chunk <= test.Bytes.size(); chunk += chunk < 4 ? 1 : 7) {
      SCOPED_TRACE("in chunks of " + std::to_string(chunk));
      Canvas canvas;
      PcboardReader reader(canvas, SauceLayout{});
      for (std::size_t at = 0; at < test.Bytes.size() && !reader.Over(); at += chunk)
        reader.Read(test.Bytes.substr(at, chunk));
      reader.Finish();
      Canvas expected;
      for (const Piece& piece : test.Pieces) {
        for (std::size_t index = 0; index < piece.Text.size(); ++index) {
          expected.Put(piece.Row, piece.Column + index,
                       Cell{static_cast<std::uint8_t>(piece.Text[index]), piece.Attribute});
        }
      }
      ASSERT_EQ(canvas.Height(), expected.Height());
      for (std::size_t row = 0; row < canvas.Height(); ++row)
        for (std::size_t column = 0; column < Canvas::Columns; ++column)
          EXPECT_EQ(canvas.At(row, column), expected.At(row, column)) << row << "," << column;
      ArtFindings findings;
      reader.Report(findings);
      EXPECT_EQ(findings.CodesLeftAsText, test.CodesLeftAsText);
    }
  }
}

}  // namespace
