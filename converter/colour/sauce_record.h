// The SAUCE record that art files carry after their end-of-text byte: 128
// bytes at the very end of the file, possibly after a block of comment
// lines. Only what changes the picture is read: the kind of file, its width
// and whether blink means a bright background. The fields mean different
// things for each kind (a RIP script's width is in pixels), so a reader
// takes them only from a record of its own kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct SauceRecord {
  // The record's data type: 1 for character art (ANSI and PCBoard among
  // it), 5 for a binary screen dump, 6 for an XBIN and so on.
  std::uint8_t DataType = 0;
  // What kind of file within the data type: for character art 0 plain
  // text, 1 ANSI, 2 ANSI animation, 3 a RIP script, 4 a PCBoard screen and
  // so on; for a binary dump, half its width.
  std::uint8_t FileType = 0;
  // Columns, as the record gives them for its data type; 0 when it gives
  // none.
  std::uint16_t Width = 0;
  // Blink is a bright background: the "iCE colours" of the art scene.
  bool IceColors = false;
  // The bytes at the file's end that are not the art: the record, the
  // comment block before it if the record names one.
  std::uint32_t TrailerSize = 128;
};

// The data types whose width and flags the record holds.
inline constexpr std::uint8_t SauceCharacterData = 1;
inline constexpr std::uint8_t SauceBinaryText = 5;
inline constexpr std::uint8_t SauceXbin = 6;

// The records of one kind of file: a data type, and the file types within
// it from first to last. Called with a record, it says whether the record
// is of that kind, so that its width and flags are the art's.
struct RecordKind {
  std::uint8_t DataType = 0;
  std::uint8_t FirstFileType = 0;
  std::uint8_t LastFileType = 255;
  // A kind of file that SAUCE names no kind for: no record is of it, and
  // its art takes nothing from a record of any kind.
  bool None = false;

  constexpr bool operator()(const SauceRecord& sauce) const {
    return !None && sauce.DataType == DataType && sauce.FileType >= FirstFileType &&
           sauce.FileType <= LastFileType;
  }
};
inline constexpr RecordKind NoRecordKind = {.None = true};

inline constexpr std::size_t SauceRecordSize = 128;
// Room enough for the record and the largest comment block it can name.
inline constexpr std::size_t LargestSauceTrailer = SauceRecordSize + 5 + 255 * 64;

// Reads the record at the end of tail, the last bytes of a file (at most
// LargestSauceTrailer of them); nothing when tail does not end in one.
std::optional<SauceRecord> ReadSauceRecord(std::string_view tail);
