// A program in a pseudo-terminal of 25 rows by 80 columns, seen through
// libvterm, a real terminal emulator: the test types the bytes a terminal
// sends and reads back what a user would see, cell by cell.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/terminal_modes.h"

struct VTerm;
struct VTermScreen;

inline constexpr int TerminalRows = 25;
inline constexpr int TerminalColumns = 80;

// A cell's colour: the terminal's default, an index into its 16-colour
// palette (0-7 the ANSI colours, 8-15 their bright forms), or a 24-bit
// colour as DirectColor gives it.
inline constexpr int DefaultColor = -1;
inline constexpr int DirectColor(int red, int green, int blue) {
  return 1000 + (red << 16 | green << 8 | blue);
}

// How a cell's character is drawn.
struct CellLook {
  int Foreground = DefaultColor;
  int Background = DefaultColor;
  bool Bold = false;
  bool Blink = false;
  bool Reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};
std::ostream& operator<<(std::ostream& out, const CellLook& look);

struct ScreenCell {
  std::string Character;  // UTF-8; a blank for a cell never written
  CellLook Look;
};

struct ScreenCursor {
  int Row = 0;  // 1-based, like the program's own coordinates
  int Column = 0;
  bool Visible = true;
};

// What a test waits for before it gives up, so that a hang fails the test
// instead of blocking the run.
inline constexpr std::chrono::milliseconds PatientWait{15000};

class TerminalScreen {
 public:
  TerminalScreen();
  // A terminal of another size, for programs that must cope with one.
  TerminalScreen(int rows, int columns);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Runs the program (arguments[0] is its path) in the terminal, with
  // exactly this environment ("NAME=value" entries), in this directory.
  void Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             const std::filesystem::path& directory);

  // The same, as a shell with job control runs it: in a process group of
  // its own in the foreground, under a parent that waits for it, so that
  // Ctrl-Z stops it. The status is still the program's own.
  void StartAsAJob(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment,
                   const std::filesystem::path& directory);

  // Whether the foreground job is stopped, and fg's SIGCONT for it.
  bool JobStopped() const;
  void ContinueJob();

  // Shows the bytes as another program on the terminal would, a shell
  // say, while the program is stopped.
  void Draw(std::string_view bytes);

  // Changes the window's size, as a terminal window that is resized does:
  // the program gets SIGWINCH. The emulator keeps what fits.
  void Resize(int rows, int columns);

  // Sends the bytes of one key, as a terminal does when it is pressed, and
  // gives the program a moment to answer before the next key.
  void Type(std::string_view key);

  // Reads the program's output until the condition holds; false when the
  // wait ran out or the program ended first without it holding.
  bool WaitUntil(const std::function<bool()>& condition,
                 std::chrono::milliseconds patience = PatientWait);

  // Reads the program's output until the program waits for a key, with
  // everything it wrote before on the screen: a wait begun after the one
  // this last saw.
  bool WaitForKeyRead(std::chrono::milliseconds patience = PatientWait);

  // Waits until the row shows the text from the column on.
  bool WaitForText(int row, int column, std::string_view text);

  // Sends the program a signal, as kill does.
  void Signal(int signal);

  // The program's process, for a test that looks at it from outside.
  pid_t Pid() const { return child_; }

  // Closes the terminal's side of the pty, as a terminal window that is
  // closed does: the program gets SIGHUP and its reads find no more keys.
  void HangUp();

  // Reads until the program ends and everything it wrote is on the screen.
  // The exit status; minus the signal number when a signal ended it; none
  // when the wait ran out.
  std::optional<int> WaitForExit(std::chrono::milliseconds patience = PatientWait);

  ScreenCell Cell(int row, int column) const;
  // The characters of a whole row, all its columns, blank cells as blanks.
  std::string Row(int row) const;
  // All the rows, numbered, for a failure message.
  std::string Dump() const;
  ScreenCursor Cursor() const;
  // The look that text written now would get: what a shell's prompt would
  // be drawn in once the program has ended.
  CellLook Pen() const;

  // The terminal's modes just before the program started, and now.
  const termios& ModesBefore() const { return modesBefore_; }
  termios ModesNow() const;

 private:
  // Moves whatever the program wrote into the emulator, and the emulator's
  // answers (to a cursor position query, say) back to the program.
  void Pump(std::chrono::milliseconds wait);
  bool Exited();

  int rows_ = TerminalRows;
  int columns_ = TerminalColumns;
  VTerm* terminal_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool cursorVisible_ = true;
  int controller_ = -1;   // the pty's master side
  int programSide_ = -1;  // kept open so the modes stay readable at the end
  pid_t child_ = -1;
  bool asAJob_ = false;
  std::optional<int> exitStatus_;
  std::uint64_t readsAtLastKeyRead_ = 0;
  std::uint64_t bytesRead_ = 0;  // all the program's output read so far
  std::string heldBack_;         // the start of a UTF-8 character a read cut
  termios modesBefore_{};
};

// The environment of a run: a small controlled one (TERM=xterm-256color, a
// PATH, no NO_COLOR), changed by "NAME=value" entries and without "NAME"
// for a bare name.
std::vector<std::string> ControlledEnvironment(const std::vector<std::string>& changes = {});
