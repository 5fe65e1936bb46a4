// The usage text and the version, for --help and --version.
#include "frontend/help_and_version.h"

#include <csignal>

#include "console/console.h"
#include "converter/files/standard_output.h"
#include "frontend/command_words.h"

namespace {

// At most 22 lines of at most 80 columns, so that it fits on one screen under
// the command that asked for it.
constexpr std::string_view Usage =
    "Usage: velk '?'                 show the syntax screen\n"
    "       velk                     ask for the file name in an entry field\n"
    "       velk FILE [ATTRIBUTE]    convert FILE in ATTRIBUTE, or the default\n"
    "       velk --ansi [FILE]       convert ANSI art in the colours it holds\n"
    "       velk --bin|--xbin|--pcb [FILE]  the same for a BIN, XBIN or PCBoard file\n"
    "       velk --help | --version  show this text, or the version\n"
    "\n"
    "velk writes a Pascal program that redraws the screens of FILE, named after\n"
    "FILE up to its first dot plus .TP: MENU.TXT gives MENU.TP. Run velk in the\n"
    "folder of FILE: only 14 characters count, and ./MENU.TXT gives .TP.\n"
    "\n"
    "ATTRIBUTE is a decimal number, or $ and hexadecimal digits: 112 and '$70'\n"
    "are black on light grey. Only its low 8 bits count. Without it, or for a\n"
    "word that is no such number, the default is 31 (bright white on blue), or\n"
    "7 when NO_COLOR is set and not empty, or TERM is unset, empty or dumb.\n"
    "\n"
    "FILE is DOS text: lines end with CR LF, and a lone LF is an ordinary\n"
    "character. A line is a row, cut to 80 characters; 25 rows make a screen.\n"
    "After a colour option, FILE is drawn in its own colours, 25 rows a screen,\n"
    "and no word may follow it; without FILE, velk asks for its name.\n"
    "\n"
    "The manual: man velk\n";

constexpr std::string_view Version = "velk " VELK_VERSION "\n";

}  // namespace

std::string_view UsageText() {
  return Usage;
}

std::string_view VersionText() {
  return Version;
}

void AnswerHelpOrVersion() {
  const std::string_view firstWord = ParamStr(1);
  std::string_view text;
  if (firstWord == HelpOption) {
    text = Usage;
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
