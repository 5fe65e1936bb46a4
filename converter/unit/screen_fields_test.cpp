// The placeholders a row of drawn cells holds, and the fields they make:
// where, how wide, how many cells go blank, and the names they take.
#include "converter/unit/screen_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A screen whose first row is text, from column 1 on, every cell drawn in
// attribute.
DrawnScreen ScreenOf(std::string_view text, std::uint8_t attribute = 31) {
  DrawnScreen screen{};
  for (std::size_t column = 0; column < text.size() && column < ScreenColumns; ++column)
    screen[0][column] = {static_cast<std::uint8_t>(text[column]), attribute, true};
  return screen;
}

struct FoundField {
  std::string Name;
  int Column;
  int Width;
  int BlankCells;
  bool Cut;
  friend bool operator==(const FoundField&, const FoundField&) = default;
};

std::vector<FoundField> FieldsIn(std::string_view text) {
  ScreenFields fields;
  fields.Scan(ScreenOf(text), 1);
  std::vector<FoundField> found;
  for (const ScreenField& field : fields.Fields())
    found.push_back({field.Name, field.Column, field.Width, field.BlankCells, field.CutByTheEdge});
  return found;
}

std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

TEST(ScreenFields, PlaceholdersMakeFieldsAndNothingElseDoes) {
  struct FieldCase {
    std::string Text;
    std::vector<FoundField> Fields;
  };
  const FieldCase cases[] = {
      {"@NAME@", {{"name", 1, 6, 6, false}}},
      {"Hi @User_1@!", {{"user_1", 4, 8, 8, false}}},
      // A width wider than the placeholder blanks the cells after it; a
      // narrower one still blanks the whole placeholder.
      {"@A:20@", {{"a", 1, 20, 20, false}}},
      {"x @TIME:3@ y", {{"time", 3, 3, 8, false}}},
      {"@A:080@", {{"a", 1, 80, 80, false}}},
      {"@@ @ A@ a@b @A:0@ @A:81@ @A:@ @A:1:2@ @A-B@ mail@host.com", {}},
      {"@1ST@", {{"1st", 1, 5, 5, false}}},
      // The second @ closes the first placeholder; the third opens no other.
      {"foo@bar@baz@", {{"bar", 4, 5, 5, false}}},
      {"@A@@B@", {{"a", 1, 3, 3, false}, {"b", 4, 3, 3, false}}},
      // The right edge cuts a placeholder, or the width it asks for.
      {Blanks(75) + "@NAME", {{"name", 76, 5, 5, true}}},
      {Blanks(75) + "@N:12", {{"n", 76, 5, 5, true}}},
      {Blanks(59) + "@A:30@", {{"a", 60, 21, 21, true}}},
      {Blanks(74) + "@ABCD@", {{"abcd", 75, 6, 6, false}}},
      {Blanks(79) + "@", {}},
  };
  for (const FieldCase& row : cases) {
    SCOPED_TRACE("\"" + row.Text + "\"");
    EXPECT_EQ(FieldsIn(row.Text), row.Fields);
  }
}

TEST(ScreenFields, AFieldIsWhereItsFirstCellIsInThatCellsAttribute) {
  DrawnScreen screen{};
  const std::string_view text = "@AT@";
  for (std::size_t column = 0; column < text.size(); ++column)
    screen[6][9 + column] = {static_cast<std::uint8_t>(text[column]),
                             static_cast<std::uint8_t>(0x1E + column), true};
  ScreenFields fields;
  fields.Scan(ScreenOf("@FIRST@"), 1);
  fields.Scan(screen, 2);
  ASSERT_EQ(fields.Fields().size(), 2u);
  const ScreenField& field = fields.Fields()[1];
  EXPECT_EQ(field.Screen, 2u);
  EXPECT_EQ(field.Row, 7);
  EXPECT_EQ(field.Column, 10);
  EXPECT_EQ(field.Attribute, 0x1E);
  EXPECT_EQ(field.Placeholder, "@AT@");
}

// A cell the screen does not draw is no part of a placeholder: a text
// screen's line ends before it.
TEST(ScreenFields, AnUndrawnCellBreaksAPlaceholder) {
  DrawnScreen screen = ScreenOf("@NA E@");
  screen[0][3] = {'M', 31, false};
  ScreenFields fields;
  fields.Scan(screen, 1);
  EXPECT_TRUE(fields.Fields().empty());
}

TEST(ScreenFields, ANameMetAgainTakesTheNextFreeSuffix) {
  ScreenFields fields;
  fields.Scan(ScreenOf("@X@ @x@ @X_2@ @X@ @Y@"), 1);
  fields.Scan(ScreenOf("@X@"), 2);
  std::vector<std::string> names;
  for (const ScreenField& field : fields.Fields()) names.push_back(field.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"x", "x_2", "x_2_2", "x_3", "y", "x_4"}));
}

TEST(ScreenFields, PlaceholdersPastTheMostFieldsAreCounted) {
  std::string row;
  while (row.size() + 3 <= ScreenColumns) row += "@A@";
  DrawnScreen screen{};
  for (DrawnRow& cells : screen)
    for (std::size_t column = 0; column < row.size(); ++column)
      cells[column] = {static_cast<std::uint8_t>(row[column]), 7, true};
  const std::size_t perScreen = ScreenRows * (row.size() / 3);
  ScreenFields fields;
  std::size_t scanned = 0;
  for (std::size_t number = 1; scanned <= UnitFieldLimit; ++number, scanned += perScreen)
    fields.Scan(screen, number);
  EXPECT_EQ(fields.Fields().size(), UnitFieldLimit);
  EXPECT_EQ(fields.Unmade(), scanned - UnitFieldLimit);
}

TEST(ScreenFields, BlankingDrawsThePlaceholderAndTheWidthInTheFieldsAttribute) {
  DrawnScreen screen = ScreenOf("a @B:4@c", 0x4F);
  screen[0][2].Attribute = 0x1E;
  ScreenFields fields;
  fields.Scan(screen, 1);
  BlankFields(screen, fields.Fields());
  // The five cells of the placeholder, which hold the width of four.
  for (std::size_t column = 2; column < 7; ++column)
    EXPECT_EQ(screen[0][column], (DrawnCell{' ', 0x1E, true})) << column;
  EXPECT_EQ(screen[0][0], (DrawnCell{'a', 0x4F, true}));
  EXPECT_EQ(screen[0][7], (DrawnCell{'c', 0x4F, true}));

  // A width past the line's end draws cells the line left undrawn.
  DrawnScreen wide = ScreenOf("@W:9@");
  ScreenFields wideFields;
  wideFields.Scan(wide, 1);
  BlankFields(wide, wideFields.Fields());
  EXPECT_EQ(wide[0][8], (DrawnCell{' ', 31, true}));
  EXPECT_FALSE(wide[0][9].Drawn);
}

}  // namespace
