// Raw input on the controlling terminal, and the one way back to the modes
// the user had. The modes are saved once; every end of the run comes back
// through RestoreTerminalModes.
#pragma once

// Saves the terminal's modes, once, and has every exit() restore them.
// False when the terminal has no modes to save.
bool SaveTerminalModes(int terminal);

// Keys unseen and unprocessed, byte by byte; output bytes go out as they
// are. Ctrl-C and Ctrl-Z still raise their signals. Derived from the saved
// modes each time, so it can be applied again after the shell took the
// terminal back.
void EnterRawMode();

// The saved modes, as they were before EnterRawMode. Harmless when nothing
// was saved or the modes are already back.
void RestoreTerminalModes();

// The same from a signal handler: async-signal-safe, and at once, without
// waiting for the output to drain, which a stuck terminal never does.
void RestoreTerminalModesAtOnce();
