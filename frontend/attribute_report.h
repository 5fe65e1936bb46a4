// Shows the attribute the generated program will draw in, before converting.
#pragma once

// A sample in TextAttribute from column 40 and, on the same row, the
// attribute's number in console text, labelled DEFAULT when the default
// rule chose it. A colour screen, which brings its own attributes, gets
// one line in console text that says so instead. Ends with the cursor two
// rows below.
void ShowAttribute();
