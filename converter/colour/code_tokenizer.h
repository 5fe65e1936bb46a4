// The tokenizer of art whose codes are text (ANSI art, a PCBoard screen):
// it cuts the bytes into text, escape sequences and the format's own codes
// and tells a reader's actions of each, as a terminal's parser tells its
// emulator, and draws nothing itself. Bytes may come in chunks of any
// size: it holds what a code cut between two chunks needs, and no more
// than a code's longest. After the end-of-text byte (1Ah) nothing more is
// read, unless the byte is one of a binary code's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "converter/base/bounded_text.h"

// ESC [ numbers final, as the bytes held it.
struct ControlSequence {
  // The most that any number counts: 9999 rows or columns are more than
  // any move across a canvas needs.
  static constexpr std::uint16_t LargestNumber = 9999;
  // Numbers past these are read and ignored.
  static constexpr std::size_t MostNumbers = 16;

  std::uint8_t Final = 0;
  // The private mark that opens the numbers ('?' in ESC [ ? 33 h), or 0.
  std::uint8_t PrivateMark = 0;
  // A byte no sequence of the PC's held: an intermediate byte, or a
  // private mark after the first byte.
  bool Unusual = false;
  // Bit n is set when number n follows a colon rather than a semicolon,
  // as the parts of one number do in ESC [ 38:5:1 m.
  std::uint32_t AfterColon = 0;
  // As many numbers as semicolons and colons divide, up to MostNumbers
  // (and one past it, while they keep coming); an empty one is 0.
  std::array<std::uint16_t, MostNumbers> Numbers{};
  std::size_t Count = 0;

  // Number index, or absent when it is 0 or not there.
  std::uint16_t Number(std::size_t index, std::uint16_t absent) const;
};

// ESC [ mark numbers final as the tokenizer finds it in the bytes, for a
// reader whose own codes stand for such sequences.
ControlSequence SequenceOf(char final, std::initializer_list<std::uint16_t> numbers = {},
                           char privateMark = 0);

// What the bytes held from a format's own code's first byte on are.
enum class CodeMatch : std::uint8_t {
  Unfinished,  // a code so far: more bytes decide
  Whole,       // a whole code, which the actions get
  NotACode,    // the first byte is text, and what follows it is read again
};

// The codes of a format's own: the byte each begins with, and what the
// bytes from it on make.
struct OwnCode {
  std::uint8_t First = 0;
  CodeMatch (*Match)(std::string_view held) = nullptr;
  // The bytes after the first are the code's own whatever they are, as a
  // code that carries a byte's value (an attribute, a count) has them: an
  // end-of-text byte among them is one of them, and a code cut off by the
  // end of the bytes is dropped, not drawn. Such a code is never NotACode.
  bool Binary = false;
};

// Which codes a format has: ANSI's escape sequences, its own, or both.
struct TextCodes {
  bool EscapeSequences = false;
  std::span<const OwnCode> Own;
};

// What a reader does with what the tokenizer finds.
class CodeActions {
 public:
  // Bytes outside any code, the control codes among them.
  virtual void Text(std::string_view text) = 0;
  // A whole escape sequence, whether the format knows it or not.
  virtual void Sequence(const ControlSequence&) {}
  // A whole code of the format's own, from its first byte on.
  virtual void Code(std::string_view) {}

 protected:
  ~CodeActions() = default;
};

class CodeTokenizer {
 public:
  // The longest code of a format's own: a longer one is text.
  static constexpr std::size_t LongestOwnCode = 32;

  explicit CodeTokenizer(const TextCodes& codes);

  void Read(std::string_view bytes, CodeActions& actions);
  // Once the bytes have ended: a code of the format's own still held is
  // text, and a sequence cut off is dropped, as a terminal drops it.
  void Finish(CodeActions& actions);
  bool Over() const { return over_; }

 private:
  enum class Mode : std::uint8_t { Text, Escape, Sequence, OwnCode };

  // Reads bytes that hold no end-of-text byte.
  void ReadBytes(std::string_view bytes, CodeActions& actions);
  void ReadInEscape(std::uint8_t byte, CodeActions& actions);
  void ReadInSequence(std::uint8_t byte, CodeActions& actions);
  void ReadInOwnCode(std::uint8_t byte, CodeActions& actions);
  // Reads the byte as it would be outside any code.
  void ReadOutside(std::uint8_t byte, CodeActions& actions);
  void StartOwnCode(std::uint8_t byte, CodeActions& actions);

  TextCodes codes_;
  // The bytes that end a run of text: the end-of-text byte, ESC when the
  // format has sequences, and the first byte of each of its own codes.
  std::array<bool, 256> endsText_{};
  Mode mode_ = Mode::Text;
  bool over_ = false;
  ControlSequence sequence_;
  // The own code being read, from its first byte on, and its match.
  BoundedText<LongestOwnCode> held_;
  const OwnCode* ownCode_ = nullptr;
};
