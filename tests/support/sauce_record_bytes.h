// SAUCE records for the tests' art: the 128 bytes that art files carry at
// their very end, with the fields velk reads set and the rest blank.
#pragma once

#include <cstdint>
#include <string>

struct SauceFields {
  std::uint8_t DataType = 1;  // 1 character art, 5 a binary screen dump, 6 an XBIN
  std::uint8_t FileType = 1;  // 1 ANSI, 4 PCBoard; for a dump, half its width
  std::uint16_t Width = 80;   // the columns of character art
  std::uint8_t Flags = 0;     // bit 0: blink is a bright background
  std::uint8_t CommentLines = 0;
  std::uint32_t FileSize = 0;  // of the art before the record
};

// The record alone, without the 1Ah that ends the art before it.
inline std::string SauceRecordBytes(const SauceFields& fields) {
  std::string record = "SAUCE00";
  record.resize(90, ' ');  // title, author, group and date
  for (int shift = 0; shift < 32; shift += 8) {
    record += static_cast<char>(fields.FileSize >> shift & 0xFF);
  }
  record += static_cast<char>(fields.DataType);
  record += static_cast<char>(fields.FileType);
  record += static_cast<char>(fields.Width & 0xFF);
  record += static_cast<char>(fields.Width >> 8);
  record.resize(104, '\0');  // the other numbers
  record += static_cast<char>(fields.CommentLines);
  record += static_cast<char>(fields.Flags);
  record.resize(128, '\0');  // no font
  return record;
}

// The record as it follows art: after the 1Ah that ends it.
inline std::string SauceAfterArt(const SauceFields& fields) {
  return "\x1a" + SauceRecordBytes(fields);
}
