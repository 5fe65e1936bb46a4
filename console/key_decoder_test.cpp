// The key decoder over the byte sequences terminals send.
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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
    EXPECT_EQ(key->Code, 0) << "not an extended key";
    EXPECT_EQ(key->SecondCode, scanCode);
  }
}

// A key that a PC has no code for: neither Left nor Delete, so it never
// deletes.
constexpr std::uint8_t Unknown = 0;

// The second code a PC gives for each grey and function key, plain and with
// Shift, Ctrl or Alt held. Written out here, not taken from the decoder's
// table, so that a wrong entry there fails.
struct PcKey {
  std::uint8_t Plain;
  std::uint8_t Shift;
  std::uint8_t Ctrl;
  std::uint8_t Alt;
};

// clang-format off
//                      Plain Shift Ctrl  Alt
constexpr PcKey F1       { 59,  84,  94, 104};
constexpr PcKey F2       { 60,  85,  95, 105};
constexpr PcKey F3       { 61,  86,  96, 106};
constexpr PcKey F4       { 62,  87,  97, 107};
constexpr PcKey F5       { 63,  88,  98, 108};
constexpr PcKey F6       { 64,  89,  99, 109};
constexpr PcKey F7       { 65,  90, 100, 110};
constexpr PcKey F8       { 66,  91, 101, 111};
constexpr PcKey F9       { 67,  92, 102, 112};
constexpr PcKey F10      { 68,  93, 103, 113};
constexpr PcKey F11      {133, 135, 137, 139};
constexpr PcKey F12      {134, 136, 138, 140};
constexpr PcKey Home     { 71,  71, 119, 151};
constexpr PcKey Up       { 72,  72, 141, 152};
constexpr PcKey PageUp   { 73,  73, 132, 153};
constexpr PcKey Left     { 75,  75, 115, 155};
constexpr PcKey Right    { 77,  77, 116, 157};
constexpr PcKey End      { 79,  79, 117, 159};
constexpr PcKey Down     { 80,  80, 145, 160};
constexpr PcKey PageDown { 81,  81, 118, 161};
constexpr PcKey Insert   { 82,  82, 146, 162};
constexpr PcKey Delete   { 83,  83, 147, 163};
// clang-format on

struct SequenceCase {
  std::string_view Bytes;
  PcKey Key;
};

// What terminals send for each key, unmodified.
const SequenceCase SequenceCases[] = {
    // xterm's cursor keys in the normal and the application mode.
    {"\x1b[A", Up},
    {"\x1b[B", Down},
    {"\x1b[C", Right},
    {"\x1b[D", Left},
    {"\x1b[H", Home},
    {"\x1b[F", End},
    {"\x1bOA", Up},
    {"\x1bOB", Down},
    {"\x1bOC", Right},
    {"\x1bOD", Left},
    {"\x1bOH", Home},
    {"\x1bOF", End},
    // The editing keys, numbered; 7 and 8 from rxvt.
    {"\x1b[1~", Home},
    {"\x1b[2~", Insert},
    {"\x1b[3~", Delete},
    {"\x1b[4~", End},
    {"\x1b[5~", PageUp},
    {"\x1b[6~", PageDown},
    {"\x1b[7~", Home},
    {"\x1b[8~", End},
    // F1 to F4 as SS3, and as CSI, the form they take with a modifier.
    {"\x1bOP", F1},
    {"\x1bOQ", F2},
    {"\x1bOR", F3},
    {"\x1bOS", F4},
    {"\x1b[P", F1},
    {"\x1b[Q", F2},
    {"\x1b[R", F3},
    {"\x1b[S", F4},
    // The function keys, numbered, with 16 and 22 left out.
    {"\x1b[11~", F1},
    {"\x1b[12~", F2},
    {"\x1b[13~", F3},
    {"\x1b[14~", F4},
    {"\x1b[15~", F5},
    {"\x1b[17~", F6},
    {"\x1b[18~", F7},
    {"\x1b[19~", F8},
    {"\x1b[20~", F9},
    {"\x1b[21~", F10},
    {"\x1b[23~", F11},
    {"\x1b[24~", F12},
    // The Linux console's F1 to F5, which take no modifier.
    {"\x1b[[A", F1},
    {"\x1b[[B", F2},
    {"\x1b[[C", F3},
    {"\x1b[[D", F4},
    {"\x1b[[E", F5},
};

TEST(KeyDecoder, EveryNamedSequenceGivesItsScanCode) {
  for (const SequenceCase& row : SequenceCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(row.Bytes)));
    ExpectExtended(row.Bytes, row.Key.Plain);
  }
  // A sequence added to the decoder is added here too, with its codes.
  for (const KeySequence& sequence : KeySequences) {
    EXPECT_TRUE(std::any_of(std::begin(SequenceCases), std::end(SequenceCases),
                            [&](const SequenceCase& row) { return row.Bytes == sequence.Bytes; }))
        << testing::PrintToString(std::string(sequence.Bytes)) << " has no row here";
  }
}

