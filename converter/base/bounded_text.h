// Text of at most N single-byte characters. Storing more keeps the first N
// and drops the rest without a word, so no caller can forget the cut.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

template <std::size_t N>
class BoundedText {
  static_assert(N <= 255, "the length is kept in one byte");

 public:
  BoundedText() = default;
  BoundedText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose

  void assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
    for (std::size_t i = 0; i < length_; ++i) characters_[i] = text[i];
  }
  BoundedText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }

  // Appends one character; a full text stays as it is.
  void push_back(char character) {
    if (length_ < N) characters_[length_++] = character;
  }
  void pop_back() {
    if (length_ > 0) --length_;
  }
  void clear() { length_ = 0; }

  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  static constexpr std::size_t capacity() { return N; }
  char operator[](std::size_t index) const { return characters_[index]; }
  char back() const { return characters_[length_ - 1]; }

  std::string_view view() const { return {characters_.data(), length_}; }
  operator std::string_view() const { return view(); }  // NOLINT: implicit on purpose

  friend bool operator==(const BoundedText& a, std::string_view b) { return a.view() == b; }

 private:
  std::array<char, N> characters_{};
  std::uint8_t length_ = 0;
};

// The name lengths every part of the program agrees on.
using FileNameText = BoundedText<14>;
using BaseNameText = BoundedText<8>;
