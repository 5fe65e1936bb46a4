// The fast way through the input: whole lines, a scan block at a time, each
// written straight from the input into the output. The careful way in
// screen_program.cpp takes what this leaves: a line cut by the end of a
// chunk or by a 1Ah, a line longer than a block, the last bytes of a chunk,
// and every line when AttributeText is too long for the call line's block.
#pragma once

#include "converter/pascal/screen_layout.h"
#include "converter/text/output_room.h"
#include "converter/text/scanning.h"
#include "converter/text/screen_state.h"

// Converts the whole lines from next on that end before the last 80 bytes
// before end, and leaves next at the start of the first line it did
// not convert. Returns true when it stopped there because the output reached
// its limit. next must be at the start of a line, with no line feed pending.
bool ConvertWholeLines(ScreenProgram& line, const char*& next, const char* end, OutputRoom& room,
                       const CallLineEnd& callLineEnd);
