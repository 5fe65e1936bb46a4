// The screen program writer: one pass over the input's lines, one fastwrite
// call per line that holds anything, a screen break whenever the rows of a
// screen run out.
//
// It is written to run close to the speed of a copy: the bytes that matter
// (the carriage return, the quote, the blank while a line's leading blanks
// last) are looked for with memchr or eight bytes at a time, never one by
// one, and every call line is written straight into the output through a
// plain pointer, its Literal copied once, from input to output.
#include "converter/screen_program.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace {

constexpr std::string_view LineEnd = "\r\n";

// The header. Its second line names the program: BaseName and ";" follow it.
constexpr std::array<std::string_view, 9> Header = {
    "", "program ", "", "uses", "  tpcrt;", "", "BEGIN", "  hiddencursor;", "  clrscr;",
};
constexpr std::size_t ProgramNameLine = 1;

// The screen break, written just before the first call line of every screen
// but the first. Its fourth line is followed by ScreenNumber and " *)".
constexpr std::array<std::string_view, 5> ScreenBreak = {
    "  readln;", "  clrscr;", "", "  (* Screen ", "",
};
constexpr std::size_t ScreenNumberLine = 3;
constexpr std::string_view ScreenNumberEnd = " *)";
constexpr std::size_t ScreenBreakLength = [] {
  std::size_t length = 3 + ScreenNumberEnd.size();
  for (std::string_view line : ScreenBreak) length += line.size() + LineEnd.size();
  return length;
}();

// The call line: these pieces with Literal, Row, Column and AttributeText
// between them.
constexpr std::string_view CallStart = "  fastwrite('";
constexpr std::string_view CallAfterLiteral = "', ";
constexpr std::string_view CallAfterRow = ",";
constexpr std::string_view CallAfterColumn = ", ";
constexpr std::string_view CallEnd = ");";

constexpr std::array<std::string_view, 5> Trailer = {
    "  normvideo;", "  readln;", "  normalcursor;", "  clrscr", "END.",
};

constexpr std::uint8_t ScreenRows = 25;
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfInput = '\x1A';
constexpr char Blank = ' ';
constexpr char Quote = '\'';

// --- Eight bytes at a time -------------------------------------------------

using Word = std::uint64_t;
constexpr std::size_t WordBytes = sizeof(Word);

constexpr Word EveryByte(unsigned char byte) {
  return 0x0101010101010101ULL * byte;
}

Word Load(const char* bytes) {
  Word word;
  std::memcpy(&word, bytes, WordBytes);
  return word;
}

// Where in memory the first byte of word lies that has any bit set (word is
// not 0).
std::size_t FirstNonZeroByte(Word word) {
  static_assert(std::endian::native == std::endian::little ||
                std::endian::native == std::endian::big);
  if constexpr (std::endian::native == std::endian::little) {
    return static_cast<std::size_t>(std::countr_zero(word)) / 8;
  } else {
    return static_cast<std::size_t>(std::countl_zero(word)) / 8;
  }
}

// --- Reading a line --------------------------------------------------------

// The first byte from next on that is not a blank, or end.
const char* SkipBlanks(const char* next, const char* end) {
  for (; end - next >= static_cast<std::ptrdiff_t>(WordBytes); next += WordBytes) {
    const Word notBlank = Load(next) ^ EveryByte(Blank);
    if (notBlank != 0) return next + FirstNonZeroByte(notBlank);
  }
  while (next != end && *next == Blank) ++next;
  return next;
}

