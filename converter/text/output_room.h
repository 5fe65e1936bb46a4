// Room at the end of the output string that call lines are written into
// through a plain pointer, so that no line pays for appending piece by piece.
// The string is lengthened a stretch at a time, never to more than the
// output limit plus the room for one line, and cut back to what was written
// when the room goes out of scope.
#pragma once

#include <algorithm>
#include <cstddef>

#include "converter/base/output_buffer.h"

class OutputRoom {
 public:
  // roomForALine: the most that writing one line reaches past its start.
  OutputRoom(OutputBuffer& output, std::size_t outputLimit, std::size_t roomForALine)
      : output_(output),
        outputLimit_(outputLimit),
        written_(output.size()),
        roomForALine_(roomForALine) {
    Lengthen();
  }
  ~OutputRoom() { output_.ResizeForOverwrite(written_); }
  OutputRoom(const OutputRoom&) = delete;
  OutputRoom& operator=(const OutputRoom&) = delete;

  // Where the next line goes, with room for all of it.
  char* NextLine() {
    if (output_.size() - written_ < roomForALine_) Lengthen();
    return output_.data() + written_;
  }
  // The end of the lines written so far.
  void Written(const char* end) { written_ = static_cast<std::size_t>(end - output_.data()); }
  std::size_t size() const { return written_; }
  bool ReachedLimit() const { return written_ >= outputLimit_; }

  // For a run of lines written from NextLine() on: once a line ends at or
  // past this point, the run must stop, tell Written() where, and ask for
  // NextLine() again; either the limit is reached or the room runs short.
  char* Checkpoint() {
    const std::size_t roomy = output_.size() - roomForALine_;
    return output_.data() + std::min(outputLimit_, roomy);
  }

 private:
  static constexpr std::size_t Stretch = 64 * 1024;

  void Lengthen() {
    const std::size_t belowLimit = outputLimit_ > written_ ? outputLimit_ - written_ : 0;
    output_.ResizeForOverwrite(written_ + std::min(belowLimit, Stretch) + roomForALine_);
  }

  OutputBuffer& output_;
  std::size_t outputLimit_;
  std::size_t written_;
  std::size_t roomForALine_;
};
