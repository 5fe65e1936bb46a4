// console.h on a POSIX terminal: the controlling terminal, in raw mode, with
// every screen operation written at once, and given back in order by a
// signal that ends the run in the middle of one.
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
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
#include "pc/control_codes.h"
#include "posix/full_write.h"
#include "posix/retry_interrupted.h"

namespace {

// How long Esc waits for the rest of a sequence before it is Esc itself.
constexpr long EscapeWaitNanoseconds = 30'000'000;

// The controlling terminal, or -1 when there is none (a build script, cron):
// then output is dropped and keys come from standard input. A signal
// handler reads it too, and so does the stop thread.
std::atomic<int> Terminal{-1};
int KeySource = STDIN_FILENO;
ColorDepth Depth = ColorDepth::Indexed;
CellEncoding Encoding = CellEncoding::Ascii;

// The screen column the cursor stands on, which console text starts from,
// and its row, where a continue after Ctrl-Z puts it back: the shell will
// have moved it. No row until the screen was cleared or the cursor moved.
unsigned CursorColumn = 1;
unsigned CursorRow = 0;

std::vector<std::uint8_t> KeyBytes;  // read but not yet given out as keys
std::optional<std::uint8_t> PendingScanCode;
// Once the keys from standard input have run out, every further key is
// Enter, so no question waits for ever.
bool KeysEnded = false;

// What is on its way to the terminal, for a signal that ends the run in the
// middle of it.
enum InFlight : int {
  NothingInFlight,
  SequenceInFlight,
  // A fastwrite whose ESC 7 is out: ESC 8 puts the cursor back.
  CursorSavedInFlight,
};
std::atomic<int> Sending{NothingInFlight};
static_assert(std::atomic<int>::is_always_lock_free);

// How long an ending signal waits for the terminal to take its last bytes.
constexpr int RescueWaitMilliseconds = 50;

void Send(std::string_view bytes, InFlight inFlight = SequenceInFlight) {
  if (Terminal < 0) return;
  Sending = inFlight;
  WriteFully(Terminal, bytes);  // the console reports no failure
  Sending = NothingInFlight;
}

// Each line feed moves the cursor one row down, the last row scrolling.
void FollowRows(std::string_view sequence) {
  if (CursorRow == 0) return;
  for (const char byte : sequence) {
    if (byte == '\n' && CursorRow < ScreenRows) ++CursorRow;
  }
}

// A fastwrite's ESC 7 goes out on its own, so that a signal cutting the
// rest short knows whether ESC 8 would put the cursor back or move it.
void SendDrawing(std::string_view sequence) {
  if (!sequence.starts_with(SaveCursorSequence)) return Send(sequence);
  Send(SaveCursorSequence);
  sequence.remove_prefix(SaveCursorSequence.size());
  Send(sequence, CursorSavedInFlight);
}

// Without blocking, and for a moment at most: a terminal that has stopped
// reading must not keep the run from ending.
void WriteWithinMoment(int terminal, const char* bytes, std::size_t count) {
  const int flags = fcntl(terminal, F_GETFL);
  if (flags < 0 || fcntl(terminal, F_SETFL, flags | O_NONBLOCK) != 0) return;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    const ssize_t written = write(terminal, bytes, count);
    if (written > 0) {
      bytes += written;
      count -= static_cast<std::size_t>(written);
      if (count == 0) return;
    } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
      return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long waited =
        (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
    if (waited >= RescueWaitMilliseconds) return;
    pollfd writable{terminal, POLLOUT, 0};
    poll(&writable, 1, static_cast<int>(RescueWaitMilliseconds - waited));
  }
}

void Append(char* buffer, std::size_t& length, std::string_view bytes) {
  for (const char byte : bytes) buffer[length++] = byte;
}

// The TerminalRescue of the signal handlers. A screen operation cut short is
// ended as its last bytes would have ended it; otherwise the screen stays as
// it is, since every operation leaves the cursor shown and the console text
// attribute on.
void RescueTerminal(bool breaking) {
  const int terminal = Terminal;
  // A background job's terminal belongs to the job in front: its screen
  // and its modes (a shell's line editor, say) are not velk's to change.
  if (terminal >= 0 && tcgetpgrp(terminal) != getpgrp()) return;
  const int cutShort = Sending;
  if (terminal >= 0) {
    constexpr std::size_t Room = CancelSequence.size() + RestoreCursorSequence.size() +
                                 ConsoleAttributeSequence.size() + BreakSequence.size();
    char bytes[Room];
    std::size_t length = 0;
    if (cutShort != NothingInFlight) {
      Append(bytes, length, CancelSequence);
      if (cutShort == CursorSavedInFlight) Append(bytes, length, RestoreCursorSequence);
      Append(bytes, length, ConsoleAttributeSequence);
    }
    if (breaking) {
      tcflush(terminal, TCIFLUSH);
      Append(bytes, length, BreakSequence);
    }
    if (length > 0) WriteWithinMoment(terminal, bytes, length);
  }
  RestoreTerminalModesAtOnce();
}

// The TerminalRelease of the stop thread: the user's modes for the shell
// while velk is stopped; in the background they belong to the job in front.
// Raw mode and the cursor come back at the continue's note.
void ReleaseTerminal() {
  const int terminal = Terminal;
  if (terminal >= 0 && tcgetpgrp(terminal) != getpgrp()) return;
  RestoreTerminalModesAtOnce();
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
  // Whoever stopped us, the shell has had the terminal in between: its
  // modes, and its cursor. Taken back first, so that a Ctrl-C that came
  // while velk was stopped shows where velk left off.
  if (TakeContinueNote()) {
    EnterRawMode();
    if (CursorRow != 0) {
      const auto column =
          static_cast<std::uint8_t>(std::min<unsigned>(CursorColumn, ScreenColumns));
      Send(MoveCursorSequence(column, static_cast<std::uint8_t>(CursorRow), SizeNow()));
    }
  }
  if (TakeInterruptNote()) BreakProgram();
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
  InstallSignalHandlers(RescueTerminal);
  Terminal = open("/dev/tty", O_RDWR | O_CLOEXEC);
  if (Terminal >= 0) {
    KeySource = Terminal;
    // Before the terminal is raw: a stop until then needs nothing given back.
    WatchStops(ReleaseTerminal);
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

bool DisplayShowsDirectColor() {
  return Depth == ColorDepth::Direct;
}

void clrscr() {
  ActOnSignals();
  Send(ClearScreenSequence);
  CursorColumn = 1;
  CursorRow = 1;
}

void fastwrite(std::string_view text, std::uint8_t row, std::uint8_t column,
               std::uint8_t attribute) {
  ActOnSignals();
  SendDrawing(
      FastwriteSequence(text, row, column, AttributeSgr(attribute, Depth), Encoding, SizeNow()));
}

void movecursor(std::uint8_t column, std::uint8_t row) {
  ActOnSignals();
  const std::string sequence = MoveCursorSequence(column, row, SizeNow());
  if (!sequence.empty()) {
    CursorColumn = column;
    CursorRow = row;
  }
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
        // A terminal that has no more keys has hung up, or failed: no
        // name can come from it, and a half typed one must not be taken
        // for the whole.
        if (Terminal >= 0) EndAsHungUp();
        KeysEnded = true;
        break;
    }
  }
}

void WriteText(std::string_view text) {
  ActOnSignals();
  const std::string sequence = TextSequence(text, CursorColumn, SizeNow());
  FollowRows(sequence);
  Send(sequence);
}

void WriteLineEnd() {
  ActOnSignals();
  FollowRows(LineEndSequence);
  Send(LineEndSequence);
  CursorColumn = 1;
}

void EndProgram(int status) {
  std::exit(status);
}
