// The unit of a file's screens: the screens of a text screen or of a colour
// screen's canvas, with the fields found in them, written as the Pascal
// unit BaseName (see converter/pascal/unit_layout.h).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "converter/base/output_buffer.h"
#include "converter/base/palette.h"
#include "converter/unit/drawn_screen.h"
#include "converter/unit/screen_fields.h"

// How the screens' attributes show: a colour screen's iCE colours and
// sixteen colours of its own; a text screen has neither.
struct UnitColours {
  bool IceColors = false;
  std::optional<Palette> OwnPalette;
};

// The unit in its parts, in this order: the interface, each screen's
// constant (counted from 0) with its fields drawn blank, and the rest.
void AppendUnitInterface(std::string_view BaseName, std::size_t screens, const ScreenFields& fields,
                         OutputBuffer& output);
void AppendUnitScreen(const DrawnScreen& screen, std::size_t index, OutputBuffer& output);
void AppendUnitEnd(std::string_view BaseName, std::size_t screens, const UnitColours& colours,
                   OutputBuffer& output);

// The whole unit of screens screens, screenAt(index) giving each, into the
// writer's filling buffer, handed on whenever it holds handAt bytes or
// more. Writer is the output writer, or anything with its Filling() and
// Hand(). Returns the fields, for the warnings.
template <typename ScreenAt, typename Writer>
ScreenFields WriteScreenUnit(std::string_view BaseName, std::size_t screens,
                             const ScreenAt& screenAt, const UnitColours& colours,
                             std::size_t handAt, Writer& writer) {
  ScreenFields fields;
  for (std::size_t index = 0; index < screens; ++index) fields.Scan(screenAt(index), index + 1);
  AppendUnitInterface(BaseName, screens, fields, writer.Filling());
  // The fields stand in the order of their screens.
  const std::span<const ScreenField> all = fields.Fields();
  std::size_t first = 0;
  for (std::size_t index = 0; index < screens; ++index) {
    std::size_t end = first;
    while (end < all.size() && all[end].Screen == index + 1) ++end;
    DrawnScreen screen = screenAt(index);
    BlankFields(screen, all.subspan(first, end - first));
    first = end;
    AppendUnitScreen(screen, index, writer.Filling());
    if (writer.Filling().size() >= handAt) writer.Hand();
  }
  AppendUnitEnd(BaseName, screens, colours, writer.Filling());
  return fields;
}
