// The tokenizer alone: what it tells a reader of escape sequences and of a
// format's own codes, however the bytes are cut into chunks. What each
// reader draws of them is held by the readers' own tests.
#include "converter/colour/code_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every event as text: text in brackets, a sequence as its mark, numbers
// (a colon before those that follow one) and final byte, a code in braces.
class Recorder : public CodeActions {
 public:
  std::string Events;

  void Text(std::string_view text) override {
    // Runs of text may be told in pieces: they are joined here.
    if (!Events.empty() && Events.back() == ']') {
      Events.insert(Events.size() - 1, text);
    } else {
      Events.append("[").append(text).append("]");
    }
  }
  void Sequence(const ControlSequence& sequence) override {
    Events += "<";
    if (sequence.PrivateMark != 0) Events += static_cast<char>(sequence.PrivateMark);
    for (std::size_t index = 0; index < std::min(sequence.Count, ControlSequence::MostNumbers);
         ++index) {
      if (index > 0) Events += (sequence.AfterColon >> index & 1) != 0 ? ":" : ";";
      Events += std::to_string(sequence.Numbers[index]);
    }
    if (sequence.Unusual) Events += "!";
    Events += static_cast<char>(sequence.Final);
    Events += ">";
  }
  void Code(std::string_view code) override { Events.append("{").append(code).append("}"); }
};

// A code of two digits after a |, as pipe codes are.
CodeMatch TwoDigits(std::string_view held) {
  for (std::size_t index = 1; index < held.size(); ++index)
    if (held[index] < '0' || held[index] > '9') return CodeMatch::NotACode;
  return held.size() == 3 ? CodeMatch::Whole : CodeMatch::Unfinished;
}
// A code that is its first byte alone, as Avatar's ^L is.
CodeMatch ByteAlone(std::string_view) {
  return CodeMatch::Whole;
}
// A code that never ends.
CodeMatch Endless(std::string_view) {
  return CodeMatch::Unfinished;
}
// A code that carries two bytes of value, as Avatar's ^Y does.
CodeMatch TwoBytesAfter(std::string_view held) {
  return held.size() == 3 ? CodeMatch::Whole : CodeMatch::Unfinished;
}
constexpr OwnCode Codes[] = {
    {'|', &TwoDigits}, {'\x0c', &ByteAlone}, {'~', &Endless}, {'\x19', &TwoBytesAfter, true}};

struct TokenCase {
  std::string Name;
  bool EscapeSequences;
  std::string Bytes;
  std::string Events;
};

TEST(CodeTokenizer, TellsTextSequencesAndCodesWhateverTheChunks) {
  const std::vector<TokenCase> cases = {
      {"PlainText", true, "ab\r\ncd", "[ab\r\ncd]"},
      {"Sequence", true, "a\x1b[1;31mb", "[a]<1;31m>[b]"},
      {"EmptyNumbersAreZero", true, "\x1b[;5H\x1b[m", "<0;5H><m>"},
      {"PrivateMarkOpensTheNumbers", true, "\x1b[?33h\x1b[?33l", "<?33h><?33l>"},
      {"PrivateMarkLaterIsUnusual", true, "\x1b[1?m", "<1!m>"},
      {"ColonsSayWhichNumbersArePartsOfOne", true, "\x1b[38:5:1;1m\x1b[38;2;0;0;255m",
       "<38:5:1;1m><38;2;0;0;255m>"},
      {"IntermediateByteIsUnusual", true, "\x1b[1 q", "<1!q>"},
      {"NumbersStopAtTheirLargest", true, "\x1b[123456C", "<9999C>"},
      {"ControlCodeCutsASequenceAndIsText", true, "\x1b[3\rX", "[\rX]"},
      {"EscapeAndACharacterIsDropped", true,
       "a\x1b"
       "7b",
       "[ab]"},
      {"EscapeBeforeAControlCode", true, "a\x1b\rb", "[a\rb]"},
      {"EscapeIsTextWithoutSequences", false, "a\x1b[1mb", "[a\x1b[1mb]"},
      {"EndOfTextEndsAll", true, "ab\x1a\x1b[1mcd", "[ab]"},
      {"OwnCode", false, "a|07b", "[a]{|07}[b]"},
      {"OwnCodeOfOneByte", false,
       "a\x0c"
       "b",
       "[a]{\x0c}[b]"},
      {"NotACodeIsTextAndTheRestIsReadAgain", false, "|1|07", "[|1]{|07}"},
      {"CodeCutOffByTheEndIsText", false, "ab|0", "[ab|0]"},
      {"CodeCutOffByEndOfTextIsText", false,
       "|0\x1a"
       "7",
       "[|0]"},
      {"EndlessCodeIsTextAtItsLongest", false, "~" + std::string(40, 'x'),
       "[~" + std::string(40, 'x') + "]"},
      {"CodesAmongSequences", true, "\x1b[1m|07\x1b[0m", "<1m>{|07}<0m>"},
      {"EscapeEndsACodeAndStartsASequence", true, "|0\x1b[1m", "[|0]<1m>"},
      {"SequenceCutOffByTheEndIsDropped", true, "ab\x1b[12;4", "[ab]"},
      {"BinaryCodeHoldsEndOfText", false,
       "a\x19\x1a\x1a"
       "b\x1a"
       "c",
       "[a]{\x19\x1a\x1a}[b]"},
      {"BinaryCodeHoldsEscape", true, "\x19\x1b[b\x1b[m", "{\x19\x1b[}[b]<m>"},
      {"BinaryCodeCutOffByTheEndIsDropped", false, "ab\x19x", "[ab]"},
  };
  const TextCodes withSequences{.EscapeSequences = true, .Own = Codes};
  const TextCodes withoutSequences{.EscapeSequences = false, .Own = Codes};
  for (const TokenCase& test : cases) {
    SCOPED_TRACE(test.Name);
    for (std::size_t chunk = 1; chunk <= test.Bytes.size() + 1; ++chunk) {
      SCOPED_TRACE("in chunks of " + std::to_string(chunk));
      CodeTokenizer tokenizer(test.EscapeSequences ? withSequences : withoutSequences);
      Recorder recorder;
      for (std::size_t at = 0; at < test.Bytes.size(); at += chunk)
        tokenizer.Read(std::string_view(test.Bytes).substr(at, chunk), recorder);
      tokenizer.Finish(recorder);
      EXPECT_EQ(recorder.Events, test.Events);
    }
  }
}

}  // namespace
