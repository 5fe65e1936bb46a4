// console.h on a POSIX terminal: the controlling terminal, in raw mode, with
// every screen operation written at once in one write.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <vector>

#include "console/attribute_colors.h"
#include "console/console.h"
#include "console/display_type.h"
#include "console/key_decoder.h"
#include "console/locale_encoding.h"
#include "console/screen_sequences.h"
#include "console/terminal_modes.h"
#include "console/terminal_signals.h"
#include "posix/full_write.h"
#include "posix/retry_interrupted.h"

namespace {

constexpr int BreakStatus = 255;
constexpr std::uint8_t LineFeed = 10;
// How long Esc waits for the rest of a sequence before it is Esc itself.
constexpr long EscapeWaitNanoseconds = 30'000'000;

// The controlling terminal, or -1 when there is none (a build script, cron):
// then output is dropped and keys come from standard input.
int Terminal = -1;
int KeySource = STDIN_FILENO;
ColorDepth Depth = ColorDepth::Indexed;
CellEncoding Encoding = CellEncoding::Ascii;

// The screen column the cursor stands on, which console text starts from.
unsigned CursorColumn = 1;

std::vector<std::uint8_t> KeyBytes;  // read but not yet given out as keys
std::optional<std::uint8_t> PendingScanCode;
// Once the keys have run out, every further key is Enter, so no question
// waits for ever.
bool KeysEnded = false;

void Send(std::string_view bytes) {
  if (Terminal < 0) return;
  WriteFully(Terminal, bytes);  // the console reports no failure
}

// Asked at every screen operation, since the window may be resized at any
// moment. A terminal that does not say is taken to show the whole screen.
TerminalSize SizeNow() {
  winsize size{};
  if (Terminal < 0 || ioctl(Terminal, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 ||
      size.ws_col == 0) {
    return {ScreenRows, ScreenColumns};
  }
  return {size.ws_row, size.ws_col};
}

[[noreturn]] void BreakProgram() {
  if (Terminal >= 0) tcflush(Terminal, TCIFLUSH);
  KeyBytes.clear();
  PendingScanCode.reset();
  Send(BreakSequence);
  std::exit(BreakStatus);
}

void ActOnSignals() {
  if (const int signal = TakeTerminationNote(); signal != 0) {
    RestoreTerminalModes();
    EndBySignal(signal);
  }
  if (TakeInterruptNote()) BreakProgram();
  if (TakeStopNote()) {
    RestoreTerminalModes();
    StopAsForCtrlZ();
    EnterRawMode();
  }
  // Whoever stopped us, the shell has had the terminal in between.
  if (TakeContinueNote()) EnterRawMode();
}

enum class Arrival { Bytes, Silence, End };

// Waits for bytes, forever or for the moment an Esc may take; a signal is
// acted on at once, even while waiting.
Arrival WaitForKeyBytes(bool waitForever) {
  for (;;) {
    ActOnSignals();
    const sigset_t handled = HandledSignals();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &handled, &previous);
    if (AnySignalNoted()) {
      sigprocmask(SIG_SETMASK, &previous, nullptr);
      continue;
    }
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(KeySource, &readable);
    const timespec escapeWait{0, EscapeWaitNanoseconds};
    // pselect unblocks the signals only while it waits: a signal that came
    // just before the wait was noted above, one that comes during it ends it.
    const int ready = pselect(KeySource + 1, &readable, nullptr, nullptr,
                              waitForever ? nullptr : &escapeWait, &previous);
    const int waitError = errno;
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    if (ready < 0 && waitError == EINTR) continue;
    if (ready < 0) return Arrival::End;
    if (ready == 0) return Arrival::Silence;

    std::uint8_t chunk[256];
    const ssize_t count = RetryInterrupted([&] { return read(KeySource, chunk, sizeof chunk); });
    if (count > 0) {
      KeyBytes.insert(KeyBytes.end(), chunk, chunk + count);
      return Arrival::Bytes;
    }
    if (count < 0 && errno == EAGAIN) continue;
    return Arrival::End;
  }
}

// A standard stream closed at start gets /dev/null, so that no file opened
// later takes its number: the run-time error report, meant for standard
// output, would otherwise be written into the converter's output file.
void KeepStandardStreamsOpen() {
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (fcntl(stream, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number is this stream's, the ones below being open.
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing >= 0 && nothing != stream) {
      dup2(nothing, stream);
      close(nothing);
    }
  }
}

}  // namespace

void InitConsole() {
  static bool initialised = false;
  if (initialised) return;
  initialised = true;
  KeepStandardStreamsOpen();
  // Handlers first: a signal that came once the terminal is raw, with
  // nothing yet to note it, would end the run and leave the terminal raw.
  InstallSignalHandlers();
  Terminal = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (Terminal >= 0) {
    KeySource = Terminal;
    if (SaveTerminalModes(Terminal)) EnterRawMode();
  }
  // With or without a terminal, so that the same command in the same
  // environment writes the same default attribute into the same file.
  Depth = DisplayColorDepth(CurrentDisplayEnvironment());
  Encoding = EncodingForLocale(CurrentLocaleEnvironment());
}

bool DisplayIsMonochrome() {
  return Depth == ColorDepth::Monochrome;
}

void clrscr() {
  ActOnSignals();
  Send(ClearScreenSequence);
  CursorColumn = 1;
}

void fastwrite(std::string_view text, std::uint8_t row, std::uint8_t column,
               std::uint8_t attribute) {
  ActOnSignals();
  Send(FastwriteSequence(text, row, column, AttributeSgr(attribute, Depth), Encoding, SizeNow()));
}

void movecursor(std::uint8_t column, std::uint8_t row) {
  ActOnSignals();
  const std::string sequence = MoveCursorSequence(column, row, SizeNow());
  if (!sequence.empty()) CursorColumn = column;
  Send(sequence);
}

void normvideo() {
  ActOnSignals();
  Send(ConsoleAttributeSequence);
}

std::uint8_t getkey() {
  ActOnSignals();
  if (PendingScanCode) {
    const std::uint8_t scanCode = *PendingScanCode;
    PendingScanCode.reset();
    return scanCode;
  }
  bool silent = false;
  for (;;) {
    if (const std::optional<DecodedKey> key = DecodeKey(KeyBytes, silent || KeysEnded)) {
      KeyBytes.erase(KeyBytes.begin(),
                     KeyBytes.begin() + static_cast<std::ptrdiff_t>(key->ByteCount));
      PendingScanCode = key->SecondCode;
      // Text from a pipe ends its lines with a line feed: without a
      // terminal it ends the name as Enter does. From a terminal it is
      // Ctrl-J, a key of its own.
      if (Terminal < 0 && key->Code == LineFeed) return KeyCode::Enter;
      return key->Code;
    }
    if (KeysEnded) return KeyCode::Enter;
    switch (WaitForKeyBytes(KeyBytes.empty())) {
      case Arrival::Bytes:
        silent = false;
        break;
      case Arrival::Silence:
        silent = true;
        break;
      case Arrival::End:
        KeysEnded = true;
        break;
    }
  }
}

void WriteText(std::string_view text) {
  ActOnSignals();
  Send(TextSequence(text, CursorColumn, SizeNow()));
}

void WriteLineEnd() {
  ActOnSignals();
  Send(LineEndSequence);
  CursorColumn = 1;
}

void EndProgram(int status) {
  std::exit(status);
}
