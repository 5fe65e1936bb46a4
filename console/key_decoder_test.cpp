// The key decoder over the byte sequences terminals send.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/modified_key_sequence.h"

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Every code getkey would return for these bytes, in order, as if nothing
// more were coming.
std::vector<int> AllCodes(std::string_view text) {
  std::vector<int> codes;
  while (!text.empty()) {
    const std::optional<DecodedKey> key = DecodeKey(Bytes(text), true);
    if (!key || key->ByteCount == 0) {
      ADD_FAILURE() << "no key, with nothing more to come";
      break;
    }
    codes.push_back(key->Code);
    if (key->SecondCode) codes.push_back(*key->SecondCode);
    text.remove_prefix(key->ByteCount);
  }
  return codes;
}

void ExpectExtended(std::string_view bytes, std::uint8_t scanCode) {
  for (const bool noMoreBytesSoon : {false, true}) {
    SCOPED_TRACE(noMoreBytesSoon ? "nothing more to come" : "more may come");
    const std::optional<DecodedKey> key = DecodeKey(Bytes(bytes), noMoreBytesSoon);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ByteCount, bytes.size());
    EXPECT_EQ(key->Code, KeyCode::Extended);
    EXPECT_EQ(key->SecondCode, scanCode);
  }
}

TEST(KeyDecoder, EveryNamedSequenceGivesItsScanCode) {
  for (const KeySequence& sequence : KeySequences) {
    SCOPED_TRACE(testing::PrintToString(std::string(sequence.Bytes)));
    ExpectExtended(sequence.Bytes, sequence.ScanCode);
  }
}

// Shift, Alt, Ctrl and so on come as a second parameter (CSI) or as a
// number before the final byte (SS3); the key stays the same.
TEST(KeyDecoder, ModifiersDoNotChangeTheKey) {
  for (const KeySequence& sequence : KeySequences) {
    const std::optional<std::string> modified = WithCtrlHeld(sequence.Bytes);
    if (!modified) continue;  // the Linux console has no modified form
    SCOPED_TRACE(testing::PrintToString(*modified));
    ExpectExtended(*modified, sequence.ScanCode);
  }
}

struct DecoderCase {
  const char* Name;
  std::string_view Bytes;
  bool NoMoreBytesSoon;
  std::optional<DecodedKey> Expected;
};

DecodedKey Plain(std::size_t byteCount, std::uint8_t code) {
  return {byteCount, code, {}};
}
DecodedKey Extended(std::size_t byteCount, std::uint8_t scanCode) {
  return {byteCount, KeyCode::Extended, scanCode};
}

constexpr std::nullopt_t NeedMore = std::nullopt;

