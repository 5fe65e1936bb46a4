// Writes the inputs at the edges of what velk and the Pascal compiler take
// to standard output, the same bytes every time:
//
//   generate_limits text LINES LENGTH    lines of LENGTH characters, each
//                                        its own, 25 a screen
//   generate_limits same LINES LENGTH    LINES times one line of LENGTH
//                                        characters
//   generate_limits worst-dump ROWS      a screen dump, every cell in an
//                                        attribute of its own and most of
//                                        them control codes (#nn in Pascal)
//   generate_limits worst-colours ROWS   ANSI art, every cell in 24-bit
//                                        colours of its own and most of
//                                        them control codes
//   generate_limits far-moves BYTES      ANSI art: ESC[9999B and a character,
//                                        over and over
//   generate_limits clear-far BYTES      ten ESC[9999B, ESC[s, then ESC[u, a
//                                        character and ESC[2J, over and over
//   generate_limits save-restore BYTES   a character far down, ESC[s, one at
//                                        the top, ESC[u, over and over
//   generate_limits endless-numbers BYTES  one sequence of numbers without
//                                        end
//   generate_limits placeholders LINES   text lines, every other one full of
//                                        fields' placeholders (@A@) and the
//                                        others of control codes (#nn in
//                                        Pascal), 25 a screen
//   generate_limits colours BYTES        a 24-bit foreground and background
//                                        before every character
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Write(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// Repeats piece after start until the output holds bytes bytes.
void Repeated(const std::string& start, const std::string& piece, unsigned long long bytes) {
  std::string text = start;
  unsigned long long written = 0;
  while (written + text.size() < bytes) {
    text += piece;
    if (text.size() >= 1 << 20) {
      written += text.size();
      Write(text);
      text.clear();
    }
  }
  Write(text.substr(0, static_cast<std::size_t>(bytes - written)));
}

void Text(unsigned long long lines, unsigned long long length) {
  std::string text;
  for (unsigned long long line = 0; line < lines; ++line) {
    std::string number = std::to_string(line);
    std::string row = "Line " + number + " ";
    while (row.size() < length) row += static_cast<char>('a' + (row.size() + line) % 26);
    text += row.substr(0, length) + "\r\n";
  }
  Write(text);
}

// Neighbouring cells never share an attribute, and three characters in
// four are control codes.
void WorstDump(unsigned long long rows) {
  std::string dump;
  for (unsigned long long cell = 0; cell < rows * 80; ++cell) {
    const char character =
        cell % 4 == 3 ? static_cast<char>('A' + cell % 26) : static_cast<char>(1 + cell % 31);
    dump += character;
    dump += static_cast<char>(1 + cell % 255);
  }
  Write(dump);
}

void Placeholders(unsigned long long lines) {
  std::string fields;
  while (fields.size() + 3 <= 80) fields += "@A@";
  std::string codes;
  for (char code = 1; codes.size() < 80; code = static_cast<char>(code % 31 + 1)) {
    if (code != '\n' && code != '\r' && code != '\x1a') codes += code;
  }
  std::string text;
  for (unsigned long long line = 0; line < lines; ++line) {
    text += (line % 2 == 0 ? fields : codes) + "\r\n";
  }
  Write(text);
}

// The dump's worst in ANSI art, and every cell in a foreground and a
// background of its own, none of them the VGA's: the most a screen's two
// constants hold. 80 characters fill a row, and the next starts at once.
void WorstColours(unsigned long long rows) {
  // The control codes that ANSI art draws as glyphs: all but BEL, BS, TAB,
  // LF, CR, 1Ah and ESC.
  const std::string glyphs = "\x01\x02\x03\x04\x05\x06\x0b\x0c\x0e\x0f\x10\x11\x12\x13\x14";
  std::string art;
  for (unsigned long long cell = 0; cell < rows * 80; ++cell) {
    const auto primary = [&](unsigned long long step) {
      return std::to_string(1 + (cell * step) % 253);
    };
    art += "\x1b[38;2;" + primary(7) + ";" + primary(11) + ";" + primary(13) + ";48;2;" +
           primary(17) + ";" + primary(19) + ";" + primary(23) + "m";
    art += cell % 4 == 3 ? static_cast<char>('A' + cell % 26) : glyphs[cell % glyphs.size()];
    if (art.size() >= 1 << 20) {
      Write(art);
      art.clear();
    }
  }
  Write(art);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s KIND NUMBER [LENGTH]\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  const unsigned long long number = std::strtoull(argv[2], nullptr, 10);
  if (kind == "text" && argc == 4) {
    Text(number, std::strtoull(argv[3], nullptr, 10));
  } else if (kind == "same" && argc == 4) {
    const unsigned long long length = std::strtoull(argv[3], nullptr, 10);
    Repeated("", std::string(length, 'S') + "\r\n", number * (length + 2));
  } else if (kind == "worst-dump") {
    WorstDump(number);
  } else if (kind == "worst-colours") {
    WorstColours(number);
  } else if (kind == "colours") {
    std::string cells;
    for (int cell = 0; cell < 7; ++cell) {
      cells += "\x1b[38;2;" + std::to_string(200 - cell) + ";" + std::to_string(30 * cell) +
               ";17;48;2;5;" + std::to_string(90 + cell) + ";" + std::to_string(250 - 9 * cell) +
               "m" + static_cast<char>('a' + cell);
    }
    Repeated("", cells, number);
  } else if (kind == "far-moves") {
    Repeated("", "\x1b[9999Bx", number);
  } else if (kind == "clear-far") {
    std::string start;
    for (int move = 0; move < 10; ++move) start += "\x1b[9999B";
    Repeated(start + "\x1b[s", "\x1b[ux\x1b[2J", number);
  } else if (kind == "save-restore") {
    Repeated("\x1b[9999B", "x\x1b[s\x1b[Hy\x1b[u\x1b[B", number);
  } else if (kind == "endless-numbers") {
    Repeated("\x1b[", "1234567;", number);
  } else if (kind == "placeholders") {
    Placeholders(number);
  } else {
    std::fprintf(stderr, "%s: no such kind: %s\n", argv[0], argv[1]);
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