// Every form of every named key takes Shift, Ctrl and Alt.
TEST(KeyDecoder, EveryNamedSequenceTakesEachModifier) {
  struct Held {
    int Parameter;
    std::uint8_t PcKey::*Code;
  };
  const Held modifiers[] = {{2, &PcKey::Shift}, {5, &PcKey::Ctrl}, {3, &PcKey::Alt}};
  for (const SequenceCase& row : SequenceCases) {
    for (const Held& held : modifiers) {
      const std::optional<std::string> modified = WithModifier(row.Bytes, held.Parameter);
      if (!modified) continue;  // the Linux console has no modified form
      SCOPED_TRACE(testing::PrintToString(*modified));
      ExpectExtended(*modified, row.Key.*held.Code);
    }
  }
}

struct PcCodeCase {
  const char* Name;
  std::string_view Bytes;
  std::uint8_t ScanCode;
};

const PcCodeCase PcCodeCases[] = {
    {"Shift-Left", "\x1b[1;2D", 75},
    {"Ctrl-Left", "\x1b[1;5D", 115},
    {"Alt-Left", "\x1b[1;3D", 155},
    {"Shift-Delete", "\x1b[3;2~", 83},
    {"Ctrl-Delete", "\x1b[3;5~", 147},
    {"Alt-Delete", "\x1b[3;3~", 163},
    {"Shift-Home", "\x1b[1;2H", 71},
    {"Ctrl-Right", "\x1b[1;5C", 116},
    {"Ctrl-End", "\x1b[1;5F", 117},
    {"Ctrl-PgDn", "\x1b[6;5~", 118},
    {"Ctrl-Home", "\x1b[1;5H", 119},
    {"Ctrl-PgUp", "\x1b[5;5~", 132},
    {"Ctrl-Up", "\x1b[1;5A", 141},
    {"Ctrl-Down", "\x1b[1;5B", 145},
    {"Ctrl-Insert", "\x1b[2;5~", 146},
    {"Alt-Home", "\x1b[1;3H", 151},
    {"Alt-Up", "\x1b[1;3A", 152},
    {"Alt-PgUp", "\x1b[5;3~", 153},
    {"Alt-Right", "\x1b[1;3C", 157},
    {"Alt-End", "\x1b[1;3F", 159},
    {"Alt-Down", "\x1b[1;3B", 160},
    {"Alt-PgDn", "\x1b[6;3~", 161},
    {"Alt-Insert", "\x1b[2;3~", 162},
    {"F1", "\x1bOP", 59},
    {"F10", "\x1b[21~", 68},
    {"Shift-F1", "\x1b[1;2P", 84},
    {"Shift-F10", "\x1b[21;2~", 93},
    {"Ctrl-F1", "\x1b[1;5P", 94},
    {"Ctrl-F10", "\x1b[21;5~", 103},
    {"Alt-F1", "\x1b[1;3P", 104},
    {"Alt-F10", "\x1b[21;3~", 113},
    {"F11", "\x1b[23~", 133},
    {"F12", "\x1b[24~", 134},
    {"Shift-F11", "\x1b[23;2~", 135},
    {"Shift-F12", "\x1b[24;2~", 136},
    {"Ctrl-F11", "\x1b[23;5~", 137},
    {"Ctrl-F12", "\x1b[24;5~", 138},
    {"Alt-F11", "\x1b[23;3~", 139},
    {"Alt-F12", "\x1b[24;3~", 140},
    {"Ctrl-F1 as SS3", "\x1bO5P", 94},
    {"Ctrl-F4 numbered", "\x1b[14;5~", 97},
    {"Shift-F2, the modifier alone", "\x1b[2Q", 85},
    {"Ctrl-Left, the modifier alone", "\x1b[5D", 115},
    {"Ctrl-Left as SS3", "\x1bO5D", 115},
    // A PC looks at Alt, then Ctrl, then Shift; it has no Meta or Super.
    {"Shift-Ctrl-Left", "\x1b[1;6D", 115},
    {"Shift-Alt-Left", "\x1b[1;4D", 155},
    {"Ctrl-Alt-Delete", "\x1b[3;7~", 163},
    {"Shift-Ctrl-Alt-F1", "\x1b[1;8P", 104},
    {"Meta-Left", "\x1b[1;9D", Unknown},
    {"Meta-Ctrl-Delete", "\x1b[3;13~", Unknown},
    {"modifier 0", "\x1b[1;0D", Unknown},
    {"a modifier of many digits", "\x1b[1;99999999999D", Unknown},
    {"a third number", "\x1b[3;5;1~", Unknown},
    // Alt with a letter or digit: ESC and the character in one burst
    // (octal 033 is ESC; a hex escape would take in a letter from a to f).
    {"Alt-Q", "\033q", 16},
    {"Alt-P", "\033p", 25},
    {"Alt-A", "\033a", 30},
    {"Alt-L", "\033l", 38},
    {"Alt-Z", "\033z", 44},
    {"Alt-M", "\033m", 50},
    {"Alt-1", "\0331", 120},
    {"Alt-9", "\0339", 128},
    {"Alt-0", "\0330", 129},
    {"Alt-Shift-A", "\033A", 30},
    {"Alt-Shift-M", "\033M", 50},
    {"Alt with a mark", "\033.", Unknown},
    {"Alt-Space", "\033 ", Unknown},
};

