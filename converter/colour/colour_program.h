// A colour screen's canvas becomes the Pascal program that draws it, cut
// into screens of 25 rows: each screen a constant of its rows' characters
// and colours, a colour for each run of cells in one attribute, a second
// of its cells' 24-bit colours when it has any of their own, and the main
// block that shows them one after another. The screen is cleared to
// light grey on black first, so the blanks on black are left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "converter/base/output_buffer.h"
#include "converter/colour/canvas.h"
#include "pc/screen_size.h"

// One row's characters and colours, and its cells' own foregrounds and
// backgrounds: up to its last cell that is drawn, each run of cells that
// one fastwrite draws in one look, the cells between runs not drawn (their
// colour ".."). A blank on black, which the screen cleared to light grey
// on black shows already, is drawn only inside a run of another look on
// black, where it looks the same. A cell's own colours are six hexadecimal
// digits each, RRGGBB, or "......" where the attribute's colour stands.
struct RowText {
  std::string Characters;
  std::string Colours;
  std::string Foregrounds;
  std::string Backgrounds;
};
void RowCells(const Canvas& canvas, std::size_t row, bool iceColors, RowText& text);
// A row's next cell: drawn in its attribute and its own colours, or not.
void AppendDrawnCell(std::uint8_t character, std::uint8_t attribute, const CellColours& colours,
                     RowText& text);
void AppendUndrawnCell(std::uint8_t character, RowText& text);

// A screen's rows as its constants, after AppendColourScreenStart: the
// first, and with ownColours the second, of the cells' own colours, which
// tpcrt's drawdirectcolourscreen and drawdirectcolourscreenat draw.
void AppendColourScreenRows(std::size_t screen, std::span<const RowText, ScreenRows> rows,
                            bool ownColours, OutputBuffer& output);

// The screens the canvas's rows fill, the last one perhaps in part.
std::size_t ScreensOf(const Canvas& canvas);

// The program in its three parts, in this order: the header up to the
// constants, the constant of each screen (counted from 0), and the main
// block with the trailer, which sets how the canvas's attributes show.
void StartColourProgram(std::string_view BaseName, OutputBuffer& output);
void AppendColourScreen(const Canvas& canvas, std::size_t screen, OutputBuffer& output);
void FinishColourProgram(const Canvas& canvas, OutputBuffer& output);

// The most one screen's constants add to the output: 25 rows of 80 #nnn
// characters and their colours, 25 rows of their own colours, twelve
// digits a cell, the lines that open them and the constants' heading.
inline constexpr std::size_t LongestColourScreenOutput =
    25 * (80 * 4 + 2 * 80 + 64) + 25 * (80 * 12 + 64) + 1024;

// The whole program for a canvas, into the writer's filling buffer, handed
// on whenever it holds handAt bytes or more. Writer is the output writer,
// or anything with its Filling() and Hand().
template <typename Writer>
void WriteColourProgram(const Canvas& canvas, std::string_view BaseName, std::size_t handAt,
                        Writer& writer) {
  StartColourProgram(BaseName, writer.Filling());
  const std::size_t screens = ScreensOf(canvas);
  for (std::size_t screen = 0; screen < screens; ++screen) {
    AppendColourScreen(canvas, screen, writer.Filling());
    if (writer.Filling().size() >= handAt) writer.Hand();
  }
  FinishColourProgram(canvas, writer.Filling());
}
