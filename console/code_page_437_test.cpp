// The glyph chart: every cell gets one character a terminal draws in one
// cell, and the stand-ins keep the shapes they stand in for.
#include "console/code_page_437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace {

// The code point of a text that is exactly one well-formed UTF-8 character.
std::optional<char32_t> SingleCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 0;
  if (length == 0 || text.size() != length) return std::nullopt;
  auto code = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
  for (std::size_t index = 1; index < length; ++index) {
    const auto byte = static_cast<unsigned char>(text[index]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    code = code << 6 | (byte & 0x3F);
  }
  return code;
}

bool IsControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

TEST(CodePage437, EveryByteIsOneDrawableCharacterOfItsOwn) {
  std::map<char32_t, int> seen;
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const std::string_view glyph = CellGlyph(static_cast<std::uint8_t>(code), CellEncoding::Utf8);
    const std::optional<char32_t> point = SingleCodePoint(glyph);
    ASSERT_TRUE(point) << "not one UTF-8 character: '" << glyph << "'";
    EXPECT_FALSE(IsControl(*point)) << "a control the terminal would act on";
    // 00h and 20h are both blanks; any other repeat is a slip in the chart.
    if (code != 0) {
      const auto [first, added] = seen.emplace(*point, code);
      EXPECT_TRUE(added) << "the same glyph as code " << first->second;
    }
  }
}

TEST(CodePage437, PrintableAsciiIsItselfInEitherEncoding) {
  for (int code = 0x20; code < 0x7F; ++code) {
    const std::string itself(1, static_cast<char>(code));
    EXPECT_EQ(CellGlyph(static_cast<std::uint8_t>(code), CellEncoding::Utf8), itself);
    EXPECT_EQ(CellGlyph(static_cast<std::uint8_t>(code), CellEncoding::Ascii), itself);
  }
}

// Box drawing U+2500-U+257F, blocks and shades U+2580-U+259F, ■ U+25A0.
char ShapeOf(char32_t code) {
  if (code >= 0x2500 && code <= 0x257F) return 'B';
  if (code >= 0x2580 && code <= 0x25A0) return '#';
  return 0;
}

TEST(CodePage437, StandInsArePrintableAsciiThatKeepsTheShape) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto byte = static_cast<std::uint8_t>(code);
    const std::string_view standIn = CellGlyph(byte, CellEncoding::Ascii);
    ASSERT_EQ(standIn.size(), 1U);
    EXPECT_TRUE(standIn[0] >= 0x20 && standIn[0] < 0x7F) << "not printable ASCII";
    const char32_t glyph = SingleCodePoint(CellGlyph(byte, CellEncoding::Utf8)).value_or(0);
    switch (ShapeOf(glyph)) {
      case 'B':
        EXPECT_NE(std::string_view("+-=|").find(standIn[0]), std::string_view::npos) << standIn;
        break;
      case '#':
        EXPECT_EQ(standIn, "#");
        break;
      default:
        break;
    }
  }
}

}  // namespace
