// A text screen's program past what Free Pascal compiles as one block.
// The compiler gives up on a block that needs more registers than it can
// number ("procedure too complex"), at some 15,600 call lines. Such a
// program never compiled, so it alone takes another form: its screens in
// groups, each group a procedure of its own, and a main block that calls
// them one after another. Every program that fits in one block keeps the
// form it always had, byte for byte.
//
// Whether a program fits is known only once it has passed the limit, so
// the program is held in the output until then, and written in the other
// form when it does. What is held is bounded by the limit, not by the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "converter/base/output_buffer.h"
#include "converter/text/distinct_strings.h"

// What one block of Free Pascal 3.2.2 (x86-64) takes: each call line needs
// four of the compiler's registers and each screen break five, and a main
// block of more than this many, with the header's and the trailer's calls,
// stops the compiler. Measured: 4 x 15,599 + 5 x 623 compiles, 4 x 15,600
// + 5 x 623 does not, and so alike at other mixes of lines and breaks.
inline constexpr std::uint64_t MainBlockWeightLimit = 65512;
inline constexpr std::uint64_t CallLineWeight = 4;
inline constexpr std::uint64_t ScreenBreakWeight = 5;

// A group ends before the first screen break that follows this many bytes
// of its lines: a few thousand lines, far below what one procedure takes,
// as a call line is at least 29 bytes.
inline constexpr std::size_t ScreenGroupBytes = 128 * 1024;

// Free Pascal puts each different string of a program in a section of its
// own, and two more for each group of screens, and its ELF writer gives up
// past some 65,500 sections ("Internal error 2012101204", or a failed link).
// Measured with Free Pascal 3.2.2 at 26, 27, 48 and 76 groups: a program
// compiles while its different strings and twice its groups come to at
// most this, and does not at one more (bench/README.md, "What fpc takes").
// A string drawn again costs nothing: 200,000 lines of one string compile.
inline constexpr std::uint64_t LargestCompiledSections = 65513;
inline constexpr std::uint64_t SectionsPerGroup = 2;

class ScreenGroups {
 public:
  // Made right after the header was written into output, which is the
  // whole program so far.
  ScreenGroups(std::string_view BaseName, const OutputBuffer& output);

  // Before each step of the conversion: how far the step may fill output,
  // at most limit.
  std::size_t StepLimit(const OutputBuffer& output, std::size_t limit);
  // After each step, and after the last line's: counts what the step wrote,
  // and ends a group, or takes the other form, where it is due.
  void AfterStep(OutputBuffer& output);
  // Whether output may be written out and emptied: not while the program is
  // held, for taking the other form rewrites all of it.
  bool MayHand() const { return grouped_; }
  // Appends what ends the program: the trailer, or in the other form the
  // last group's end and the main block that calls every group.
  void Finish(OutputBuffer& output);

  // Whether the program took the other form, and whether it holds more
  // different strings than any program Free Pascal compiles.
  bool Grouped() const { return grouped_; }
  bool TooLargeToCompile() const {
    return strings_.Count() + SectionsPerGroup * groups_ > LargestCompiledSections;
  }

 private:
  void CountLines(const OutputBuffer& output);
  std::uint64_t Weight() const {
    return CallLineWeight * callLines_ + ScreenBreakWeight * screenBreaks_;
  }
  void EndGroup(OutputBuffer& output);
  void TakeGroupedForm(OutputBuffer& output);

  std::string_view baseName_;
  std::size_t headerSize_;
  bool grouped_ = false;
  // The call lines and screen breaks so far, counted while they matter.
  std::uint64_t callLines_ = 0;
  std::uint64_t screenBreaks_ = 0;
  // The different strings of the call lines so far, counted while they
  // matter: up to one past the most that compile.
  DistinctStrings strings_{LargestCompiledSections + 1};
  // While held: where each group would end.
  std::vector<std::size_t> groupEnds_;
  // The bytes of the group in progress, and the groups begun.
  std::size_t groupBytes_ = 0;
  std::size_t groups_ = 1;
  // The output's size before the step.
  std::size_t sizeBefore_ = 0;
};
