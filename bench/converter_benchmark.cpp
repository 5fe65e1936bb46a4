// The converter's inner step, ConvertBytes, in bytes of input per second:
// over typical screen text, over the same text with few quotes, and over the
// inputs that are hardest for it; and the look at the first block read for
// the warnings, which each run pays once. The input is fed in chunks and the output
// drained at a limit, as ConvertFile does it, only with no file behind
// either.
//
// Each also counts cycles per line: time stamp counter ticks over the whole
// run, divided by the lines converted. The counter runs at the processor's
// nominal clock whatever the clock of the moment, so this is cycles at that
// clock (the frequency Google Benchmark prints as "Run on ... MHz").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

#include "bench/screen_text.h"
#include "converter/conversion/input_signs.h"
#include "converter/text/scanning.h"
#include "converter/text/screen_program.h"

namespace {

constexpr std::size_t InputSize = 4 << 20;
constexpr std::size_t ChunkSize = 64 << 10;
constexpr std::size_t OutputLimit = 64 << 10;

std::string RepeatedLine(const std::string& line) {
  std::string text;
  while (text.size() < InputSize) text += line;
  return text;
}

// Cycles of the nominal clock: the time stamp counter where there is one,
// else the time in nanoseconds, which is cycles at 1 GHz.
std::uint64_t Cycles() {
#if defined(__x86_64__) || defined(__i386__)
  return __rdtsc();
#else
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
#endif
}

void ConvertInChunks(benchmark::State& benchmarkState, const std::string& input) {
  OutputBuffer pending;
  pending.Reserve(OutputLimit + LongestLineOutput);
  const std::uint64_t cyclesAtStart = Cycles();
  for (auto _ : benchmarkState) {
    ScreenProgram state;
    StartScreenProgram("BENCH", pending);
    for (std::size_t start = 0; start < input.size(); start += ChunkSize) {
      std::string_view chunk = std::string_view(input).substr(start, ChunkSize);
      while (!chunk.empty()) {
        chunk.remove_prefix(ConvertBytes(state, chunk, "31", pending, OutputLimit));
        if (pending.size() >= OutputLimit) {
          benchmark::DoNotOptimize(pending.data());
          pending.clear();
        }
      }
    }
    FinishScreenProgram(state, "31", pending);
    benchmark::DoNotOptimize(pending.data());
    pending.clear();
  }
  const std::uint64_t cycles = Cycles() - cyclesAtStart;
  const auto iterations = static_cast<std::int64_t>(benchmarkState.iterations());
  benchmarkState.SetBytesProcessed(iterations * static_cast<std::int64_t>(input.size()));
  // A line ends with a carriage return; lone line feeds make no lines.
  const auto lines = static_cast<double>(std::count(input.begin(), input.end(), '\r'));
  if (lines > 0) {
    benchmarkState.counters["cycles_per_line"] =
        static_cast<double>(cycles) / (lines * static_cast<double>(iterations));
  }
}

const std::string& TypicalText() {
  static const std::string input = ScreenText(InputSize);
  return input;
}

// The same screens with all but one quote in 16 turned into a backquote:
// text with few quotes, where the quote doubling hardly ever runs.
const std::string& FewQuotesText() {
  static const std::string input = [] {
    std::string text = ScreenText(InputSize);
    std::size_t quotes = 0;
    for (char& character : text) {
      if (character == '\'' && quotes++ % 16 != 0) character = '`';
    }
    return text;
  }();
  return input;
}

void TypicalScreens(benchmark::State& state) {
  ConvertInChunks(state, TypicalText());
}
void FewQuotes(benchmark::State& state) {
  ConvertInChunks(state, FewQuotesText());
}

// The same two with the 16-byte instructions every x86-64 has, where the
// processor has wider ones: what the wider ones buy.
void TypicalScreensPlain(benchmark::State& state) {
  ChooseScanning(Scanning::Plain);
  ConvertInChunks(state, TypicalText());
  ChooseScanning(Scanning::Widest);
}
void FewQuotesPlain(benchmark::State& state) {
  ChooseScanning(Scanning::Plain);
  ConvertInChunks(state, FewQuotesText());
  ChooseScanning(Scanning::Widest);
}

void AllQuotes(benchmark::State& state) {
  static const std::string input = RepeatedLine(std::string(80, '\'') + "\r\n");
  ConvertInChunks(state, input);
}

// Lines of 80 blanks: every byte is a leading blank.
void AllBlanks(benchmark::State& state) {
  static const std::string input = RepeatedLine(std::string(80, ' ') + "\r\n");
  ConvertInChunks(state, input);
}

// Nothing but line ends: blank lines, each one counted.
void EmptyLines(benchmark::State& state) {
  static const std::string input = RepeatedLine("\r\n");
  ConvertInChunks(state, input);
}

void EightyCharacterLines(benchmark::State& state) {
  static const std::string input =
      RepeatedLine(std::string(40, 'a') + std::string(40, 'b') + "\r\n");
  ConvertInChunks(state, input);
}

// Lines ended by line feeds alone are one endless line: 80 characters kept,
// the rest skipped.
void LoneLineFeeds(benchmark::State& state) {
  static const std::string input = RepeatedLine("  A line ended the other way\n");
  ConvertInChunks(state, input);
}

// Not the converter: only what any converter of lines must do at the least,
// finding each line end with memchr, over the same typical screens. The gap
// between this and TypicalScreens is all the converting.
void LineEndsAlone(benchmark::State& state) {
  const std::string& input = TypicalText();
  for (auto _ : state) {
    std::size_t lines = 0;
    for (const char* next = input.data(); next != nullptr; ++lines) {
      const std::size_t left = static_cast<std::size_t>(input.data() + input.size() - next);
      next = static_cast<const char*>(std::memchr(next, '\r', left));
      if (next != nullptr) ++next;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(input.size()));
}

// The look for UTF-8 and escapes over one whole read of typical screens, and
// over one of box-drawing characters in UTF-8, where every byte is part of a
// sequence: the time a conversion spends on it, whatever its length.
void LookAtTheFirstBlock(benchmark::State& state, const std::string& block) {
  for (auto _ : state) {
    const FirstBlockSigns signs = LookAtFirstBlock(block);
    benchmark::DoNotOptimize(signs);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(block.size()));
}
void FirstBlockOfScreens(benchmark::State& state) {
  static const std::string block = TypicalText().substr(0, ChunkSize);
  LookAtTheFirstBlock(state, block);
}
void FirstBlockOfUtf8(benchmark::State& state) {
  static const std::string block = [] {
    std::string text;
    while (text.size() + 3 <= ChunkSize) text += "\xE2\x95\x90";
    return text;
  }();
  LookAtTheFirstBlock(state, block);
}

}  // namespace

BENCHMARK(FirstBlockOfScreens);
BENCHMARK(FirstBlockOfUtf8);
BENCHMARK(LineEndsAlone);
BENCHMARK(TypicalScreens);
BENCHMARK(FewQuotes);
BENCHMARK(TypicalScreensPlain);
BENCHMARK(FewQuotesPlain);
BENCHMARK(AllQuotes);
BENCHMARK(AllBlanks);
BENCHMARK(EmptyLines);
BENCHMARK(EightyCharacterLines);
BENCHMARK(LoneLineFeeds);
