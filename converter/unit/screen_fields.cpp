#include "converter/unit/screen_fields.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::uint8_t Mark = '@';
constexpr std::uint8_t WidthMark = ':';
constexpr std::size_t LongestWidth = ScreenColumns;

bool IsNameCharacter(std::uint8_t character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
         (character >= '0' && character <= '9') || character == '_';
}

bool IsDigit(std::uint8_t character) {
  return character >= '0' && character <= '9';
}

char LowerCase(std::uint8_t character) {
  return static_cast<char>(character >= 'A' && character <= 'Z' ? character - 'A' + 'a'
                                                                : character);
}

// What stands in a row from a column on, if it is a placeholder.
struct Placeholder {
  std::size_t Length = 0;  // its cells, as far as they show
  std::string Name;        // as it stands, in lower case
  std::size_t Width = 0;   // asked for, or 0 for none
  bool Cut = false;        // it runs into the row's last column unfinished
};

// A placeholder is all drawn cells: an @, a name, perhaps a colon and a
// width, and an @. One that runs into the row's last column before its end
// is cut there, and is one as far as it shows, once its name has begun.
std::optional<Placeholder> PlaceholderAt(const DrawnRow& row, std::size_t start) {
  const auto at = [&](std::size_t column) -> std::optional<std::uint8_t> {
    if (column >= row.size() || !row[column].Drawn) return std::nullopt;
    return row[column].Character;
  };
  if (at(start) != Mark) return std::nullopt;
  Placeholder found;
  std::size_t column = start + 1;
  while (at(column) && IsNameCharacter(*at(column))) found.Name += LowerCase(*at(column++));
  if (found.Name.empty()) return std::nullopt;
  const auto cutHere = [&]() -> std::optional<Placeholder> {
    found.Length = row.size() - start;
    found.Cut = true;
    found.Width = 0;
    return found;
  };
  if (column == row.size()) return cutHere();
  if (at(column) == WidthMark) {
    ++column;
    std::size_t digits = 0;
    while (at(column) && IsDigit(*at(column))) {
      found.Width = std::min(found.Width * 10 + (*at(column++) - '0'), LongestWidth + 1);
      ++digits;
    }
    if (column == row.size()) return cutHere();
    if (digits == 0 || found.Width == 0 || found.Width > LongestWidth) return std::nullopt;
  }
  if (at(column) != Mark) return std::nullopt;
  found.Length = column + 1 - start;
  return found;
}

std::string PlaceholderText(const DrawnRow& row, std::size_t start, std::size_t length) {
  std::string text;
  for (std::size_t column = start; column < start + length; ++column) {
    text += static_cast<char>(row[column].Character);
  }
  return text;
}

}  // namespace

void ScreenFields::Scan(const DrawnScreen& screen, std::size_t number) {
  for (std::size_t rowIndex = 0; rowIndex < screen.size(); ++rowIndex) {
    const DrawnRow& row = screen[rowIndex];
    std::size_t column = 0;
    while (column < row.size()) {
      const std::optional<Placeholder> placeholder = PlaceholderAt(row, column);
      if (!placeholder) {
        ++column;
        continue;
      }
      const std::size_t room = row.size() - column;
      const std::size_t asked = placeholder->Width != 0 ? placeholder->Width : placeholder->Length;
      ScreenField field;
      field.Name = placeholder->Name;
      field.Placeholder = PlaceholderText(row, column, placeholder->Length);
      field.Screen = number;
      field.Row = static_cast<std::uint8_t>(rowIndex + 1);
      field.Column = static_cast<std::uint8_t>(column + 1);
      field.AskedWidth = static_cast<std::uint8_t>(asked);
      field.Width = static_cast<std::uint8_t>(std::min(asked, room));
      field.BlankCells =
          static_cast<std::uint8_t>(std::min(std::max(asked, placeholder->Length), room));
      field.Attribute = row[column].Attribute;
      field.Colours = row[column].Colours;
      field.CutByTheEdge = placeholder->Cut || asked > room;
      Add(std::move(field));
      column += placeholder->Length;
    }
  }
}

void ScreenFields::Add(ScreenField field) {
  if (fields_.size() >= UnitFieldLimit) {
    ++unmade_;
    return;
  }
  field.Name = NameFor(field.Name);
  fields_.push_back(std::move(field));
}

// A name met again takes the first of _2, _3 and so on that no field has
// taken yet: a placeholder may be named "user_2" itself.
std::string ScreenFields::NameFor(const std::string& name) {
  std::string unique = name;
  if (taken_.contains(unique)) {
    std::size_t& suffix = nextSuffix_.try_emplace(name, 2).first->second;
    do {
      unique = name + "_" + std::to_string(suffix++);
    } while (taken_.contains(unique));
  }
  taken_.insert(unique);
  return unique;
}

void BlankFields(DrawnScreen& screen, std::span<const ScreenField> fields) {
  for (const ScreenField& field : fields) {
    DrawnRow& row = screen[field.Row - 1u];
    for (std::size_t cell = 0; cell < field.BlankCells; ++cell) {
      row[field.Column - 1u + cell] = {' ', field.Attribute, true, field.Colours};
    }
  }
}