TEST(KeyDecoder, GivesEachKeyThePcsCode) {
  for (const PcCodeCase& row : PcCodeCases) {
    SCOPED_TRACE(row.Name);
    ExpectExtended(row.Bytes, row.ScanCode);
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
  return {byteCount, 0, scanCode};
}

constexpr std::nullopt_t NeedMore = std::nullopt;

const DecoderCase DecoderCases[] = {
    {"printable byte", "a", false, Plain(1, 'a')},
    {"first of two keys", "ab", false, Plain(1, 'a')},
    {"Backspace as DEL", "\x7f", false, Plain(1, 8)},
    {"Backspace as BS", "\x08", false, Plain(1, 8)},
    {"Enter as CR", "\r", false, Plain(1, 13)},
    {"Ctrl-J (line feed) as itself", "\n", false, Plain(1, 10)},
    {"Tab", "\t", false, Plain(1, 9)},
    {"other control byte as itself", "\x01", false, Plain(1, 1)},
    {"NUL (Ctrl-Space) as a key of its own", std::string_view("\0K", 2), false,
     Extended(1, Unknown)},
    {"Esc, more may come", "\x1b", false, NeedMore},
    {"Esc alone", "\x1b", true, Plain(1, 27)},
    {"Esc before a sequence", "\x1b\x1b[A", false, Plain(1, 27)},
    {"Esc before Esc", "\x1b\x1b", false, Plain(1, 27)},
    {"sequence before a key", "\x1b[Db", false, Extended(3, 75)},
    {"unfinished CSI, more may come", "\x1b[1;5", false, NeedMore},
    {"unfinished CSI, nothing more", "\x1b[1;5", true, Extended(5, Unknown)},
    {"CSI introducer alone, more may come", "\x1b[", false, NeedMore},
    {"Alt with [", "\x1b[", true, Extended(2, Unknown)},
    {"unfinished SS3, more may come", "\x1bO", false, NeedMore},
    {"Alt with O", "\x1bO", true, Extended(2, Unknown)},
    {"unfinished Linux function key", "\x1b[[", false, NeedMore},
    {"unknown CSI key (Shift-Tab)", "\x1b[Z", false, Extended(3, Unknown)},
    {"unknown numbered key", "\x1b[200~", false, Extended(6, Unknown)},
    {"private CSI sequence", "\x1b[?1;2c", false, Extended(7, Unknown)},
    {"keypad Enter in application mode", "\x1bOM", false, Plain(3, 13)},
    {"unknown SS3 key (keypad * in application mode)", "\x1bOj", false, Extended(3, Unknown)},
    {"CSI broken by a control byte", "\x1b[1\r", false, Extended(3, Unknown)},
    {"endless CSI", "\x1b[111111111111111111111111111111", false, Extended(32, Unknown)},
    {"Alt chord", "\x1bx", false, Extended(2, 45)},
    {"Alt with a UTF-8 character", "\x1b\xc3\xa9", false, Extended(3, Unknown)},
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
  EXPECT_EQ(AllCodes("a\x1b[Db\x1bOP\x7f\r"), (std::vector<int>{'a', 0, 75, 'b', 0, 59, 8, 13}));
  EXPECT_EQ(AllCodes("\x1b\x1b[3~\x1b"), (std::vector<int>{27, 0, 83, 27}));
}

void ExpectNoDeletion(std::string_view bytes) {
  SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
  const std::optional<DecodedKey> key = DecodeKey(Bytes(bytes), true);
  ASSERT_TRUE(key.has_value());
  EXPECT_NE(key->SecondCode, Left.Plain);
  EXPECT_NE(key->SecondCode, Delete.Plain);
}

// The entry field deletes on these two, plain or with Shift; nothing else
// may look like them, Left and Delete with any other modifier included.
TEST(KeyDecoder, OnlyLeftAndDeleteSequencesDelete) {
  for (const char* bytes :
       {"\x1b[Z", "\x1b[9~", "\x1b[1;5X", "\x1bx", "\x1b[[Z", "\x1bK", "\x1bS", "\x1bk", "\x1bs"}) {
    ExpectNoDeletion(bytes);
  }
  for (const SequenceCase& row : SequenceCases) {
    if (row.Key.Plain != Left.Plain && row.Key.Plain != Delete.Plain) continue;
    for (int modifier = 3; modifier <= 16; ++modifier) {
      if (const std::optional<std::string> modified = WithModifier(row.Bytes, modifier)) {
        ExpectNoDeletion(*modified);
      }
    }
  }
}

}  // namespace
