#include "converter/colour/sauce_record.h"

namespace {

// Where the fields lie in the record.
constexpr std::size_t VersionAt = 5;
constexpr std::size_t DataTypeAt = 94;
constexpr std::size_t FileTypeAt = 95;
constexpr std::size_t FirstInformationAt = 96;
constexpr std::size_t CommentLinesAt = 104;
constexpr std::size_t FlagsAt = 105;
constexpr std::size_t CommentLineSize = 64;

constexpr std::uint8_t NonBlinkFlag = 0x01;

std::uint8_t Byte(std::string_view record, std::size_t at) {
  return static_cast<std::uint8_t>(record[at]);
}

}  // namespace

std::optional<SauceRecord> ReadSauceRecord(std::string_view tail) {
  if (tail.size() < SauceRecordSize) return std::nullopt;
  const std::string_view record = tail.substr(tail.size() - SauceRecordSize);
  if (!record.starts_with("SAUCE") || record.substr(VersionAt, 2) != "00") return std::nullopt;

  SauceRecord sauce;
  sauce.DataType = Byte(record, DataTypeAt);
  sauce.FileType = Byte(record, FileTypeAt);
  if (sauce.DataType == SauceCharacterData || sauce.DataType == SauceXbin) {
    sauce.Width = static_cast<std::uint16_t>(Byte(record, FirstInformationAt) |
                                             Byte(record, FirstInformationAt + 1) << 8);
  } else if (sauce.DataType == SauceBinaryText) {
    // the file type holds half the width
    sauce.Width = static_cast<std::uint16_t>(2 * sauce.FileType);
  }
  if (sauce.DataType == SauceCharacterData || sauce.DataType == SauceBinaryText) {
    sauce.IceColors = (Byte(record, FlagsAt) & NonBlinkFlag) != 0;
  }

  // The comment block counts only where it really is.
  const std::size_t commentBlock = 5 + CommentLineSize * Byte(record, CommentLinesAt);
  if (Byte(record, CommentLinesAt) > 0 && tail.size() >= SauceRecordSize + commentBlock &&
      tail.substr(tail.size() - SauceRecordSize - commentBlock, 5) == "COMNT") {
    sauce.TrailerSize = static_cast<std::uint32_t>(SauceRecordSize + commentBlock);
  }
  return sauce;
}
