// The table of formats and what is written about it by hand: the manual
// names every format's option word in its synopsis, in the format's own
// entry under COMMAND LINE and in each list that a comment marks as one of every format.
#include "converter/colour/colour_formats.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ManualLines() {
  std::ifstream manual(std::string(VELK_SOURCE_DIR) + "/man/velk.1");
  std::vector<std::string> lines;
  for (std::string line; std::getline(manual, line);) lines.push_back(line);
  return lines;
}

// An option word as roff spells it: "\-\-ansi".
std::string InRoff(std::string_view optionWord) {
  std::string roff;
  for (const char character : optionWord) {
    if (character == '-') roff += '\\';
    roff += character;
  }
  return roff;
}

// Whether the text names the word as a word of its own: "\-\-bin" is not
// named in "\-\-binary".
bool Names(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]))) return true;
  }
  return false;
}

bool StartsAParagraph(const std::string& line) {
  for (const std::string_view macro : {".PP", ".TP", ".IP", ".SH", ".SS", ".LP"})
    if (line.starts_with(macro)) return true;
  return false;
}

// The text of the section under a heading, or of the paragraph that
// follows a marking comment, up to the next one.
std::string TextFrom(const std::vector<std::string>& lines, std::size_t first) {
  std::string text;
  for (std::size_t at = first; at < lines.size(); ++at) {
    if (at > first + 1 && StartsAParagraph(lines[at])) break;
    text += lines[at] + "\n";
  }
  return text;
}

TEST(ColourFormats, TheManualNamesEveryFormatWhereItListsThem) {
  const std::vector<std::string> lines = ManualLines();
  ASSERT_FALSE(lines.empty()) << "no manual under " << VELK_SOURCE_DIR;
  std::vector<std::pair<std::size_t, std::string>> lists;  // line, text
  std::string commandLine;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (lines[at] == ".SH SYNOPSIS") lists.emplace_back(at + 1, TextFrom(lines, at + 1));
    if (lines[at] == ".\\\" every colour format") lists.emplace_back(at + 1, TextFrom(lines, at));
    if (lines[at] == ".SH COMMAND LINE") {
      for (std::size_t line = at + 1; line < lines.size() && !lines[line].starts_with(".SH");
           ++line)
        commandLine += lines[line] + "\n";
    }
  }
  ASSERT_GE(lists.size(), 3u) << "the synopsis and the marked lists were not found";
  for (const ColourFormat& format : ColourFormats()) {
    const std::string word = InRoff(format.OptionWord);
    SCOPED_TRACE(format.OptionWord);
    for (const auto& [line, text] : lists) {
      EXPECT_TRUE(Names(text, word)) << "not named in the list on line " << line << ":\n" << text;
    }
    EXPECT_NE(commandLine.find(".BI \"velk " + word + "\" \" file\""), std::string::npos)
        << "no entry of its own under COMMAND LINE";
  }
}

}  // namespace
