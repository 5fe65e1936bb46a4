#include "bench/naive_conversion.h"

#include <cstdint>
#include <iomanip>

std::uint64_t NaiveConvert(std::istream& input, std::ostream& output, const std::string& BaseName,
                           const std::string& AttributeText) {
  output << "\r\nprogram " << BaseName
         << ";\r\n\r\nuses\r\n  tpcrt;\r\n\r\nBEGIN\r\n  hiddencursor;\r\n  clrscr;\r\n";
  std::uint8_t row = 0;
  std::uint8_t screenNumber = 1;
  std::string line;
  bool inputOver = false;
  std::uint64_t lineNumber = 0;
  std::uint64_t loneLineFeedLine = 0;
  while (!inputOver) {
    ++lineNumber;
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
    // The line feed of the line end before was taken with it, so any left
    // in the line follows no carriage return.
    if (loneLineFeedLine == 0 && line.find('\n') != std::string::npos) {
      loneLineFeedLine = lineNumber;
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
           << std::setw(2) << blanks + 1 << ", " << AttributeText << ");\r\n";
  }
  output << "  normvideo;\r\n  readln;\r\n  normalcursor;\r\n  clrscr\r\nEND.\r\n";
  return loneLineFeedLine;
}
