// The command line's words: how the line is split, and the second word
// read as a number.
#include "frontend/command_words.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Words() {
  std::vector<std::string> words;
  for (std::size_t n = 1; n <= ParamCount(); ++n) words.emplace_back(ParamStr(n));
  return words;
}

struct NumberCase {
  std::string_view Word;
  std::optional<std::int32_t> Value;  // nothing: refused
};

TEST(AttributeNumber, ReadsSignedDecimalOrHexadecimalAndRefusesAnythingElse) {
  const NumberCase cases[] = {
      {"112", 112},
      {"$70", 112},
      {"+112", 112},
      {"300", 300},
      {"256", 256},
      {"-1", -1},
      {"-5", -5},
      {"-$70", -112},
      {"+$70", 112},
      {"$170", 0x170},
      {"$7f", 127},
      {"$7F", 127},
      {"$aBcDeF", 0xABCDEF},
      {"0", 0},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483647", -2147483647},
      {"000000000000112", 112},
      {"$000000070", 112},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"-$80000000", INT32_MIN},
      {"-$FFFFFFFF", 1},
      {"1e2", std::nullopt},
      {"0x70", std::nullopt},
      {"$", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"-$", std::nullopt},
      {"", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483648", std::nullopt},
      {"4294967408", std::nullopt},  // 112 beyond 32 bits: no wrap allowed
      {"99999999999", std::nullopt},
      {"$123456789", std::nullopt},
      {"$100000000", std::nullopt},
      {"12a", std::nullopt},
      {"a12", std::nullopt},
      {"$7g", std::nullopt},
      {"$-1", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1-", std::nullopt},
      {"1 2", std::nullopt},
      {"$$70", std::nullopt},
  };
  for (const NumberCase& row : cases) {
    SCOPED_TRACE("word \"" + std::string(row.Word) + "\"");
    std::int32_t value = 12345;
    const bool accepted = ReadAttributeNumber(row.Word, value);
    EXPECT_EQ(accepted, row.Value.has_value());
    if (accepted && row.Value) {
      EXPECT_EQ(value, *row.Value);
    }
  }
}

struct SplitCase {
  std::string_view Line;
  std::vector<std::string> Words;
};

TEST(CommandLine, EveryControlCharacterAndBlankSeparatesAndNothingQuotes) {
  const std::string longWord(130, 'x');
  const std::string nearTheCut = std::string(120, 'a') + " bcdefghij";
  const SplitCase cases[] = {
      {"", {}},
      {"   \t  ", {}},
      {"MENU.TXT", {"MENU.TXT"}},
      {"MENU.TXT 112", {"MENU.TXT", "112"}},
      {"  MENU.TXT   112  ", {"MENU.TXT", "112"}},
      {"MENU.TXT\t112", {"MENU.TXT", "112"}},
      {"a\x01"
       "b\x1f"
       "c\x0d\x0a"
       "d",
       {"a", "b", "c", "d"}},
      {"\"my file\" 112", {"\"my", "file\"", "112"}},
      {"!~ \x7f\x80\xff", {"!~", "\x7f\x80\xff"}},
      {"Menu.Txt", {"Menu.Txt"}},
      {longWord, {std::string(127, 'x')}},
      {nearTheCut, {std::string(120, 'a'), "bcdefg"}},
  };
  for (const SplitCase& row : cases) {
    SCOPED_TRACE("line \"" + std::string(row.Line) + "\"");
    SetCommandLine(row.Line);
    EXPECT_EQ(Words(), row.Words);
  }
}

TEST(CommandLine, ArgumentsAreJoinedWithBlanksBeforeTheyAreSplit) {
  struct ArgumentCase {
    std::vector<std::string> Arguments;
    std::vector<std::string> Words;
  };
  const ArgumentCase cases[] = {
      {{}, {}},
      {{"MENU.TXT", "112"}, {"MENU.TXT", "112"}},
      {{"my file", "112"}, {"my", "file", "112"}},
      {{"a\tb"}, {"a", "b"}},
      {{"", "a", "", "b"}, {"a", "b"}},
      {{std::string(100, 'a'), std::string(100, 'b')},
       {std::string(100, 'a'), std::string(26, 'b')}},
      {{std::string(126, 'a'), "b"}, {std::string(126, 'a')}},
  };
  for (const ArgumentCase& row : cases) {
    SCOPED_TRACE("first argument \"" + (row.Arguments.empty() ? "" : row.Arguments[0]) + "\"");
    std::vector<std::string> storage = row.Arguments;
    std::vector<char*> argv{const_cast<char*>("velk")};
    for (std::string& argument : storage) argv.push_back(argument.data());
    argv.push_back(nullptr);
    SetCommandLine(static_cast<int>(argv.size() - 1), argv.data());
    EXPECT_EQ(Words(), row.Words);
  }
}

TEST(CommandLine, ParamStrIsEmptyOutsideTheWords) {
  SetCommandLine("one two");
  EXPECT_EQ(ParamStr(0), "");
  EXPECT_EQ(ParamStr(2), "two");
  EXPECT_EQ(ParamStr(3), "");
}

}  // namespace
