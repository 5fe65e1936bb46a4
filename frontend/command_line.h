// The routine that turns the command line's words into the program-wide
// state, asking for the name in the entry field when there are none.
#pragma once

// Reads the words after the options (see screen_option.h). Shows the syntax
// screen for a first word "?"; otherwise writes the opening message and
// settles TextAttribute, DefaultUsed, FileName, BaseName,
// OutputName and AttributeText. Ends the run when the entry field is left
// empty.
void ReadCommandLine();
