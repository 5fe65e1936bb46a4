// The screen program writer: one pass over the input's lines, one fastwrite
// call per line that holds anything, a screen break whenever the rows of a
// screen run out.
//
// Most lines go the fast way (whole_lines.cpp). What it leaves goes the
// careful way here, a line at a time and a byte at a time: a line begun in
// an earlier chunk, a line cut by the end of the chunk or by a 1Ah, a line
// longer than a scan block, and the last bytes of a chunk.
#include "converter/text/screen_program.h"

#include <cstring>
#include <limits>

#include "converter/pascal/screen_layout.h"
#include "converter/text/output_room.h"
#include "converter/text/screen_groups.h"
#include "converter/text/whole_lines.h"
#include "pc/control_codes.h"

namespace {

constexpr char EndOfInput = EndOfText;
constexpr char Blank = ' ';
constexpr char Quote = '\'';

const char* Find(const char* next, const char* end, char byte) {
  const void* found = std::memchr(next, byte, static_cast<std::size_t>(end - next));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

// Reads the bytes from next to end, all of one line, into the line in
// progress: leading blanks count into Column, the characters after them go
// into Literal with every quote doubled, and past the 80 a line keeps the
// rest is skipped.
void ReadLinePart(ScreenProgram& line, const char* next, const char* end) {
  for (; next != end && line.KeptCharacters < LineCharacters; ++next) {
    ++line.KeptCharacters;
    const char character = *next;
    if (line.InLeadingBlanks && character == Blank) {
      ++line.Column;
      continue;
    }
    line.InLeadingBlanks = false;
    line.Literal.push_back(character);
    if (character == Quote) line.Literal.push_back(Quote);
  }
}

// Ends the line in progress, one that is not blank, with its call line.
void WriteCallLine(ScreenProgram& line, OutputRoom& room, const CallLineEnd& callLineEnd) {
  char* out = room.NextLine();
  ++line.Row;
  if (OpensScreen(line.Row)) {
    line.Row = 1;
    out = PutScreenBreak(++line.ScreenNumber, out);
  }
  PutCallStart(out);
  out += CallStart.size();
  std::memcpy(out, line.Literal.view().data(), line.Literal.size());
  out += line.Literal.size();
  room.Written(callLineEnd.PutAt(out, line.Row, static_cast<std::uint8_t>(line.Column + 1)));
  line.Column = 0;
  line.InLeadingBlanks = true;
  line.Literal.clear();
  line.KeptCharacters = 0;
}

// Reads from next on, which is before end: the line feed that belongs to
// the last carriage return, or else the line in progress up to its line
// end, up to a 1Ah, or up to end. Returns where it stopped.
const char* ConvertLineCarefully(ScreenProgram& line, const char* next, const char* end,
                                 OutputRoom& room, const CallLineEnd& callLineEnd) {
  if (line.LineFeedMayFollow) {
    line.LineFeedMayFollow = false;
    if (*next == LineFeed) return next + 1;
  }
  const char* const lineEnd = Find(next, end, CarriageReturn);
  // Nothing from the first 1Ah on belongs to the input.
  const char* const mark = Find(next, lineEnd, EndOfInput);
  if (mark != next) {
    line.BetweenLines = false;
    ReadLinePart(line, next, mark);
    // The line feed of the last line end is behind, so every one up to the
    // next carriage return is a character of this line.
    if (line.LoneLineFeedLine == 0 && Find(next, mark, LineFeed) != mark) {
      line.LoneLineFeedLine = line.LineEnds + 1;
    }
  }
  if (mark != lineEnd) {
    line.InputOver = true;
    return mark + 1;
  }
  if (lineEnd == end) return end;  // the line goes on in the next chunk
  ++line.LineEnds;

  if (line.KeptCharacters > 0) {
    WriteCallLine(line, room, callLineEnd);
  } else {
    ++line.Row;  // a blank line: counted, and never written
  }
  // Past the carriage return, and past the line feed that belongs to it.
  line.BetweenLines = true;
  next = lineEnd + 1;
  if (next == end) {
    line.LineFeedMayFollow = true;
  } else if (*next == LineFeed) {
    ++next;
  }
  return next;
}

bool AtLineStart(const ScreenProgram& line) {
  return line.KeptCharacters == 0 && !line.LineFeedMayFollow;
}

std::size_t RoomForALine(std::string_view AttributeText) {
  return LongestLineOutput + AttributeText.size();
}

}  // namespace

void StartScreenProgram(std::string_view BaseName, OutputBuffer& output) {
  AppendHeader(BaseName, output);
}

std::size_t ConvertBytes(ScreenProgram& state, std::string_view input,
                         std::string_view AttributeText, OutputBuffer& output,
                         std::size_t outputLimit) {
  if (state.InputOver || input.empty()) return 0;
  const char* next = input.data();
  const char* const end = next + input.size();
  // The step works on a copy of the state, which the compiler can keep in
  // registers while bytes are written through pointers.
  ScreenProgram line = state;
  OutputRoom room(output, outputLimit, RoomForALine(AttributeText));
  const CallLineEnd callLineEnd(AttributeText);
  while (next != end && !line.InputOver) {
    if (AtLineStart(line) && ConvertWholeLines(line, next, end, room, callLineEnd)) break;
    if (next == end) break;
    next = ConvertLineCarefully(line, next, end, room, callLineEnd);
    if (room.ReachedLimit()) break;
  }
  state = line;
  return static_cast<std::size_t>(next - input.data());
}

void EndLastLine(ScreenProgram& state, std::string_view AttributeText, OutputBuffer& output) {
  // A line without a line end is a line like any other. With nothing in
  // progress there is no line at all, or a blank one, which writes nothing.
  if (state.KeptCharacters > 0) {
    OutputRoom room(output, output.size(), RoomForALine(AttributeText));
    WriteCallLine(state, room, CallLineEnd(AttributeText));
  }
}

void FinishScreenProgram(ScreenProgram& state, std::string_view AttributeText,
                         OutputBuffer& output) {
  EndLastLine(state, AttributeText, output);
  AppendTrailer(output);
}

std::string ConvertText(std::string_view input, std::string_view BaseName,
                        std::string_view AttributeText) {
  OutputBuffer output;
  ScreenProgram state;
  StartScreenProgram(BaseName, output);
  ScreenGroups groups(BaseName, output);
  while (!input.empty() && !state.InputOver) {
    const std::size_t limit = groups.StepLimit(output, std::numeric_limits<std::size_t>::max());
    input.remove_prefix(ConvertBytes(state, input, AttributeText, output, limit));
    groups.AfterStep(output);
  }
  groups.StepLimit(output, output.size());
  EndLastLine(state, AttributeText, output);
  groups.AfterStep(output);
  groups.Finish(output);
  return std::string(output.view());
}
