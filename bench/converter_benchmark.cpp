// The converter's inner step, ConvertBytes, in bytes of input per second:
// over typical screen text and over the inputs that are hardest for it. The
// input is fed in chunks and the output drained at a limit, as ConvertFile
// does it, only with no file behind either.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/screen_text.h"
#include "converter/screen_program.h"

namespace {

constexpr std::size_t kInputSize = 4 << 20;
constexpr std::size_t kChunkSize = 64 << 10;
constexpr std::size_t kOutputLimit = 64 << 10;

std::string RepeatedLine(const std::string& line) {
  std::string text;
  while (text.size() < kInputSize) text += line;
  return text;
}

void ConvertInChunks(benchmark::State& benchmarkState, const std::string& input) {
  std::string pending;
  pending.reserve(kOutputLimit + kLongestLineOutput);
  for (auto _ : benchmarkState) {
    ScreenProgram state;
    StartScreenProgram("BENCH", pending);
    for (std::size_t start = 0; start < input.size(); start += kChunkSize) {
      std::string_view chunk = std::string_view(input).substr(start, kChunkSize);
      while (!chunk.empty()) {
        chunk.remove_prefix(ConvertBytes(state, chunk, "31", pending, kOutputLimit));
        if (pending.size() >= kOutputLimit) {
          benchmark::DoNotOptimize(pending.data());
          pending.clear();
        }
      }
    }
    FinishScreenProgram(state, "31", pending);
    benchmark::DoNotOptimize(pending.data());
    pending.clear();
  }
  benchmarkState.SetBytesProcessed(static_cast<std::int64_t>(benchmarkState.iterations()) *
                                   static_cast<std::int64_t>(input.size()));
}

void TypicalScreens(benchmark::State& state) {
  static const std::string input = ScreenText(kInputSize);
  ConvertInChunks(state, input);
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
  static const std::string input = ScreenText(kInputSize);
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

}  // namespace

BENCHMARK(LineEndsAlone);
BENCHMARK(TypicalScreens);
BENCHMARK(AllQuotes);
BENCHMARK(AllBlanks);
BENCHMARK(EmptyLines);
BENCHMARK(EightyCharacterLines);
BENCHMARK(LoneLineFeeds);