const char* Find(const char* next, const char* end, char byte) {
  const void* found = std::memchr(next, byte, static_cast<std::size_t>(end - next));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

// The first quote of the chunk at or after a place. It is looked for once
// and serves every line up to it, so a line without quotes costs no search.
class QuoteFinder {
 public:
  QuoteFinder(const char* begin, const char* end) : end_(end), next_(Find(begin, end, Quote)) {}

  const char* FirstFrom(const char* from) {
    if (next_ < from) next_ = Find(from, end_, Quote);
    return next_;
  }
  const char* ChunkEnd() const { return end_; }

 private:
  const char* end_;
  const char* next_;
};

// Copies the bytes from next to end, at most the 80 characters a line keeps,
// to out. Where the chunk goes on far enough, it copies a fixed 96 bytes in
// blocks of 16: a few moves, with no call and no branch on the length, which
// varies from line to line. The bytes past end that it writes as well are
// overwritten by what follows; the room in the output always has space for
// them.
constexpr std::size_t CopyBlock = 16;
constexpr std::size_t FixedCopy = 96;
static_assert(FixedCopy >= LineCharacters && FixedCopy % CopyBlock == 0);

void CopySpan(const char* next, const char* end, const char* chunkEnd, char*& out) {
  const std::size_t length = static_cast<std::size_t>(end - next);
  if (static_cast<std::size_t>(chunkEnd - next) >= FixedCopy) {
    for (std::size_t copied = 0; copied < FixedCopy; copied += CopyBlock) {
      std::memcpy(out + copied, next + copied, CopyBlock);
    }
  } else {
    std::memcpy(out, next, length);
  }
  out += length;
}

// How many bytes of Literal each byte becomes. A table rather than a test,
// so that no branch is taken on it.
constexpr std::array<std::uint8_t, 256> LiteralLength = [] {
  std::array<std::uint8_t, 256> lengths{};
  lengths.fill(1);
  lengths[static_cast<unsigned char>(Quote)] = 2;
  return lengths;
}();

// Copies the characters from next to end into Literal's place in the output,
// every quote doubled. The run before the first quote goes in blocks; after
// it, quotes tend to come in numbers, so the rest goes byte by byte, each
// byte followed by a quote that the next byte overwrites unless the byte
// was a quote itself.
void CopyLiteral(const char* next, const char* end, QuoteFinder& quotes, char*& out) {
  const char* const quote = quotes.FirstFrom(next);
  if (quote >= end) return CopySpan(next, end, quotes.ChunkEnd(), out);
  CopySpan(next, quote, quotes.ChunkEnd(), out);
  for (next = quote; next != end; ++next) {
    const char character = *next;
    out[0] = character;
    out[1] = Quote;
    out += LiteralLength[static_cast<unsigned char>(character)];
  }
}

// Reads the line in progress from next on, up to its carriage return or up
// to end, and returns where it stopped. Leading blanks count into Column;
// the characters after them are written at out as Literal; past the 80 a
// line keeps, the rest is skipped.
const char* ReadLinePart(ScreenProgram& line, const char* next, const char* end,
                         QuoteFinder& quotes, char*& out) {
  const char* const lineEnd = Find(next, end, CarriageReturn);
  const std::size_t room = LineCharacters - line.KeptCharacters;
  const char* const keptEnd =
      static_cast<std::size_t>(lineEnd - next) < room ? lineEnd : next + room;
  line.KeptCharacters += static_cast<std::uint8_t>(keptEnd - next);
  if (line.InLeadingBlanks) {
    const char* const blanksEnd = SkipBlanks(next, keptEnd);
    line.Column += static_cast<std::uint8_t>(blanksEnd - next);
    if (blanksEnd != keptEnd) line.InLeadingBlanks = false;
    next = blanksEnd;
  }
  CopyLiteral(next, keptEnd, quotes, out);
  return lineEnd;
}

// --- Writing --------------------------------------------------------------

void Put(char*& out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  out += text.size();
}

// Every value below 100 as two characters, right-aligned: " 0" to "99". Rows
// and columns of call lines are always among them.
constexpr std::array<char, 200> TwoCharacterNumbers = [] {
  std::array<char, 200> numbers{};
  for (std::size_t value = 0; value < 100; ++value) {
    numbers[2 * value] = value < 10 ? Blank : static_cast<char>('0' + value / 10);
    numbers[2 * value + 1] = static_cast<char>('0' + value % 10);
  }
  return numbers;
}();

// A value in decimal, padded with blanks on the left to width.
void PutRightAligned(char*& out, std::uint8_t value, std::size_t width) {
  const std::size_t digits = value >= 100 ? 3 : value >= 10 ? 2 : 1;
  for (std::size_t padding = digits; padding < width; ++padding) *out++ = Blank;
  if (value >= 100) *out++ = static_cast<char>('0' + value / 100);
  if (value >= 10) *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
}

// Row or Column, right-aligned in two characters.
void PutRowOrColumn(char*& out, std::uint8_t value) {
  if (value >= 100) return PutRightAligned(out, value, 2);
  std::memcpy(out, &TwoCharacterNumbers[2 * value], 2);
  out += 2;
}

// What follows Column in every call line: ", ", AttributeText, ");" and the
// line end. It is the same in every line, so it is put together once and
// copied as one block of fixed size, whose bytes past its end are then
// overwritten by whatever follows.
class CallLineEnd {
 public:
  explicit CallLineEnd(std::string_view AttributeText) : attributeText_(AttributeText) {
    fitsInBlock_ =
        CallAfterColumn.size() + AttributeText.size() + CallEnd.size() + LineEnd.size() <=
        CopyBlock;
    if (!fitsInBlock_) return;
    char* out = block_.data();
    PutPieces(out);
    size_ = static_cast<std::size_t>(out - block_.data());
  }

  void PutAt(char*& out) const {
    if (!fitsInBlock_) return PutPieces(out);
    std::memcpy(out, block_.data(), CopyBlock);
    out += size_;
  }

 private:
  void PutPieces(char*& out) const {
    Put(out, CallAfterColumn);
    Put(out, attributeText_);
    Put(out, CallEnd);
    Put(out, LineEnd);
  }

  std::string_view attributeText_;
  bool fitsInBlock_;
  std::array<char, CopyBlock> block_{};
  std::size_t size_ = 0;
};

// Puts the screen break in front of the call line begun at lineStart, whose
// Literal ends at literalEnd, and returns where the Literal ends now. Breaks
// are rare, so the call line is written as if there were none and moved on.
char* PutScreenBreakBefore(std::uint8_t screenNumber, char* lineStart, char* literalEnd) {
  char screenBreak[ScreenBreakLength];
  char* out = screenBreak;
  for (std::size_t line = 0; line < ScreenBreak.size(); ++line) {
    Put(out, ScreenBreak[line]);
    if (line == ScreenNumberLine) {
      PutRightAligned(out, screenNumber, 3);
      Put(out, ScreenNumberEnd);
    }
    Put(out, LineEnd);
  }
  const std::size_t length = static_cast<std::size_t>(out - screenBreak);
  std::memmove(lineStart + length, lineStart, static_cast<std::size_t>(literalEnd - lineStart));
  std::memcpy(lineStart, screenBreak, length);
  return literalEnd + length;
}

// Ends the line whose call line runs, so far, from lineStart to literalEnd:
// a line that is not blank. Returns the end of the call line.
inline char* EndCallLine(ScreenProgram& line, char* lineStart, char* literalEnd,
                         const CallLineEnd& callLineEnd) {
  ++line.Row;
  ++line.Column;
  char* out = literalEnd;
  // Row 0 is what 255 wraps to after a long run of blank lines: no row of any
  // screen, so such a line opens a new screen like one past the last row.
  if (line.Row > ScreenRows || line.Row == 0) {
    line.Row = 1;
    ++line.ScreenNumber;
    out = PutScreenBreakBefore(line.ScreenNumber, lineStart, literalEnd);
  }
  Put(out, CallAfterLiteral);
  PutRowOrColumn(out, line.Row);
  Put(out, CallAfterRow);
  PutRowOrColumn(out, line.Column);
  callLineEnd.PutAt(out);

  line.Column = 0;
  line.InLeadingBlanks = true;
  line.Literal.clear();
  line.KeptCharacters = 0;
  return out;
}

// Begins a call line at out: its start and what Literal holds of the line.
void PutCallStart(const ScreenProgram& line, char*& out) {
  Put(out, CallStart);
  if (!line.Literal.empty()) Put(out, line.Literal);
}

// The most a line's writing reaches past where the line starts: a screen
// break, the call line with a Literal of 160 characters, and what the copies
// in fixed blocks write beyond their ends.
constexpr std::size_t FarthestLineWrite = ScreenBreakLength + CallStart.size() +
                                          2 * LineCharacters + FixedCopy + CallAfterLiteral.size() +
                                          2 + CallAfterRow.size() + 2 + CopyBlock;
static_assert(FarthestLineWrite <= LongestLineOutput);

// Room at the end of the output that lines are written into through a plain
// pointer. The output is lengthened by a stretch at a time, never to more
// than outputLimit plus the room for one line, and cut back to what was
// written when the room goes out of scope.
class OutputRoom {
 public:
  OutputRoom(std::string& output, std::size_t outputLimit, std::string_view AttributeText)
      : output_(output),
        outputLimit_(outputLimit),
        written_(output.size()),
        roomForALine_(LongestLineOutput + AttributeText.size()) {
    Lengthen();
  }
  ~OutputRoom() { output_.resize(written_); }
  OutputRoom(const OutputRoom&) = delete;
  OutputRoom& operator=(const OutputRoom&) = delete;

  // Where the next line goes, with room for all of it.
  char* NextLine() {
    if (output_.size() - written_ < roomForALine_) Lengthen();
    return output_.data() + written_;
  }
  void Written(const char* end) { written_ = static_cast<std::size_t>(end - output_.data()); }
  std::size_t size() const { return written_; }

 private:
  static constexpr std::size_t Stretch = 64 * 1024;

  void Lengthen() {
    const std::size_t belowLimit = outputLimit_ > written_ ? outputLimit_ - written_ : 0;
    output_.resize(written_ + std::min(belowLimit, Stretch) + roomForALine_);
  }

  std::string& output_;
  std::size_t outputLimit_;
  std::size_t written_;
  std::size_t roomForALine_;
};

}  // namespace

