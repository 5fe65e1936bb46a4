// The program-wide state: filled by the frontend before the converter runs,
// each field written before it is first read.
#pragma once

#include <cstdint>

#include "converter/base/bounded_text.h"
#include "converter/colour/colour_formats.h"

struct ProgramState {
  bool ColorDisplay = true;  // false only on a monochrome display
  bool DefaultUsed = false;  // TextAttribute came from the default rule
  std::uint8_t TextAttribute = 0;
  FileNameText FileName;
  BaseNameText BaseName;
  FileNameText OutputName;
  BoundedText<255> AttributeText;  // TextAttribute in decimal
  // The colour format the option word named; none for a text screen.
  const ColourFormat* Source = nullptr;
};

extern ProgramState State;
