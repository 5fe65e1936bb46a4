// Terminal modes, compared and described.
#include "tests/support/terminal_modes.h"

#include <algorithm>
#include <iterator>
#include <sstream>

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string DescribeModes(const termios& modes) {
  std::ostringstream text;
  text << std::hex << "iflag " << modes.c_iflag << ", oflag " << modes.c_oflag << ", cflag "
       << modes.c_cflag << ", lflag " << modes.c_lflag << ", cc";
  for (cc_t control : modes.c_cc) text << ' ' << static_cast<int>(control);
  return text.str();
}
