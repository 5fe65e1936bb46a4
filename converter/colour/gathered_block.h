// A block of fixed size in a binary format (a header, a palette), gathered
// from bytes that come in chunks of any size: each chunk gives what the
// block still lacks, and the rest of the chunk is the reader's again. The
// readers of binary formats read their headers through it, so that a
// header cut between two chunks is read as it would be whole.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

template <std::size_t Capacity>
class GatheredBlock {
 public:
  // Starts a block of size bytes, at most Capacity, with nothing gathered.
  void Start(std::size_t size) {
    size_ = std::min(size, Capacity);
    have_ = 0;
  }

  // Takes what the block lacks from the front of bytes, and says how many
  // bytes that was.
  std::size_t Take(std::string_view bytes) {
    const std::size_t taken = std::min(size_ - have_, bytes.size());
    std::memcpy(bytes_.data() + have_, bytes.data(), taken);
    have_ += taken;
    return taken;
  }

  bool Complete() const { return have_ == size_; }
  // The bytes gathered so far.
  std::string_view Gathered() const { return std::string_view(bytes_.data(), have_); }
  std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }
  // Two bytes at at, low byte first, as a PC kept its numbers.
  std::uint16_t Word(std::size_t at) const {
    return static_cast<std::uint16_t>(Byte(at) | Byte(at + 1) << 8);
  }

 private:
  std::array<char, Capacity> bytes_{};
  std::size_t size_ = Capacity;
  std::size_t have_ = 0;
};
