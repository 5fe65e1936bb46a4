// A text screen's unit draws what its program draws: every screen, every
// row, every cell. The program's call lines, read back, are the yardstick,
// over the inputs whose rules are easy to get wrong and over random ones fed
// in pieces of every size.
#include "converter/unit/text_screens.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "converter/text/screen_program.h"

namespace {

constexpr std::uint8_t Attribute = 31;

// The screens the program of input draws, read from its call lines and
// screen breaks.
std::vector<DrawnScreen> ScreensOfTheProgram(std::string_view input) {
  const std::string program = ConvertText(input, "T", "31");
  std::vector<DrawnScreen> screens(1);
  constexpr std::string_view Call = "  fastwrite('";
  constexpr std::string_view Break = "  (* Screen ";
  std::size_t at = 0;
  while (at < program.size()) {
    const std::size_t end = program.find("\r\n", at);
    const std::string_view line(program.data() + at, end - at);
    at = end + 2;
    if (line.starts_with(Break)) screens.emplace_back();
    if (!line.starts_with(Call)) continue;
    std::string literal;
    std::size_t next = Call.size();
    while (!(line[next] == '\'' && line[next + 1] != '\'')) {
      literal += line[next];
      next += line[next] == '\'' ? 2u : 1u;
    }
    // "', rr,cc, 31);"
    const int row = std::stoi(std::string(line.substr(next + 3, 2)));
    const int column = std::stoi(std::string(line.substr(next + 6, 2)));
    for (std::size_t index = 0; index < literal.size(); ++index) {
      screens.back()[static_cast<std::size_t>(row - 1)]
                    [static_cast<std::size_t>(column - 1) + index] = {
          static_cast<std::uint8_t>(literal[index]), Attribute, true};
    }
  }
  return screens;
}

TextScreens ReadInPieces(std::string_view input, std::size_t piece) {
  TextScreens screens(Attribute);
  for (std::size_t at = 0; at < input.size() && !screens.Over(); at += piece)
    screens.Read(input.substr(at, piece));
  screens.Finish();
  return screens;
}

std::string Lines(int count, std::string_view line) {
  std::string lines;
  for (int index = 0; index < count; ++index) lines.append(line).append("\r\n");
  return lines;
}

// Where two lists of screens first differ, or empty.
std::string FirstDifference(const std::vector<DrawnScreen>& seen,
                            const std::vector<DrawnScreen>& expected) {
  if (seen.size() != expected.size())
    return std::to_string(seen.size()) + " screens, not " + std::to_string(expected.size());
  for (std::size_t screen = 0; screen < seen.size(); ++screen)
    for (std::size_t row = 0; row < ScreenRows; ++row)
      for (std::size_t column = 0; column < ScreenColumns; ++column)
        if (!(seen[screen][row][column] == expected[screen][row][column]))
          return "screen " + std::to_string(screen + 1) + ", row " + std::to_string(row + 1) +
                 ", column " + std::to_string(column + 1);
  return {};
}

TEST(TextScreens, DrawWhatTheProgramOfTheSameTextDraws) {
  struct TextCase {
    const char* Name;
    std::string Input;
  };
  const TextCase cases[] = {
      {"empty", ""},
      {"leading and trailing blanks", "   It's me   \r\n\r\n  \r\nX"},
      {"a line of blanks opens the next screen", Lines(25, "x") + "     \r\nnext\r\n"},
      {"twenty-six lines, the last blank", Lines(25, "x") + "\r\n"},
      {"a blank line does not move the next screen", Lines(25, "x") + "\r\nText\r\n"},
      {"fifty blank lines", Lines(50, "") + "late\r\n"},
      {"blank lines that wrap the row past 255", Lines(254, "") + "a\r\n" + Lines(255, "") + "b"},
      {"a line past 80 characters", std::string(100, 'y') + "\r\nnext"},
      {"lone line feeds are characters", "A\nB\r\n\nC\r\n"},
      {"a CR LF cut by nothing else", "A\r\r\n\rB"},
      {"a 1Ah ends it mid-line",
       "one\r\ntw\x1A"
       "o\r\nthree"},
      {"every byte",
       [] {
         std::string bytes;
         for (int byte = 0; byte < 256; ++byte)
           if (byte != 0x0D && byte != 0x1A) bytes += static_cast<char>(byte);
         return bytes;
       }()},
  };
  for (const TextCase& row : cases) {
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
      SCOPED_TRACE(std::string(row.Name) + ", in pieces of " + std::to_string(piece));
      const TextScreens screens = ReadInPieces(row.Input, piece);
      EXPECT_EQ(FirstDifference(screens.Screens(), ScreensOfTheProgram(row.Input)), "");
      EXPECT_EQ(screens.DroppedScreens(), 0u);
    }
  }
}

TEST(TextScreens, RandomTextDrawsAsItsProgramDraws) {
  std::mt19937 random(35);
  const std::string alphabet = "ab  '\r\r\n\n";
  for (int round = 0; round < 200; ++round) {
    std::string input;
    const int length = static_cast<int>(random() % 3000);
    for (int index = 0; index < length; ++index) input += alphabet[random() % alphabet.size()];
    if (random() % 10 == 0) input.insert(random() % (input.size() + 1), 1, '\x1A');
    const std::size_t piece = 1 + random() % 200;
    SCOPED_TRACE("round " + std::to_string(round));
    EXPECT_EQ(FirstDifference(ReadInPieces(input, piece).Screens(), ScreensOfTheProgram(input)),
              "");
  }
}

// As many screens as a colour screen's canvas holds; the rest are counted.
TEST(TextScreens, ScreensPastTheLimitAreCountedNotKept) {
  std::string input;
  for (std::size_t screen = 0; screen < UnitScreenLimit + 2; ++screen) input += Lines(25, "s");
  input += "last\r\n";
  const TextScreens screens = ReadInPieces(input, 65536);
  EXPECT_EQ(screens.Screens().size(), UnitScreenLimit);
  EXPECT_EQ(screens.DroppedScreens(), 3u);
  EXPECT_EQ(screens.Screens().back()[24][0], (DrawnCell{'s', Attribute, true}));
}

TEST(TextScreens, TheFirstLoneLineFeedsLineIsKept) {
  EXPECT_EQ(ReadInPieces("A\r\nB\r\nC\nD\nE\r\n", 2).LoneLineFeedLine(), 3u);
  EXPECT_EQ(ReadInPieces("A\r\n\r\nB\r\n", 1).LoneLineFeedLine(), 0u);
}

}  // namespace
