// The bytes of output the conversion appends to and the writer writes out.
// Unlike a std::string it lengthens without writing zeros into the new
// room: the conversion overwrites all of it anyway, so zeros written first
// are a second pass over every byte of output for nothing (figures in
// bench/README.md, "Figures behind the code's choices": "Output buffer").
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

class OutputBuffer {
 public:
  OutputBuffer() = default;
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  char* data() { return bytes_.get(); }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  std::string_view view() const { return {bytes_.get(), size_}; }

  // Makes room for capacity bytes, keeping those there are, so that
  // lengthening up to that never moves them.
  void Reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    std::unique_ptr<char[]> bytes(new char[capacity]);  // left uninitialised on purpose
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }

  // Lengthens or shortens to size bytes; the new ones hold whatever was
  // there, for the caller to overwrite.
  void ResizeForOverwrite(std::size_t size) {
    if (size > capacity_) Reserve(std::max(size, 2 * capacity_));
    size_ = size;
  }

  void clear() { size_ = 0; }

  OutputBuffer& operator+=(std::string_view text) {
    const std::size_t start = size_;
    ResizeForOverwrite(start + text.size());
    if (!text.empty()) std::memcpy(bytes_.get() + start, text.data(), text.size());
    return *this;
  }
  OutputBuffer& operator+=(char character) { return *this += std::string_view(&character, 1); }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
