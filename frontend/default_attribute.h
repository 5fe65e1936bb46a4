// The colour question: what the display can show, and the attribute that
// is used when the command line gives none.
#pragma once

// Sets the flag to false for a display that cannot show colour.
void DetectColor(bool& ColorDisplay);

// DefaultUsed true, and TextAttribute the default for the display.
void UseDefaultAttribute();