void StartScreenProgram(std::string_view BaseName, std::string& output) {
  for (std::size_t line = 0; line < Header.size(); ++line) {
    output.append(Header[line]);
    if (line == ProgramNameLine) {
      output.append(BaseName);
      output.push_back(';');
    }
    output.append(LineEnd);
  }
}

std::size_t ConvertBytes(ScreenProgram& state, std::string_view input,
                         std::string_view AttributeText, std::string& output,
                         std::size_t outputLimit) {
  if (state.InputOver || input.empty()) return 0;
  // Nothing from the first 1Ah on belongs to the input, so lines are looked
  // for only before it.
  const std::size_t endMark = input.find(EndOfInput);
  const char* next = input.data();
  const char* const end = next + std::min(endMark, input.size());
  // The step works on a copy of the state: bytes written through a pointer
  // might, for all the compiler knows, change the state itself, which would
  // keep it from holding the counters in registers.
  ScreenProgram line = state;
  OutputRoom room(output, outputLimit, AttributeText);
  const CallLineEnd callLineEnd(AttributeText);
  QuoteFinder quotes(next, end);
  bool reachedLimit = false;
  while (next != end && !reachedLimit) {
    if (line.LineFeedMayFollow) {
      line.LineFeedMayFollow = false;
      if (*next == LineFeed) {
        ++next;
        continue;
      }
    }
    line.BetweenLines = false;
    if (line.KeptCharacters == 0 && *next == CarriageReturn) {
      // A blank line: counted, and never written.
      ++line.Row;
    } else {
      // The line is written as the call line it becomes if it ends here.
      char* const lineStart = room.NextLine();
      char* out = lineStart;
      PutCallStart(line, out);
      next = ReadLinePart(line, next, end, quotes, out);
      if (next == end) {
        // The line goes on in the next chunk; Literal carries what it has.
        const char* const literal = lineStart + CallStart.size();
        line.Literal = std::string_view(literal, static_cast<std::size_t>(out - literal));
        break;
      }
      room.Written(EndCallLine(line, lineStart, out, callLineEnd));
      reachedLimit = room.size() >= outputLimit;
    }
    // Past the carriage return, and past the line feed that belongs to it.
    line.BetweenLines = true;
    ++next;
    if (next == end) {
      line.LineFeedMayFollow = true;
    } else if (*next == LineFeed) {
      ++next;
    }
  }
  state = line;
  if (reachedLimit) return static_cast<std::size_t>(next - input.data());
  if (endMark == std::string_view::npos) return input.size();
  state.InputOver = true;
  return endMark + 1;
}

void FinishScreenProgram(ScreenProgram& state, std::string_view AttributeText,
                         std::string& output) {
  // A line without a line end is a line like any other. With nothing in
  // progress there is no line at all, or a blank one, which writes nothing.
  if (state.KeptCharacters > 0) {
    OutputRoom room(output, output.size(), AttributeText);
    char* const lineStart = room.NextLine();
    char* out = lineStart;
    PutCallStart(state, out);
    room.Written(EndCallLine(state, lineStart, out, CallLineEnd(AttributeText)));
  }
  for (std::string_view line : Trailer) {
    output.append(line);
    output.append(LineEnd);
  }
}

std::string ConvertText(std::string_view input, std::string_view BaseName,
                        std::string_view AttributeText) {
  std::string output;
  ScreenProgram state;
  StartScreenProgram(BaseName, output);
  ConvertBytes(state, input, AttributeText, output, std::numeric_limits<std::size_t>::max());
  FinishScreenProgram(state, AttributeText, output);
  return output;
}
