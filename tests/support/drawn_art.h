// Colour art as a reader's tests see it: the bytes drawn by a format's
// reader in chunks of a size, and the canvas a test expects, written out as
// text from a row and a column on in one attribute.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "converter/colour/canvas.h"
#include "converter/colour/colour_formats.h"
#include "converter/colour/colour_reader.h"

// Cells of one attribute, from a row and a column on, both counted from 0.
struct CellsOfText {
  std::size_t Row;
  std::size_t Column;
  std::string Text;
  std::uint8_t Attribute;
};

inline Canvas CanvasOf(const std::vector<CellsOfText>& pieces) {
  Canvas canvas;
  for (const CellsOfText& piece : pieces) {
    for (std::size_t index = 0; index < piece.Text.size(); ++index) {
      canvas.Put(piece.Row, piece.Column + index,
                 Cell{static_cast<std::uint8_t>(piece.Text[index]), piece.Attribute});
    }
  }
  return canvas;
}

// The canvas's rows as character and attribute pairs, cell for cell up to
// the last cell that is not a blank in light grey.
inline std::vector<std::string> CellRows(const Canvas& canvas) {
  std::vector<std::string> rows;
  for (std::size_t row = 0; row < canvas.Height(); ++row) {
    std::string text;
    for (std::size_t column = 0; column < Canvas::Columns; ++column) {
      text += static_cast<char>(canvas.At(row, column).Character);
      text += static_cast<char>(canvas.At(row, column).Attribute);
    }
    while (text.size() >= 2 && text.ends_with(" \x07")) text.resize(text.size() - 2);
    rows.push_back(text);
  }
  return rows;
}

struct DrawnArt {
  Canvas Cells;
  ArtFindings Findings;
};

// The bytes as the conversion hands them to the reader: in chunks, until
// the reader says the art is over, then the end.
inline DrawnArt DrawInChunks(const ColourFormat& format, std::string_view bytes, std::size_t chunk,
                             const SauceLayout& layout = {}) {
  DrawnArt drawn;
  const std::unique_ptr<ColourReader> reader = format.MakeReader(drawn.Cells, layout);
  for (std::size_t at = 0; at < bytes.size() && !reader->Over(); at += chunk)
    reader->Read(bytes.substr(at, chunk));
  reader->Finish();
  reader->Report(drawn.Findings);
  return drawn;
}

// Each cell where the two differ, in its character, its attribute or its
// colours beyond the sixteen, and a difference of height; nothing when they
// are alike.
inline std::string CellDifferences(const Canvas& seen, const Canvas& expected) {
  std::string found;
  if (seen.Height() != expected.Height()) {
    found += "height " + std::to_string(seen.Height()) + ", expected " +
             std::to_string(expected.Height()) + "\n";
  }
  for (std::size_t row = 0; row < std::min(seen.Height(), expected.Height()); ++row) {
    for (std::size_t column = 0; column < Canvas::Columns; ++column) {
      const Cell cell = seen.At(row, column);
      const Cell want = expected.At(row, column);
      if (!(seen.ColoursAt(row, column) == expected.ColoursAt(row, column))) {
        found += std::to_string(row) + "," + std::to_string(column) + ": colours of its own\n";
      }
      if (cell == want) continue;
      found += std::to_string(row) + "," + std::to_string(column) + ": " +
               std::to_string(cell.Character) + " in " + std::to_string(cell.Attribute) +
               ", expected " + std::to_string(want.Character) + " in " +
               std::to_string(want.Attribute) + "\n";
    }
  }
  return found;
}

// The chunk sizes a table of cases is read in: every size up to 4 bytes,
// then every seventh, so that a code is cut at each of its bytes.
inline std::vector<std::size_t> ChunkSizes(std::size_t length) {
  std::vector<std::size_t> sizes;
  for (std::size_t chunk = 1; chunk <= std::max<std::size_t>(length, 1); chunk += chunk < 4 ? 1 : 7)
    sizes.push_back(chunk);
  return sizes;
}

// Bytes of a format, and what its reader must make of them.
struct ArtCase {
  std::string Name;
  std::string Bytes;
  std::vector<CellsOfText> Cells;  // every cell that is not a blank in light grey
  bool CodesLeftAsText = false;
  bool CodesSkipped = false;
  bool IceColors = false;
};

// Each case, read in chunks of every size that cuts a code, draws its cells
// and reports its findings.
inline void ExpectEachDrawnAsWritten(const ColourFormat& format,
                                     const std::vector<ArtCase>& cases) {
  for (const ArtCase& test : cases) {
    SCOPED_TRACE(test.Name);
    for (const std::size_t chunk : ChunkSizes(test.Bytes.size())) {
      SCOPED_TRACE("in chunks of " + std::to_string(chunk));
      const DrawnArt drawn = DrawInChunks(format, test.Bytes, chunk);
      EXPECT_EQ(CellDifferences(drawn.Cells, CanvasOf(test.Cells)), "");
      EXPECT_EQ(drawn.Findings.CodesLeftAsText, test.CodesLeftAsText);
      EXPECT_EQ(drawn.Findings.CodesSkipped, test.CodesSkipped);
      EXPECT_EQ(drawn.Cells.IceColors(), test.IceColors);
    }
  }
}
