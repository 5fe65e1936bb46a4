// The unit of a file's screens: the screens of a text screen or of a colour
// screen's canvas, with the fields found in them, written as the Pascal
// unit BaseName (see converter/pascal/unit_layout.h).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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
// constants (counted from 0) with its fields drawn blank, and the rest.
// ownColours tells, for each screen, whether its cells have colours of
// their own, which take a second constant and drawdirectcolourscreenat;
// the constants' heading speaks of them when any screen's have.
void AppendUnitInterface(std::string_view BaseName, std::size_t screens, const ScreenFields& fields,
                         OutputBuffer& output);
void AppendUnitScreen(const DrawnScreen& screen, std::size_t index,
                      const std::vector<bool>& ownColours, OutputBuffer& output);
void AppendUnitEnd(std::string_view BaseName, const std::vector<bool>& ownColours,
                   const UnitColours& colours, OutputBuffer& output);

// The whole unit of screens screens, screenAt(index) giving each, into the
// writer's filling buffer, handed on whenever it holds handAt bytes or
// more. Writer is the output writer, or anything with its Filling() and
// Hand(). Returns the fields, for the warnings.
template <typename ScreenAt, typename Writer>
ScreenFields WriteScreenUnit(std::string_view BaseName, std::size_t screens,
                             const ScreenAt& screenAt, const UnitColours& colours,
                             std::size_t handAt, Writer& writer) {
  ScreenFields fields;
  std::vector<bool> ownColours(screens);
  for (std::size_t index = 0; index < screens; ++index) {
    const DrawnScreen screen = screenAt(index);
    fields.Scan(screen, index + 1);
    ownColours[index] = HasOwnColours(screen);
  }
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
    AppendUnitScreen(screen, index, ownColours, writer.Filling());
    if (writer.Filling().size() >= handAt) writer.Hand();
  }
  AppendUnitEnd(BaseName, ownColours, colours, writer.Filling());
  return fields;
}
