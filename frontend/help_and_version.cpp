// The usage text and the version, for --help and --version.
#include "frontend/help_and_version.h"

#include <algorithm>
#include <csignal>
#include <span>
#include <string>

#include "console/console.h"
#include "converter/colour/colour_formats.h"
#include "converter/files/standard_output.h"
#include "frontend/command_words.h"

namespace {

// At most 22 lines of at most 80 columns, so that it fits on one screen under
// the command that asked for it. The formats' option words come from their
// table, in a paragraph of their own near the end.
constexpr std::string_view UsageBeforeTheFormats =
    "Usage: velk '?'                 show the syntax screen\n"
    "       velk                     ask for the file name in an entry field\n"
    "       velk FILE [ATTRIBUTE]    convert FILE in ATTRIBUTE, or the default\n"
    "       velk FORMAT [FILE]       convert colour art in the colours it holds\n"
    "       velk --unit ...          the same, as a unit for a program of yours\n"
    "       velk --help | --version  show this text, or the version\n"
    "\n"
    "velk writes a Pascal program that redraws the screens of FILE, named after\n"
    "FILE up to its first dot plus .TP (.PAS for a unit): MENU.TXT gives MENU.TP.\n"
    "Run velk in FILE's folder: only 14 characters count; ./MENU.TXT gives .TP.\n"
    "\n"
    "ATTRIBUTE is a decimal number, or $ and hexadecimal digits: 112 and '$70'\n"
    "are black on light grey. Only its low 8 bits count. Without it, or for a\n"
    "word that is no such number, the default is 31 (bright white on blue), or\n"
    "7 when NO_COLOR is set and not empty, or TERM is unset, empty or dumb.\n"
    "\n"
    "FILE is DOS text: lines end with CR LF, and a lone LF is an ordinary\n"
    "character. A line is a row, cut to 80 characters; 25 rows make a screen.\n";
constexpr std::string_view FormatsBefore = "FORMAT is ";
constexpr std::string_view FormatsAfter =
    ": FILE is then drawn in its own colours; no word may follow it.";
constexpr std::string_view UsageAfterTheFormats =
    "\n"
    "The manual: man velk\n";
constexpr std::size_t UsageWidth = 78;

// The text in lines of at most width columns, broken between words.
std::string Wrapped(std::string_view text, std::size_t width) {
  std::string lines;
  std::size_t lineStart = 0;
  while (!text.empty()) {
    const std::size_t wordEnd = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, wordEnd);
    if (lines.size() > lineStart && lines.size() - lineStart + 1 + word.size() > width) {
      lines.push_back('\n');
      lineStart = lines.size();
    } else if (lines.size() > lineStart) {
      lines.push_back(' ');
    }
    lines.append(word);
    text.remove_prefix(std::min(wordEnd + 1, text.size()));
  }
  return lines.append("\n");
}

std::string MakeUsage() {
  std::string formats(FormatsBefore);
  const std::span<const ColourFormat> table = ColourFormats();
  for (std::size_t index = 0; index < table.size(); ++index) {
    if (index > 0) formats.append(index + 1 == table.size() ? " or " : ", ");
    formats.append(table[index].OptionWord);
  }
  formats.append(FormatsAfter);
  return std::string(UsageBeforeTheFormats) + Wrapped(formats, UsageWidth) +
         std::string(UsageAfterTheFormats);
}

constexpr std::string_view Version = "velk " VELK_VERSION "\n";

}  // namespace

std::string_view UsageText() {
  static const std::string usage = MakeUsage();
  return usage;
}

std::string_view VersionText() {
  return Version;
}

void AnswerHelpOrVersion() {
  const std::string_view firstWord = ParamStr(1);
  std::string_view text;
  if (firstWord == HelpOption) {
    text = UsageText();
  } else if (firstWord == VersionOption) {
    text = Version;
  } else {
    return;
  }
  // The console, which ignores SIGPIPE, is not set up for this: a closed
  // pipe is to be a failed write, status 1, not an end by the signal.
  signal(SIGPIPE, SIG_IGN);
  EndProgram(WriteStandardOutput(text) ? 0 : 1);
}
