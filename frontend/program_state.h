// The program-wide state: filled by the frontend before the converter runs,
// each field written before it is first read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "converter/base/bounded_text.h"
#include "converter/colour/colour_formats.h"
#include "converter/files/output_names.h"

struct ProgramState {
  bool ColorDisplay = true;  // false only on a monochrome display
  bool DefaultUsed = false;  // TextAttribute came from the default rule
  std::uint8_t TextAttribute = 0;
  FileNameText FileName;
  BaseNameText BaseName;
  FileNameText OutputName;
  BoundedText<255> AttributeText;  // TextAttribute in decimal

  // The options before the file name, read once from the command line's
  // words, which stay as they were given.
  // What the conversion writes: a program, or with --unit a unit.
  OutputKind Output = OutputKind::Program;
  // The colour format the option word named; none for a text screen.
  const ColourFormat* Source = nullptr;
  // How many of the first words the options took.
  std::size_t OptionWords = 0;
};

extern ProgramState State;
