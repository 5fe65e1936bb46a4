#include "converter/text/screen_groups.h"

#include <cstring>
#include <string>

#include "converter/pascal/screen_layout.h"

namespace {

// The first two lines of a screen break. A literal holds no carriage
// return, so a line end is always a carriage return and a line feed, and
// a line that starts so after one is a screen break.
const std::string ScreenBreakStart = std::string(ScreenBreak[0]) + std::string(LineEnd) +
                                     std::string(ScreenBreak[1]) + std::string(LineEnd);

bool StartsWith(const char* line, const char* end, std::string_view text) {
  return static_cast<std::size_t>(end - line) >= text.size() &&
         std::memcmp(line, text.data(), text.size()) == 0;
}

std::size_t HeaderSize(std::string_view BaseName) {
  OutputBuffer header;
  AppendHeader(BaseName, header);
  return header.size();
}

// A call line's literal: from its first quote to the ", " before its row.
// The row, the column and the attribute after it are numbers, so the third
// comma from the line's end is the literal's.
std::string_view Literal(const char* line, const char* lineEnd) {
  const char* const start = line + CallStart.size() - 1;
  const char* at = lineEnd;
  for (int commas = 0; commas < 3 && at > start;) {
    if (*--at == ',') ++commas;
  }
  return {start, static_cast<std::size_t>(at - start)};
}

}  // namespace

ScreenGroups::ScreenGroups(std::string_view BaseName, const OutputBuffer& output)
    : baseName_(BaseName), headerSize_(HeaderSize(BaseName)), sizeBefore_(output.size()) {}

std::size_t ScreenGroups::StepLimit(const OutputBuffer& output, std::size_t limit) {
  sizeBefore_ = output.size();
  // A group that has its bytes goes on a line at a time, so that the screen
  // break that ends it stands at the start of a step's lines.
  const std::size_t groupLeft = groupBytes_ < ScreenGroupBytes ? ScreenGroupBytes - groupBytes_ : 1;
  return std::min(limit, output.size() + groupLeft);
}

void ScreenGroups::AfterStep(OutputBuffer& output) {
  // Past the most that compiles, nothing more needs counting.
  if (!TooLargeToCompile()) CountLines(output);
  if (groupBytes_ >= ScreenGroupBytes &&
      StartsWith(output.data() + sizeBefore_, output.data() + output.size(), ScreenBreakStart)) {
    EndGroup(output);
  }
  groupBytes_ += output.size() - sizeBefore_;
  if (!grouped_ && Weight() > MainBlockWeightLimit) TakeGroupedForm(output);
  sizeBefore_ = output.size();
}

// The lines from where the last step began, one by one.
void ScreenGroups::CountLines(const OutputBuffer& output) {
  const char* line = output.data() + sizeBefore_;
  const char* const end = output.data() + output.size();
  while (line < end) {
    const char* lineEnd = line;
    do {
      lineEnd = static_cast<const char*>(
          std::memchr(lineEnd + 1, '\n', static_cast<std::size_t>(end - lineEnd - 1)));
    } while (lineEnd != nullptr && lineEnd[-1] != '\r');
    if (StartsWith(line, end, CallStart)) {
      ++callLines_;
      strings_.Add(Literal(line, lineEnd == nullptr ? end : lineEnd - 1));
    } else if (StartsWith(line, end, ScreenBreakStart)) {
      ++screenBreaks_;
    }
    if (lineEnd == nullptr) break;
    line = lineEnd + 1;
  }
}

// The group ends where the step began, before the screen break: held, it
// is noted, and written, the procedure's end and the next one's start go
// in there.
void ScreenGroups::EndGroup(OutputBuffer& output) {
  ++groups_;
  groupBytes_ = 0;
  if (!grouped_) {
    groupEnds_.push_back(sizeBefore_);
    return;
  }
  OutputBuffer between;
  AppendScreenProcedureEnd(between);
  AppendScreenGroupStart(groups_, between);
  const std::size_t rest = output.size() - sizeBefore_;
  output.ResizeForOverwrite(output.size() + between.size());
  std::memmove(output.data() + sizeBefore_ + between.size(), output.data() + sizeBefore_, rest);
  std::memcpy(output.data() + sizeBefore_, between.data(), between.size());
  sizeBefore_ += between.size();
}

// The held program again, with the declarations' header and a procedure
// around each group; the last group is still open.
void ScreenGroups::TakeGroupedForm(OutputBuffer& output) {
  OutputBuffer program;
  AppendDeclarations(baseName_, program);
  std::size_t from = headerSize_;
  std::size_t group = 1;
  groupEnds_.push_back(output.size());
  for (const std::size_t end : groupEnds_) {
    if (group > 1) AppendScreenProcedureEnd(program);
    AppendScreenGroupStart(group++, program);
    program += output.view().substr(from, end - from);
    from = end;
  }
  groupEnds_.clear();
  output.clear();
  output += program.view();
  grouped_ = true;
}

void ScreenGroups::Finish(OutputBuffer& output) {
  if (grouped_) {
    AppendScreenProcedureEnd(output);
    AppendScreenGroupsMainBlock(groups_, output);
  }
  AppendTrailer(output);
}
