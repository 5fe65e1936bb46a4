// The output's rules: runs that write one output take turns under a lock on
// it; an existing regular output is replaced only by a whole new program,
// written beside it and put in its place once complete; an output the run
// creates, and one it cannot replace so, are written where they are.
// Whatever ends a run before its program is complete leaves the old output
// as it was, and no file of the run's behind.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

struct OutputFile {
  // Where the program is written.
  int Descriptor = -1;
  // The file under the output's name, held locked until the end; the same
  // as Descriptor when the program is written in place.
  int Locked = -1;
  // When replacing: the new program's file, beside the old one in the
  // old one's own folder (a symbolic link's target's), and the old one's
  // path, the link's followed. Both empty in place.
  std::string NewPath;
  std::string OldPath;
};

// Opens OutputName for writing, which must not be the input, in its turn:
// refused when it is the input's file; a FIFO no one reads yet and a lock
// another run holds are waited for, saying so after a moment.
OutputFile OpenOutput(std::string_view OutputName, const struct stat& inputStatus);

// Once every byte is written: closes the program's file, puts it in the
// old one's place, and lets the output go to the next run.
void FinishOutput(OutputFile& output);
