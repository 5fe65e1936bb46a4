// The terminal's modes: saved once, raw while the program runs, restored at
// every end.
#include "console/terminal_modes.h"

#include <termios.h>

#include <atomic>
#include <cstdlib>

namespace {

int ModesTerminal = -1;
termios SavedModes;
// Set once the two above are, for a signal handler that may look at any
// moment.
std::atomic<bool> ModesSaved{false};

}  // namespace

bool SaveTerminalModes(int terminal) {
  if (ModesSaved) return true;
  if (tcgetattr(terminal, &SavedModes) != 0) return false;
  ModesTerminal = terminal;
  ModesSaved.store(true, std::memory_order_release);
  std::atexit(RestoreTerminalModes);
  return true;
}

void EnterRawMode() {
  if (!ModesSaved.load(std::memory_order_acquire)) return;
  termios raw = SavedModes;
  // Carriage return stays 13, Ctrl-S and Ctrl-Q are keys, all 8 bits pass;
  // BRKINT stays, so a line break is Ctrl-Break too.
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON | INPCK | ISTRIP);
  // Line feed only moves down, as on the PC; the console sends CR itself.
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
  raw.c_cflag |= CS8;
  // ISIG stays: Ctrl-C and Ctrl-Z are signals, noticed by the console.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  // TCSANOW keeps the keys typed ahead before the program started.
  tcsetattr(ModesTerminal, TCSANOW, &raw);
}

void RestoreTerminalModes() {
  if (!ModesSaved) return;
  tcsetattr(ModesTerminal, TCSADRAIN, &SavedModes);
}

void RestoreTerminalModesAtOnce() {
  if (!ModesSaved.load(std::memory_order_acquire)) return;
  tcsetattr(ModesTerminal, TCSANOW, &SavedModes);
}
