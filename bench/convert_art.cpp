// Converts ANSI art as velk does, through the converter alone: for timing
// the conversion of colour screens beside a renderer of the same file.
//
//   convert_art FILE BASENAME OUTPUT
#include <cstdio>

#include "converter/conversion/convert_file.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE BASENAME OUTPUT\n", argv[0]);
    return 2;
  }
  ConvertFile(argv[1], argv[2], argv[3], "", FormatOfOption("--ansi"));
  return 0;
}
