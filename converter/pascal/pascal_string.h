// A Pascal string expression made piece by piece, as fpc -Mtp reads it:
// characters in quotes, the quote doubled, and the bytes that a literal
// cannot hold as they are written as #n between the quoted pieces. The
// colour programs and tpcrt's generated tables both write their strings so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text is a std::string or the output's buffer: anything that takes a
// character and a string appended.
template <typename Text>
class PascalString {
 public:
  // Appends to text, which the expression is written into.
  explicit PascalString(Text& text) : text_(text) {}
  PascalString(const PascalString&) = delete;
  PascalString& operator=(const PascalString&) = delete;
  ~PascalString() { Close(); }

  void Characters(std::string_view characters) {
    for (const char character : characters) Character(character);
  }
  void Character(char character) {
    if (!quoted_) text_ += '\'';
    quoted_ = true;
    text_ += character;
    if (character == '\'') text_ += '\'';
  }
  void Code(std::uint8_t byte) {
    Close();
    text_ += '#';
    text_ += std::to_string(byte);
  }
  // Ends the quoted piece, if one is open: the expression is complete.
  void Close() {
    if (quoted_) text_ += '\'';
    quoted_ = false;
  }

 private:
  Text& text_;
  bool quoted_ = false;
};
