// The signs behind the warnings: which bytes pass for UTF-8 text, for ANSI
// escapes and for a SAUCE record, and which code page 437 text must not.
#include "converter/input_signs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InputSigns, Utf8TextIsToldFromCodePage437) {
  struct Case {
    const char* What;
    std::string Bytes;
    bool Utf8;
  };
  const Case cases[] = {
      {"plain ASCII", "  Main menu\r\n", false},
      {"an accent", "Caf\xC3\xA9\r\n", true},
      {"a frame drawn in UTF-8", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\n", true},
      {"a four-byte character", "ok \xF0\x9F\x98\x80", true},
      {"a byte order mark", "\xEF\xBB\xBFMenu", true},
      {"a frame in code page 437", "\xC9\xCD\xBB\r\n", false},
      {"shades in code page 437", "\xB0\xB1\xB2", false},
      {"an accent in code page 437", "Caf\x82", false},
      {"UTF-8, then a code page 437 byte", "Caf\xC3\xA9 \x82", false},
      {"an overlong slash", "\xC0\xAF", false},
      {"an overlong three-byte form", "\xE0\x80\x80", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false},
      {"cut before its only sequence ends", "Caf\xC3", false},
      {"cut after a whole sequence", "\xC3\xA9 and \xE2\x95", true},
      // Past the first eight bytes, which are looked at eight at a time.
      {"an accent after a long ASCII run", "  1. Orders and payments: caf\xC3\xA9", true},
      {"code page 437 after a long ASCII run", "  1. Orders and payments: caf\x82", false},
      {"UTF-8 up to a late code page 437 byte", "\xC3\xA9 1. Orders and payments \xCD.", false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.What);
    EXPECT_EQ(LooksLikeUtf8(row.Bytes), row.Utf8);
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

// A SAUCE record: its identity, and the data type and file type at offset
// 94 and 95.
std::string Sauce(const char* identity, unsigned char dataType, unsigned char fileType = 1) {
  std::string record(SauceRecordSize, ' ');
  record.replace(0, 7, identity);
  record[94] = static_cast<char>(dataType);
  record[95] = static_cast<char>(fileType);
  return record;
}

TEST(InputSigns, SauceDataTypeTellsAnsiFromBin) {
  EXPECT_EQ(SauceSign(Sauce("SAUCE00", 1)), ColourScreenSign::AnsiSauce);
  EXPECT_EQ(SauceSign(Sauce("SAUCE00", 1, 2)), ColourScreenSign::AnsiSauce);
  // Character art of other kinds than ANSI: a RIP script, HTML.
  EXPECT_EQ(SauceSign(Sauce("SAUCE00", 1, 3)), ColourScreenSign::None);
  EXPECT_EQ(SauceSign(Sauce("SAUCE00", 1, 6)), ColourScreenSign::None);
  EXPECT_EQ(SauceSign(Sauce("SAUCE00", 5)), ColourScreenSign::BinSauce);
  // XBin and the pictures are no screen velk reads.
  EXPECT_EQ(SauceSign(Sauce("SAUCE00", 6)), ColourScreenSign::None);
  EXPECT_EQ(SauceSign(Sauce("SAUCE00", 2)), ColourScreenSign::None);
  EXPECT_EQ(SauceSign(Sauce("SAUCE01", 1)), ColourScreenSign::None);
  EXPECT_EQ(SauceSign(Sauce("SAUCE00", 1).substr(1)), ColourScreenSign::None);
}

TEST(InputSigns, BytesAfterTheEndOfTextAreNoSign) {
  const FirstBlockSigns after = LookAtFirstBlock("Menu\r\n\x1A\x1B[0m\xC3\xA9");
  EXPECT_FALSE(after.Utf8);
  EXPECT_FALSE(after.EscapeSequences);
  const FirstBlockSigns before = LookAtFirstBlock("\x1B[1mCaf\xC3\xA9\x1A\x82");
  EXPECT_TRUE(before.Utf8);
  EXPECT_TRUE(before.EscapeSequences);
}

}  // namespace
