// The fields an artist marks in a screen for the program to fill in: a
// placeholder @NAME@ or @NAME:nn@ (NAME letters, digits and _, nn a width
// from 1 to 80) among the drawn cells of a row. The field's place is the
// placeholder's first cell, its width nn or else the placeholder's own
// length, its attribute that of its first cell; the placeholder's cells
// and the field's width of cells are drawn blank in that attribute. Every
// screen source is scanned here alike, as rows of cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "converter/unit/drawn_screen.h"

struct ScreenField {
  // The constant's name after the unit's, in lower case, with _2, _3 and
  // so on when it is met again: "user", "user_2".
  std::string Name;
  // The placeholder as far as it shows, for the warnings: "@USER:30@".
  std::string Placeholder;
  std::size_t Screen = 1;  // from 1
  // As if the screen were drawn at row 1, column 1.
  std::uint8_t Row = 1;
  std::uint8_t Column = 1;
  std::uint8_t Width = 1;
  std::uint8_t Attribute = 7;
  // The placeholder's first cell's own colours, which its blanks keep; the
  // program's writefield writes in the attribute alone.
  CellColours Colours = {};
  // The cells from Column on that are drawn blank: the placeholder's, and
  // the field's width of them.
  std::uint8_t BlankCells = 1;
  // The screen's right edge cut the placeholder, or the width it asks for.
  bool CutByTheEdge = false;
  // The width the placeholder asks for, before any cut; its length when it
  // asks for none.
  std::uint8_t AskedWidth = 1;
};

// Each typed constant is a section of its own in the compiled unit, and
// Free Pascal's ELF writer gives up past some 65,000 sections (Internal
// error 2012101204), so a unit makes at most this many fields, beside its
// screens; the placeholders past them are drawn as the text they are.
inline constexpr std::size_t UnitFieldLimit = 60000;

class ScreenFields {
 public:
  // Finds the fields of screen number (from 1), row by row from the left,
  // and adds them to the unit's.
  void Scan(const DrawnScreen& screen, std::size_t number);

  // In the order they were found, screen by screen.
  const std::vector<ScreenField>& Fields() const { return fields_; }
  // Placeholders past UnitFieldLimit, left as text.
  std::uint64_t Unmade() const { return unmade_; }

 private:
  void Add(ScreenField field);
  std::string NameFor(const std::string& name);

  std::vector<ScreenField> fields_;
  std::uint64_t unmade_ = 0;
  std::unordered_set<std::string> taken_;
  // For each name, the suffix to try next when it is met again.
  std::unordered_map<std::string, std::size_t> nextSuffix_;
};

// Draws the screen's own fields blank.
void BlankFields(DrawnScreen& screen, std::span<const ScreenField> fields);
