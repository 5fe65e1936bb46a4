#include "converter/unit/screen_unit.h"

#include <algorithm>
#include <array>
#include <string>

#include "converter/colour/colour_program.h"
#include "converter/pascal/screen_layout.h"
#include "converter/pascal/unit_layout.h"

namespace {

// Pascal ignores case; the unit's own names are in lower case.
std::string LowerCase(std::string_view name) {
  std::string lower(name);
  for (char& character : lower) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return lower;
}

void AppendLine(std::string_view line, OutputBuffer& output) {
  output += line;
  output += LineEnd;
}

void AppendDrawProcedureHeading(std::string_view name, OutputBuffer& output) {
  output += DrawProcedureStart;
  output += name;
  AppendLine(DrawProcedureParameters, output);
}

}  // namespace

void AppendUnitInterface(std::string_view BaseName, std::size_t screens, const ScreenFields& fields,
                         OutputBuffer& output) {
  const std::string name = LowerCase(BaseName);
  output += UnitNameStart;
  output += BaseName;
  AppendLine(";", output);
  for (const std::string_view line : UnitComment) AppendLine(line, output);
  for (const std::string_view line : UnitInterfaceStart) AppendLine(line, output);
  output += ScreenCountStart;
  output += name;
  output += ScreenCountName;
  output += std::to_string(screens);
  AppendLine(";", output);
  output += LineEnd;
  AppendDrawProcedureHeading(name, output);
  if (!fields.Fields().empty()) {
    output += LineEnd;
    AppendLine(FieldsStart, output);
  }
  for (const ScreenField& field : fields.Fields()) {
    output += FieldStart;
    output += name;
    output += FieldNameJoin;
    output += field.Name;
    const unsigned values[] = {static_cast<unsigned>(field.Screen), field.Row, field.Column,
                               field.Width, field.Attribute};
    for (std::size_t part = 0; part < FieldPlaceParts.size(); ++part) {
      output += FieldPlaceParts[part];
      output += std::to_string(values[part]);
    }
    AppendLine(FieldPlaceEnd, output);
  }
  output += LineEnd;
  AppendLine(UnitImplementation, output);
  output += LineEnd;
}

// The rows as a colour screen's constants have them: each up to its last
// drawn cell, a cell not drawn with the colour "..".
void AppendUnitScreen(const DrawnScreen& screen, std::size_t index,
                      const std::vector<bool>& ownColours, OutputBuffer& output) {
  // The constants' heading comes before the first screen.
  const bool headingOwnColours =
      index == 0 && std::find(ownColours.begin(), ownColours.end(), true) != ownColours.end();
  AppendColourScreenStart(index + 1, headingOwnColours, output);
  std::array<RowText, ScreenRows> rows;
  for (std::size_t row = 0; row < screen.size(); ++row) {
    std::size_t end = screen[row].size();
    while (end > 0 && !screen[row][end - 1].Drawn) --end;
    for (std::size_t column = 0; column < end; ++column) {
      const DrawnCell& cell = screen[row][column];
      if (cell.Drawn) {
        AppendDrawnCell(cell.Character, cell.Attribute, cell.Colours, rows[row]);
      } else {
        AppendUndrawnCell(cell.Character, rows[row]);
      }
    }
  }
  AppendColourScreenRows(index + 1, rows, ownColours[index], output);
}

void AppendUnitEnd(std::string_view BaseName, const std::vector<bool>& ownColours,
                   const UnitColours& colours, OutputBuffer& output) {
  const std::size_t screens = ownColours.size();
  const std::string name = LowerCase(BaseName);
  AppendDrawProcedureHeading(name, output);
  AppendLine(DrawProcedureBegin, output);
  AppendColourSettings(colours.IceColors, colours.OwnPalette, output);
  if (screens > 0) AppendLine(ScreenCaseStart, output);
  for (std::size_t screen = 1; screen <= screens; ++screen) {
    output += ScreenCaseArmStart;
    output += std::to_string(screen);
    output += ownColours[screen - 1] ? ScreenCaseArmDirectCall : ScreenCaseArmCall;
    output += std::to_string(screen);
    if (ownColours[screen - 1]) {
      output += ScreenCaseArmColours;
      output += std::to_string(screen);
    }
    AppendLine(ScreenCaseArmEnd, output);
  }
  if (screens > 0) AppendLine(ScreenCaseEnd, output);
  AppendLine(DrawProcedureEnd, output);
  output += LineEnd;
  AppendLine(UnitEnd, output);
}
