#include "converter/colour/code_tokenizer.h"

#include <algorithm>

#include "pc/control_codes.h"
#include "pc/control_sequence_bytes.h"

namespace {

constexpr std::uint8_t Blank = ' ';

std::uint8_t ByteOf(char character) {
  return static_cast<std::uint8_t>(character);
}

}  // namespace

std::uint16_t ControlSequence::Number(std::size_t index, std::uint16_t absent) const {
  if (index >= std::min(Count, MostNumbers) || Numbers[index] == 0) return absent;
  return Numbers[index];
}

CodeTokenizer::CodeTokenizer(const TextCodes& codes) : codes_(codes) {
  endsText_[EndOfText] = true;
  if (codes.EscapeSequences) endsText_[Escape] = true;
  for (const OwnCode& code : codes.Own) endsText_[code.First] = true;
}

ControlSequence SequenceOf(char final, std::initializer_list<std::uint16_t> numbers,
                           char privateMark) {
  ControlSequence sequence;
  sequence.Final = ByteOf(final);
  sequence.PrivateMark = ByteOf(privateMark);
  for (const std::uint16_t number : numbers) {
    if (sequence.Count == ControlSequence::MostNumbers) break;
    sequence.Numbers[sequence.Count++] = std::min(number, ControlSequence::LargestNumber);
  }
  return sequence;
}

void CodeTokenizer::Read(std::string_view bytes, CodeActions& actions) {
  while (!over_ && !bytes.empty()) {
    if (mode_ == Mode::OwnCode && ownCode_->Binary) {
      ReadInOwnCode(ByteOf(bytes.front()), actions);
      bytes.remove_prefix(1);
      continue;
    }
    const std::size_t end = std::min(bytes.find(static_cast<char>(EndOfText)), bytes.size());
    ReadBytes(bytes.substr(0, end), actions);
    bytes.remove_prefix(end);
    // An end-of-text byte that a binary code holds is the code's.
    if (bytes.empty() || (mode_ == Mode::OwnCode && ownCode_->Binary)) continue;
    Finish(actions);
    over_ = true;
  }
}

void CodeTokenizer::Finish(CodeActions& actions) {
  const Mode mode = mode_;
  mode_ = Mode::Text;
  if (mode != Mode::OwnCode) return;
  const BoundedText<LongestOwnCode> held = held_;
  held_.clear();
  if (!ownCode_->Binary) actions.Text(held);
}

void CodeTokenizer::ReadBytes(std::string_view bytes, CodeActions& actions) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (mode_ == Mode::Text) {
      // A run of text at once, up to the first byte that may start a code.
      std::size_t end = at;
      while (end < bytes.size() && !endsText_[ByteOf(bytes[end])]) ++end;
      if (end > at) actions.Text(bytes.substr(at, end - at));
      if (end < bytes.size()) ReadOutside(ByteOf(bytes[end]), actions);
      at = end + 1;
      continue;
    }
    const std::uint8_t byte = ByteOf(bytes[at++]);
    switch (mode_) {
      case Mode::Escape:
        ReadInEscape(byte, actions);
        break;
      case Mode::Sequence:
        ReadInSequence(byte, actions);
        break;
      case Mode::OwnCode:
        ReadInOwnCode(byte, actions);
        break;
      case Mode::Text:
        break;
    }
  }
}

void CodeTokenizer::ReadOutside(std::uint8_t byte, CodeActions& actions) {
  if (byte == Escape && codes_.EscapeSequences) {
    mode_ = Mode::Escape;
    return;
  }
  for (const OwnCode& code : codes_.Own) {
    if (code.First != byte) continue;
    mode_ = Mode::OwnCode;
    ownCode_ = &code;
    held_.clear();
    ReadInOwnCode(byte, actions);
    return;
  }
  const char character = static_cast<char>(byte);
  actions.Text(std::string_view(&character, 1));
}

void CodeTokenizer::ReadInEscape(std::uint8_t byte, CodeActions& actions) {
  if (byte == '[') {
    mode_ = Mode::Sequence;
    sequence_ = ControlSequence{};
  } else if (byte == Escape) {
    // the first escape led nowhere; this one may
  } else {
    mode_ = Mode::Text;
    // ESC and a character is a sequence of its own, which ANSI.SYS did not
    // know; ESC before a control code is dropped alone.
    if (byte < Blank) ReadOutside(byte, actions);
  }
}

// A byte that cannot belong to a sequence cuts it off: the sequence is
// dropped, and the byte is read as it would be outside one.
void CodeTokenizer::ReadInSequence(std::uint8_t byte, CodeActions& actions) {
  ControlSequence& sequence = sequence_;
  constexpr std::size_t Most = ControlSequence::MostNumbers;
  if (byte >= '0' && byte <= '9') {
    if (sequence.Count == 0) sequence.Count = 1;
    if (sequence.Count <= Most) {
      std::uint16_t& number = sequence.Numbers[sequence.Count - 1];
      number = static_cast<std::uint16_t>(
          std::min<unsigned>(number * 10u + (byte - '0'), ControlSequence::LargestNumber));
    }
  } else if (byte == ';' || byte == ':') {
    if (sequence.Count == 0) sequence.Count = 1;
    if (sequence.Count < Most) {
      sequence.Numbers[sequence.Count] = 0;
      if (byte == ':') sequence.AfterColon |= 1u << sequence.Count;
    } else if (byte == ':') {
      sequence.Unusual = true;  // a colon among the numbers that are not kept
    }
    // a count past MostNumbers only grows while separators keep coming
    sequence.Count = std::min(sequence.Count + 1, Most + 1);
  } else if (IsParameterByte(byte)) {
    if (sequence.Count == 0 && sequence.PrivateMark == 0) {
      sequence.PrivateMark = byte;
    } else {
      sequence.Unusual = true;
    }
  } else if (IsIntermediateByte(byte)) {
    sequence.Unusual = true;
  } else if (IsFinalByte(byte)) {
    mode_ = Mode::Text;
    sequence.Final = byte;
    actions.Sequence(sequence);
  } else {
    mode_ = Mode::Text;
    ReadOutside(byte, actions);
  }
}

void CodeTokenizer::ReadInOwnCode(std::uint8_t byte, CodeActions& actions) {
  held_.push_back(static_cast<char>(byte));
  CodeMatch match = ownCode_->Match(held_);
  if (match == CodeMatch::Unfinished && held_.size() == LongestOwnCode) match = CodeMatch::NotACode;
  if (match == CodeMatch::Unfinished) return;
  mode_ = Mode::Text;
  const BoundedText<LongestOwnCode> held = held_;
  held_.clear();
  if (match == CodeMatch::Whole) {
    actions.Code(held);
    return;
  }
  // The first byte was text; what followed it may start a code of its own.
  actions.Text(held.view().substr(0, 1));
  ReadBytes(held.view().substr(1), actions);
}