const DecoderCase DecoderCases[] = {
    {"printable byte", "a", false, Plain(1, 'a')},
    {"first of two keys", "ab", false, Plain(1, 'a')},
    {"Backspace as DEL", "\x7f", false, Plain(1, KeyCode::Backspace)},
    {"Backspace as BS", "\x08", false, Plain(1, KeyCode::Backspace)},
    {"Enter as CR", "\r", false, Plain(1, KeyCode::Enter)},
    {"Enter as LF", "\n", false, Plain(1, KeyCode::Enter)},
    {"Tab", "\t", false, Plain(1, KeyCode::Tab)},
    {"other control byte as itself", "\x01", false, Plain(1, 1)},
    {"NUL (Ctrl-Space) as a key of its own", std::string_view("\0K", 2), false,
     Extended(1, ScanCode::Unknown)},
    {"Esc, more may come", "\x1b", false, NeedMore},
    {"Esc alone", "\x1b", true, Plain(1, KeyCode::Escape)},
    {"Esc before a sequence", "\x1b\x1b[A", false, Plain(1, KeyCode::Escape)},
    {"Esc before Esc", "\x1b\x1b", false, Plain(1, KeyCode::Escape)},
    {"sequence before a key", "\x1b[Db", false, Extended(3, ScanCode::Left)},
    {"unfinished CSI, more may come", "\x1b[1;5", false, NeedMore},
    {"unfinished CSI, nothing more", "\x1b[1;5", true, Extended(5, ScanCode::Unknown)},
    {"CSI introducer alone, more may come", "\x1b[", false, NeedMore},
    {"Alt with [", "\x1b[", true, Extended(2, ScanCode::Unknown)},
    {"unfinished SS3, more may come", "\x1bO", false, NeedMore},
    {"Alt with O", "\x1bO", true, Extended(2, ScanCode::Unknown)},
    {"unfinished Linux function key", "\x1b[[", false, NeedMore},
    {"unknown CSI key (Shift-Tab)", "\x1b[Z", false, Extended(3, ScanCode::Unknown)},
    {"unknown numbered key", "\x1b[200~", false, Extended(6, ScanCode::Unknown)},
    {"private CSI sequence", "\x1b[?1;2c", false, Extended(7, ScanCode::Unknown)},
    {"unknown SS3 key", "\x1bOM", false, Extended(3, ScanCode::Unknown)},
    {"CSI broken by a control byte", "\x1b[1\r", false, Extended(3, ScanCode::Unknown)},
    {"endless CSI", "\x1b[111111111111111111111111111111", false, Extended(32, ScanCode::Unknown)},
    {"Alt chord", "\x1bx", false, Extended(2, ScanCode::Unknown)},
    {"Alt with a UTF-8 character", "\x1b\xc3\xa9", false, Extended(3, ScanCode::Unknown)},
    {"Alt with half a UTF-8 character", "\x1b\xc3", false, NeedMore},
    {"two-byte UTF-8 character", "\xc3\xa9z", false, Plain(2, 0xc3)},
    {"three-byte UTF-8 character", "\xe2\x82\xac", false, Plain(3, 0xe2)},
    {"four-byte UTF-8 character", "\xf0\x9f\x98\x80", false, Plain(4, 0xf0)},
    {"UTF-8 lead byte, more may come", "\xe2\x82", false, NeedMore},
    {"UTF-8 lead byte, nothing more", "\xe2\x82", true, Plain(1, 0xe2)},
    {"UTF-8 lead byte before ASCII", "\xc3z", false, Plain(1, 0xc3)},
    {"stray continuation byte", "\xa9", false, Plain(1, 0xa9)},
    {"byte that leads nothing", "\xff", false, Plain(1, 0xff)},
    {"nothing at all", "", true, NeedMore},
};

TEST(KeyDecoder, DecodesTheKeyAtTheFront) {
  for (const DecoderCase& row : DecoderCases) {
    SCOPED_TRACE(row.Name);
    const std::optional<DecodedKey> key = DecodeKey(Bytes(row.Bytes), row.NoMoreBytesSoon);
    ASSERT_EQ(key.has_value(), row.Expected.has_value());
    if (!key) continue;
    EXPECT_EQ(key->ByteCount, row.Expected->ByteCount);
    EXPECT_EQ(key->Code, row.Expected->Code);
    EXPECT_EQ(key->SecondCode, row.Expected->SecondCode);
  }
}

TEST(KeyDecoder, KeysArrivingTogetherAreAllKept) {
  EXPECT_EQ(AllCodes("a\x1b[Db\x1bOP\x7f\r"),
            (std::vector<int>{'a', 0, ScanCode::Left, 'b', 0, ScanCode::F1, 8, 13}));
  EXPECT_EQ(AllCodes("\x1b\x1b[3~\x1b"), (std::vector<int>{27, 0, ScanCode::Delete, 27}));
}

// The entry field deletes on these two; nothing else may look like them.
TEST(KeyDecoder, OnlyLeftAndDeleteSequencesDelete) {
  for (const char* bytes : {"\x1b[Z", "\x1b[9~", "\x1b[1;5X", "\x1bx", "\x1b[[Z"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    const std::optional<DecodedKey> key = DecodeKey(Bytes(bytes), true);
    ASSERT_TRUE(key.has_value());
    EXPECT_NE(key->SecondCode, ScanCode::Left);
    EXPECT_NE(key->SecondCode, ScanCode::Delete);
  }
}

}  // namespace
