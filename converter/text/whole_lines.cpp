// The fast way, built twice from block_scan.inc and whole_lines.inc: with
// the 16-byte instructions every x86-64 has, and with the 32-byte ones
// (AVX2, with BMI and POPCNT) for the processors that have them, chosen
// when the program runs. The 32-byte build compares twice the bytes per
// instruction, and converts the bench's text markedly faster (figures in
// bench/README.md, "Figures behind the code's choices": "Two builds").
#include "converter/text/whole_lines.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VELK_HAS_WIDE 1
#include <immintrin.h>
#else
#define VELK_HAS_WIDE 0
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#endif

#include "pc/control_codes.h"

namespace {

// Each build records itself here when it runs: one store a call, which
// costs nothing the benchmark can see.
thread_local ScanningBuild LastBuild = ScanningBuild::None;

namespace Plain {
#define VELK_WIDE 0
#include "converter/text/block_scan.inc"
#include "converter/text/whole_lines.inc"
#undef VELK_WIDE
}  // namespace Plain

#if VELK_HAS_WIDE
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,bmi,bmi2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,bmi,bmi2,popcnt")
#endif
namespace Wide {
#define VELK_WIDE 1
#include "converter/text/block_scan.inc"
#include "converter/text/whole_lines.inc"
#undef VELK_WIDE
}  // namespace Wide
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif

// The farthest one line's writing reaches past where it starts: a screen
// break and the call line with a Literal of 160 characters, or the fixed
// copy of its last piece of Literal.
constexpr std::size_t LongestLiteral = 2 * LineCharacters;
static_assert(ScreenBreakLength + CallStart.size() + LongestLiteral + Plain::FixedCopy <=
              LongestLineOutput);
static_assert(ScreenBreakLength + CallStart.size() + LongestLiteral + 2 * PieceBlock <=
              LongestLineOutput);
static_assert(Plain::ScanReach >= Plain::FixedCopy && Plain::ScanReach >= 64);

std::atomic<Scanning> ChosenScanning{Scanning::Widest};

}  // namespace

void ChooseScanning(Scanning scanning) {
  ChosenScanning.store(scanning, std::memory_order_relaxed);
}

ScanningBuild BuildThatRuns(Scanning chosen, bool processorHasWide) {
  return chosen == Scanning::Widest && processorHasWide && WideBuildHeld() ? ScanningBuild::Wide
                                                                           : ScanningBuild::Plain;
}

bool WideBuildHeld() {
  return VELK_HAS_WIDE != 0;
}

bool ProcessorHasWide() {
#if VELK_HAS_WIDE
  static const bool processorHasIt =
      __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  return processorHasIt;
#else
  return false;
#endif
}

ScanningBuild LastScanningBuild() {
  return LastBuild;
}

bool ConvertWholeLines(ScreenProgram& line, const char*& next, const char* end, OutputRoom& room,
                       const CallLineEnd& callLineEnd) {
  // An AttributeText too long for the call line's block is the careful way's.
  if (!callLineEnd.FitsInBlock()) return false;
#if VELK_HAS_WIDE
  if (BuildThatRuns(ChosenScanning.load(std::memory_order_relaxed), ProcessorHasWide()) ==
      ScanningBuild::Wide) {
    return Wide::ConvertLines(line, next, end, room, callLineEnd);
  }
#endif
  return Plain::ConvertLines(line, next, end, room, callLineEnd);
}
