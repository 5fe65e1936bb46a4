// The program velk writes for a canvas, caught in a string: the writer of
// the conversion's own path, WriteColourProgram, handing its buffers to a
// string instead of a file.
#pragma once

#include <string>
#include <string_view>

#include "converter/base/output_buffer.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_program.h"

class ProgramText {
 public:
  OutputBuffer& Filling() { return buffer_; }
  void Hand() {
    text_ += buffer_.view();
    buffer_.clear();
  }
  std::string Finish() {
    Hand();
    return text_;
  }

 private:
  OutputBuffer buffer_;
  std::string text_;
};

// Hands a buffer on after every screen, as the conversion does once one is
// full, so that the program must come out whole however it is cut.
inline std::string ColourProgramText(const Canvas& canvas, std::string_view BaseName = "ART") {
  ProgramText program;
  WriteColourProgram(canvas, BaseName, 0, program);
  return program.Finish();
}
