// The signs behind the warnings: which bytes pass for UTF-8 text, for ANSI
// escapes and for a SAUCE record, and which code page 437 text must not.
#include "converter/conversion/input_signs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sauce_record_bytes.h"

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

// The option word of the format a sign names, or empty for no sign.
std::string_view OptionOf(ColourScreenSign sign) {
  return sign.Format == nullptr ? std::string_view() : sign.Format->OptionWord;
}

TEST(InputSigns, SauceKindNamesTheFormat) {
  struct Case {
    std::string Record;
    std::string_view Option;
  };
  const std::string record = SauceRecordBytes({1, 1, 80, 0, 0, 0});
  const std::vector<Case> cases = {
      {record, "--ansi"},
      {SauceRecordBytes({1, 0, 80, 0, 0, 0}), "--ansi"},  // plain text is character art too
      {SauceRecordBytes({5, 40, 0, 0, 0, 0}), "--bin"},
      {SauceRecordBytes({6, 0, 80, 0, 0, 0}), "--xbin"},
      {SauceRecordBytes({1, 4, 80, 0, 0, 0}), "--pcb"},
      {SauceRecordBytes({1, 5, 80, 0, 0, 0}), "--avatar"},
      {SauceRecordBytes({1, 2, 80, 0, 0, 0}), "--ansi"},  // ANSI animation
      {SauceRecordBytes({1, 3, 640, 0, 0, 0}), ""},       // a RIP script
      {SauceRecordBytes({1, 6, 80, 0, 0, 0}), ""},        // HTML
      {SauceRecordBytes({2, 0, 640, 0, 0, 0}), ""},       // a picture
      {"SAUCE01" + record.substr(7), ""},
      {record.substr(1), ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Record.substr(94, 2));
    const ColourScreenSign sign = SauceSign(test.Record);
    EXPECT_EQ(OptionOf(sign), test.Option);
    EXPECT_EQ(sign.FromSauce, !test.Option.empty());
  }
}

TEST(InputSigns, BytesAfterTheEndOfTextAreNoSign) {
  const FirstBlockSigns after = LookAtFirstBlock("Menu\r\n\x1A\x1B[0m\xC3\xA9");
  EXPECT_FALSE(after.Utf8);
  EXPECT_EQ(OptionOf(after.Colour), "");
  const FirstBlockSigns before = LookAtFirstBlock("\x1B[1mCaf\xC3\xA9\x1A\x82");
  EXPECT_TRUE(before.Utf8);
  EXPECT_EQ(OptionOf(before.Colour), "--ansi");
  EXPECT_FALSE(before.Colour.FromSauce);
}

TEST(InputSigns, EachFormatsSignInTheFirstBlock) {
  struct Case {
    std::string Block;
    std::string_view Option;
  };
  const std::vector<Case> cases = {
      {std::string("XBIN\x1a\x50\x00\x19\x00\x10\x00", 11), "--xbin"},
      {"a screen that names XBIN\x1a", ""},
      {std::string("XBIN!\x50\x00\x19\x00\x10\x00", 11), ""},
      {"@X1FWelcome@X07 to the board", "--pcb"},
      {"@X1 is no colour, nor @XG0", ""},
      {"mail @X at home\x1a@X1F", ""},
      {"|14Welcome |07to the board", "--pipe"},
      {"| Files | |32 |1x |cl |3", ""},
      {"\x01HHello\x01N", "--ctrla"},
      {"\x01PPause\x01L\x01", ""},
      {"\x16\x01\x1eHi", "--avatar"},
      {"Hi\x16\x01", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Block);
    EXPECT_EQ(OptionOf(LookAtFirstBlock(test.Block).Colour), test.Option);
  }
}

}  // namespace
