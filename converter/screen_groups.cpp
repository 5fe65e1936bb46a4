#include "converter/screen_groups.h"

#include <cstring>
#include <string>

#include "converter/screen_layout.h"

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

}  // namespace

ScreenGroups::ScreenGroups(std::string_view BaseName, const OutputBuffer& output)
    : baseName_(BaseName), headerSize_(HeaderSize(BaseName)), sizeBefore_(output.size()) {}

std::size_t ScreenGroups::StepLimit(const OutputBuffer& output, std::size_t limit) {
  sizeBefore_ = output.size();
  // A group that has its bytes waits for its screen break a few lines at
  // a time, so that it ends close to where it should.
  const std::size_t groupLeft =
      groupBytes_ < ScreenGroupBytes ? ScreenGroupBytes - groupBytes_ : BreakSearchStep;
  return std::min(limit, output.size() + groupLeft);
}

void ScreenGroups::AfterStep(OutputBuffer& output) {
  // Past the most that compiles, nothing more needs counting.
  if (!TooLargeToCompile()) CountLines(output);
  groupBytes_ += output.size() - sizeBefore_;
  EndGroupIfDue(output);
  if (!grouped_ && Weight() > MainBlockWeightLimit) TakeGroupedForm(output);
  sizeBefore_ = output.size();
}

// The lines from where the last step began, one by one.
void ScreenGroups::CountLines(const OutputBuffer& output) {
  const char* line = output.data() + sizeBefore_;
  const char* const end = output.data() + output.size();
  while (line < end) {
    if (StartsWith(line, end, CallStart)) {
      ++callLines_;
    } else if (StartsWith(line, end, ScreenBreakStart)) {
      ++screenBreaks_;
    }
    const char* lineEnd = line;
    do {
      lineEnd = static_cast<const char*>(
          std::memchr(lineEnd + 1, '\n', static_cast<std::size_t>(end - lineEnd - 1)));
    } while (lineEnd != nullptr && lineEnd[-1] != '\r');
    if (lineEnd == nullptr) break;
    line = lineEnd + 1;
  }
}

std::size_t ScreenGroups::LastScreenBreak(const OutputBuffer& output, std::size_t from) {
  const std::string_view text = output.view();
  std::size_t at = text.size();
  while (at > from) {
    at = text.rfind(ScreenBreakStart, at - 1);
    if (at == std::string_view::npos || at < from) return std::string_view::npos;
    if (at == 0 || text.substr(at - LineEnd.size(), LineEnd.size()) == LineEnd) return at;
  }
  return std::string_view::npos;
}

// A group ends before the last screen break once it has its bytes. The
// group's start may lie in output handed over before; a break in what is
// still here is then waited for.
void ScreenGroups::EndGroupIfDue(OutputBuffer& output) {
  if (groupBytes_ < ScreenGroupBytes) return;
  const std::size_t groupStart = output.size() > groupBytes_ ? output.size() - groupBytes_ : 0;
  const std::size_t end = LastScreenBreak(output, groupStart + 1);
  if (end == std::string_view::npos) return;
  groupBytes_ = output.size() - end;
  ++groups_;
  if (!grouped_) {
    groupEnds_.push_back(end);
    return;
  }
  OutputBuffer between;
  AppendScreenProcedureEnd(between);
  AppendScreenGroupStart(groups_, between);
  const std::size_t rest = output.size() - end;
  output.ResizeForOverwrite(output.size() + between.size());
  std::memmove(output.data() + end + between.size(), output.data() + end, rest);
  std::memcpy(output.data() + end, between.data(), between.size());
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
