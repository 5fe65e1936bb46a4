// The conversion written the obvious way, as the yardstick velk is measured
// against: the input read line by line with getline, each literal put
// together by string concatenation, each call line written with one
// formatted write through a file stream. It gives the same bytes as velk; a
// test holds it to that, so the comparison stays fair.
//
//   naive_convert INPUT OUTPUT BaseName AttributeText
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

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
  const std::string baseName = argv[3];
  const std::string attributeText = argv[4];

  output << "\r\nprogram " << baseName
         << ";\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n  clrscr;\r\n";
  std::uint8_t row = 0;
  std::uint8_t screenNumber = 1;
  std::string line;
  bool inputOver = false;
  while (!inputOver) {
    // A line ends at a carriage return, and a line feed right after it
    // belongs to it; a 1Ah, or the end of the file, ends the input.
    std::getline(input, line, '\r');
    const bool endedByCarriageReturn = !input.eof();
    const std::size_t mark = line.find('\x1A');
    if (mark != std::string::npos) {
      line.erase(mark);
      inputOver = true;
    } else if (!endedByCarriageReturn) {
      inputOver = true;
    } else {
      if (input.peek() == '\n') input.get();
      const int next = input.peek();
      if (next == std::char_traits<char>::eof() || next == '\x1A') inputOver = true;
    }
    if (line.size() > 80) line.resize(80);

    ++row;
    if (line.empty()) continue;
    std::size_t blanks = line.find_first_not_of(' ');
    if (blanks == std::string::npos) blanks = line.size();
    std::string literal;
    for (const char character : line.substr(blanks)) {
      literal += character;
      if (character == '\'') literal += '\'';
    }
    if (row > 25 || row == 0) {
      row = 1;
      ++screenNumber;
      output << "  readln;\r\n  clrscr;\r\n\r\n  (* Screen " << std::setw(3)
             << unsigned{screenNumber} << " *)\r\n\r\n";
    }
    output << "  fastwrite('" << literal << "', " << std::setw(2) << unsigned{row} << ","
           << std::setw(2) << blanks + 1 << ", " << attributeText << ");\r\n";
  }
  output << "  normvideo;\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\nEND.\r\n";
  output.close();
  if (!output) {
    std::cerr << argv[0] << ": cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
