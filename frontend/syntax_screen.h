// The help screen a first word "?" brings up.
#pragma once

// Draws the syntax and its four examples in the default attribute, leaves
// the cursor at column 1, row 19 and ends the run with status 0.
[[noreturn]] void ShowSyntax();
