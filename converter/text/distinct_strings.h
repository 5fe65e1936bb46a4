// How many different strings a program holds, which is what Free Pascal's
// limit on a program's sections counts: it keeps one copy of each string,
// however often the program draws it. Only a 64-bit hash of each is kept;
// two strings whose hashes are equal would count as one, which at 65,000
// strings happens about once in 10^10 programs. The table is small while
// the strings are few, so that a program of one line drawn a million times
// costs 64 KiB, and goes to the size that holds all that can matter at
// once: growing by doubling held the old table and the new one together,
// 1.7 MiB at the most against 1 MiB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class DistinctStrings {
 public:
  // Counts text unless it was counted before. The count stops at capacity,
  // all that a caller asks of it then being that it was reached: hashing on
  // would only fill the table until each look-up walks most of it.
  explicit DistinctStrings(std::size_t capacity) : capacity_(capacity) {}
  void Add(std::string_view text) {
    if (count_ >= capacity_) return;
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Insert(Hash(text));
  }
  std::uint64_t Count() const { return count_; }

 private:
  static constexpr std::size_t FirstSlots = 8192;

  // Eight bytes at a time, mixed as in a multiplicative hash; never 0,
  // which marks an empty slot.
  static std::uint64_t Hash(std::string_view text) {
    constexpr std::uint64_t Odd = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = text.size() * Odd;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + at, 8);
      hash = (hash ^ word) * Odd;
      hash ^= hash >> 29;
    }
    std::uint64_t last = 0;
    std::memcpy(&last, text.data() + at, text.size() - at);
    hash = (hash ^ last) * Odd;
    hash ^= hash >> 32;
    return hash == 0 ? 1 : hash;
  }

  void Insert(std::uint64_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      if (slots_[slot] == hash) return;
      if (slots_[slot] == 0) {
        slots_[slot] = hash;
        ++count_;
        return;
      }
    }
  }

  // At most half full, so that a look-up ends within a few slots.
  void Grow() {
    std::vector<std::uint64_t> old;
    old.swap(slots_);
    std::size_t slots = FirstSlots;
    if (!old.empty()) {
      while (slots < 2 * capacity_) slots *= 2;
    }
    slots_.assign(slots, 0);
    count_ = 0;
    for (const std::uint64_t hash : old) {
      if (hash != 0) Insert(hash);
    }
  }

  std::size_t capacity_;
  std::vector<std::uint64_t> slots_;
  std::uint64_t count_ = 0;
};
