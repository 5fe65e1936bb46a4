// The naive yardstick as a program, reading and writing through file
// streams. It gives the same bytes as velk; a test holds it to that, so the
// comparison stays fair.
//
//   naive_convert INPUT OUTPUT BaseName AttributeText
#include <fstream>
#include <iostream>

#include "bench/naive_conversion.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: " << argv[0] << " INPUT OUTPUT BaseName AttributeText\n";
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  if (!input) {
    std::cerr << argv[0] << ": cannot open " << argv[1] << "\n";
    return 1;
  }
  std::ofstream output(argv[2], std::ios::binary);
  NaiveConvert(input, output, argv[3], argv[4]);
  output.close();
  if (!output) {
    std::cerr << argv[0] << ": cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
