// The colour screen readers and the program they give: any bytes, read by
// each format's reader and in chunks of any size, draw the same
// canvas within its bounds, and the program is the colour program's
// grammar, its screens' rows drawing back exactly the canvas's cells that
// are not blanks on black, in their colours of their own.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converter/colour/canvas.h"
#include "converter/colour/colour_formats.h"
#include "converter/colour/colour_reader.h"
#include "fuzz/properties/properties.h"
#include "tests/support/colour_program_text.h"

namespace {

constexpr std::string_view LineEnd = "\r\n";

std::vector<std::string_view> Lines(std::string_view program, std::string& failure) {
  std::vector<std::string_view> lines;
  while (!program.empty()) {
    const std::size_t end = program.find(LineEnd);
    if (end == std::string_view::npos) {
      failure = "the program does not end with a line end";
      return lines;
    }
    lines.push_back(program.substr(0, end));
    program.remove_prefix(end + LineEnd.size());
  }
  return lines;
}

// A decimal number of at most three digits and no leading zero, blanks
// before it allowed.
std::optional<unsigned> Number(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty() || text.size() > 3 || (text[0] == '0' && text.size() > 1)) return std::nullopt;
  unsigned value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(digit - '0');
  }
  return value;
}

// A Pascal string expression as fpc -Mtp reads it: pieces in quotes, with
// quotes doubled and no control code inside, and #n pieces; the bytes it
// stands for, or nothing when it is not one.
std::optional<std::string> StringExpression(std::string_view text) {
  std::string bytes;
  while (!text.empty()) {
    if (text.front() == '#') {
      std::size_t digits = 1;
      while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
      const std::optional<unsigned> code = Number(text.substr(1, digits - 1));
      if (!code || *code > 255) return std::nullopt;
      bytes += static_cast<char>(*code);
      text.remove_prefix(digits);
      continue;
    }
    if (text.front() != '\'') return std::nullopt;
    text.remove_prefix(1);
    bool closed = false;
    while (!text.empty()) {
      const auto byte = static_cast<std::uint8_t>(text.front());
      if (byte < 0x20 || byte == 0x7f) return std::nullopt;
      text.remove_prefix(1);
      if (byte != '\'') {
        bytes += static_cast<char>(byte);
      } else if (!text.empty() && text.front() == '\'') {
        bytes += '\'';
        text.remove_prefix(1);
      } else {
        closed = true;
        break;
      }
    }
    if (!closed) return std::nullopt;
  }
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

// A cell as the program draws it: its attribute and its own colours.
struct DrawnCell {
  Cell Look;
  CellColours Colours;
};

bool BlankOnBlack(const DrawnCell& cell, bool iceColors) {
  const bool blank =
      cell.Look.Character == ' ' || cell.Look.Character == 0 || cell.Look.Character == 0xff;
  return blank && (cell.Look.Attribute & (iceColors ? 0xf0 : 0x70)) == 0 &&
         !cell.Colours.Background;
}

// The value of one hexadecimal digit, or nothing.
std::optional<unsigned> HexDigit(char digit) {
  if (digit >= '0' && digit <= '9') return static_cast<unsigned>(digit - '0');
  if (digit >= 'A' && digit <= 'F') return static_cast<unsigned>(digit - 'A' + 10);
  return std::nullopt;
}

// A row of a screen's constant, "    (text: " text "; colours: '" colours
// "')" and its end, drawn on the cells of canvasRow as tpcrt draws it:
// each cell whose colour is two hexadecimal digits in that attribute, and
// none whose colour is "..".
std::string DrawRow(std::string_view line, std::string_view end, std::size_t canvasRow,
                    std::size_t height, std::vector<DrawnCell>& drawn) {
  constexpr std::string_view Start = "    (text: ";
  constexpr std::string_view Between = "; colours: '";
  if (!line.starts_with(Start) || !line.ends_with(end))
    return "not a row of a screen: " + std::string(line);
  const std::string_view rest = line.substr(Start.size(), line.size() - Start.size() - end.size());
  const std::size_t between = rest.rfind(Between);
  if (between == std::string_view::npos) return "a row without colours: " + std::string(line);
  const std::string_view expression = rest.substr(0, between);
  const std::string_view colours = rest.substr(between + Between.size());
  const std::optional<std::string> text =
      expression == "''" ? std::optional<std::string>("") : StringExpression(expression);
  if (!text) return "not a Pascal string: " + std::string(line);
  if (text->size() > Canvas::Columns) return "a row past column 80";
  if (colours.size() != 2 * text->size()) return "not a colour a character: " + std::string(line);
  if (!text->empty() && canvasRow >= height) return "a row below the canvas";
  for (std::size_t column = 0; column < text->size(); ++column) {
    const std::string_view colour = colours.substr(2 * column, 2);
    if (colour == "..") continue;
    const std::optional<unsigned> high = HexDigit(colour[0]);
    const std::optional<unsigned> low = HexDigit(colour[1]);
    if (!high || !low) return "not a colour: " + std::string(line);
    drawn[canvasRow * Canvas::Columns + column].Look = Cell{
        static_cast<std::uint8_t>((*text)[column]), static_cast<std::uint8_t>(16 * *high + *low)};
  }
  return "";
}

// One kind of a row's own colours, "'" part "', '" part "'": for each cell
// six hexadecimal digits or "......", each part at most 40 cells and
// ending in a colour; the colours, cell by cell, into colours.
std::string ReadColourParts(std::string_view parts,
                            std::array<std::optional<Rgb>, Canvas::Columns>& colours) {
  colours.fill(std::nullopt);
  constexpr std::string_view Between = "', '";
  const std::size_t between = parts.find(Between);
  if (!parts.starts_with("'") || !parts.ends_with("'") || between == std::string_view::npos)
    return "not two parts of colours: " + std::string(parts);
  const std::array<std::string_view, 2> part = {
      parts.substr(1, between - 1),
      parts.substr(between + Between.size(), parts.size() - between - Between.size() - 1)};
  for (std::size_t index = 0; index < part.size(); ++index) {
    if (part[index].size() % 6 != 0 || part[index].size() > 240 || part[index].ends_with("......"))
      return "not a part of colours: " + std::string(part[index]);
    for (std::size_t cell = 0; cell < part[index].size() / 6; ++cell) {
      const std::string_view digits = part[index].substr(6 * cell, 6);
      if (digits == "......") continue;
      std::array<std::uint8_t, 3> primaries{};
      for (std::size_t primary = 0; primary < 3; ++primary) {
        const std::optional<unsigned> high = HexDigit(digits[2 * primary]);
        const std::optional<unsigned> low = HexDigit(digits[2 * primary + 1]);
        if (!high || !low) return "not a colour: " + std::string(digits);
        primaries[primary] = static_cast<std::uint8_t>(16 * *high + *low);
      }
      colours[40 * index + cell] = Rgb{primaries[0], primaries[1], primaries[2]};
    }
  }
  return "";
}

// A row of a screen's own colours, "    (foregrounds: (" parts "); backgrounds:
// (" parts "))" and its end, given to the cells of canvasRow.
std::string ColourRow(std::string_view line, std::string_view end, std::size_t canvasRow,
                      std::vector<DrawnCell>& drawn) {
  constexpr std::string_view Start = "    (foregrounds: (";
  constexpr std::string_view Between = "); backgrounds: (";
  if (!line.starts_with(Start) || !line.ends_with(end))
    return "not a row of own colours: " + std::string(line);
  const std::string_view rest = line.substr(Start.size(), line.size() - Start.size() - end.size());
  const std::size_t between = rest.find(Between);
  if (between == std::string_view::npos) return "a row without backgrounds: " + std::string(line);
  std::array<std::optional<Rgb>, Canvas::Columns> foregrounds;
  std::array<std::optional<Rgb>, Canvas::Columns> backgrounds;
  std::string failure = ReadColourParts(rest.substr(0, between), foregrounds);
  if (failure.empty())
    failure = ReadColourParts(rest.substr(between + Between.size()), backgrounds);
  if (!failure.empty()) return failure;
  for (std::size_t column = 0; column < Canvas::Columns; ++column) {
    if (canvasRow * Canvas::Columns + column >= drawn.size()) {
      if (foregrounds[column] || backgrounds[column]) return "own colours below the canvas";
      continue;
    }
    drawn[canvasRow * Canvas::Columns + column].Colours = {foregrounds[column],
                                                           backgrounds[column]};
  }
  return "";
}

// Draws the program's screens on a canvas of its own, checking the grammar
// on the way: the header up to its uses clause, a constant of 25 rows for
// each screen, the main block that draws them in turn, the trailer.
std::string CheckProgram(std::string_view program, const Canvas& canvas) {
  const bool iceColors = canvas.IceColors();
  std::string failure;
  const std::vector<std::string_view> lines = Lines(program, failure);
  if (!failure.empty()) return failure;
  const std::vector<std::string_view> declarations = {"",     "program ART;", "",
                                                      "uses", "  tpcrt;",     ""};
  std::vector<std::string_view> constants = {
      "(* Each screen: 25 rows, each row its characters and a colour for each of",
      "   them, the attribute in two hexadecimal digits, or .. where nothing is", "   drawn. *)"};
  if (canvas.HasOwnColours()) {
    constants.insert(constants.end(),
                     {"(* A screen in colours beyond the sixteen has its cells' own too: each",
                      "   row its foregrounds and its backgrounds, RRGGBB a cell, 40 cells a",
                      "   part, or ...... where the attribute's colour stands. *)"});
  }
  constants.push_back("const");
  std::vector<std::string> mainStart = {"BEGIN", "  hiddencursor;"};
  for (std::size_t colour = 0; canvas.OwnPalette() && colour < 16; ++colour) {
    const Rgb rgb = (*canvas.OwnPalette())[colour];
    mainStart.push_back("  setpalette(" + std::to_string(colour) + ", " + std::to_string(rgb.Red) +
                        ", " + std::to_string(rgb.Green) + ", " + std::to_string(rgb.Blue) + ");");
  }
  if (iceColors) mainStart.push_back("  brightbackground;");
  mainStart.push_back("  blankscreen(7);");
  const std::vector<std::string_view> trailer = {"  normvideo;", "  readln;", "  normalcursor;",
                                                 "  clrscr", "END."};
  std::size_t index = 0;
  auto expect = [&](std::string_view line) {
    if (index < lines.size() && lines[index] == line) {
      ++index;
      return true;
    }
    if (failure.empty()) {
      failure = "line " + std::to_string(index + 1) + " is not \"" + std::string(line) + "\"";
    }
    return false;
  };
  for (const std::string_view line : declarations)
    if (!expect(line)) return failure;

  const std::size_t screens = (canvas.Height() + 24) / 25;
  if (screens > 0) {
    for (const std::string_view line : constants)
      if (!expect(line)) return failure;
  }
  std::vector<DrawnCell> drawn(canvas.Height() * Canvas::Columns);
  std::vector<bool> ownColours(screens);
  for (std::size_t screen = 0; screen < screens; ++screen) {
    if (!expect("  screencells" + std::to_string(screen + 1) + ": colourscreen = (")) {
      return failure;
    }
    for (std::size_t row = 0; row < 25; ++row) {
      if (index == lines.size()) return "the program ends inside a screen";
      failure = DrawRow(lines[index++], row + 1 < 25 ? "')," : "'));", 25 * screen + row,
                        canvas.Height(), drawn);
      if (!failure.empty()) return failure;
    }
    if (!expect("")) return failure;
    const std::string coloursStart =
        "  screencolours" + std::to_string(screen + 1) + ": directcolourscreen = (";
    if (index == lines.size() || lines[index] != coloursStart) continue;
    ownColours[screen] = true;
    ++index;
    for (std::size_t row = 0; row < 25; ++row) {
      if (index == lines.size()) return "the program ends inside a screen's colours";
      failure = ColourRow(lines[index++], row + 1 < 25 ? "))," : ")));", 25 * screen + row, drawn);
      if (!failure.empty()) return failure;
    }
    if (!expect("")) return failure;
  }
  for (const std::string& line : mainStart)
    if (!expect(line)) return failure;
  for (std::size_t screen = 0; screen < screens; ++screen) {
    if (screen > 0) {
      const std::string number = std::to_string((screen + 1) % 256);
      const std::string comment =
          "  (* Screen " + std::string(3 - number.size(), ' ') + number + " *)";
      if (!expect("  readln;") || !expect("  blankscreen(7);") || !expect("") || !expect(comment) ||
          !expect("")) {
        return failure;
      }
    }
    const std::string number = std::to_string(screen + 1);
    if (!expect(ownColours[screen] ? "  drawdirectcolourscreen(screencells" + number +
                                         ", screencolours" + number + ");"
                                   : "  drawcolourscreen(screencells" + number + ");"))
      return failure;
  }
  for (const std::string_view line : trailer)
    if (!expect(line)) return failure;
  if (index != lines.size()) return "lines after the trailer";

  for (std::size_t row = 0; row < canvas.Height(); ++row) {
    for (std::size_t column = 0; column < Canvas::Columns; ++column) {
      const DrawnCell want{canvas.At(row, column), canvas.ColoursAt(row, column)};
      const DrawnCell seen = drawn[row * Canvas::Columns + column];
      if ((want.Look == seen.Look && want.Colours == seen.Colours) ||
          (BlankOnBlack(want, iceColors) && BlankOnBlack(seen, iceColors)))
        continue;
      return "cell " + std::to_string(row) + "," + std::to_string(column) + " is drawn as " +
             std::to_string(seen.Look.Character) + "/" + std::to_string(seen.Look.Attribute) +
             (seen.Colours.Any() ? " in colours of its own" : "") + ", not " +
             std::to_string(want.Look.Character) + "/" + std::to_string(want.Look.Attribute) +
             (want.Colours.Any() ? " in colours of its own" : "");
    }
  }
  return "";
}

bool SameCanvas(const Canvas& a, const Canvas& b) {
  if (a.Height() != b.Height() || a.DroppedRows() != b.DroppedRows() ||
      a.IceColors() != b.IceColors() || a.OwnPalette() != b.OwnPalette()) {
    return false;
  }
  for (std::size_t row = 0; row < a.Height(); ++row)
    for (std::size_t column = 0; column < Canvas::Columns; ++column)
      if (!(a.At(row, column) == b.At(row, column)) ||
          !(a.ColoursAt(row, column) == b.ColoursAt(row, column)))
        return false;
  return true;
}

}  // namespace

std::string CheckColourScreenProperty(std::string_view input) {
  // The first byte picks the art's colours and whether the next two give
  // its width, so that iCE colours and every width a SAUCE record can hold,
  // 0 to 65535, are fuzzed too.
  const auto byteAt = [&](std::size_t at) {
    return at < input.size() ? static_cast<std::uint8_t>(input[at]) : std::uint8_t{0};
  };
  const std::uint8_t choice = byteAt(0);
  const bool iceColors = (choice & 1) != 0;
  const std::uint16_t width =
      (choice & 2) != 0 ? static_cast<std::uint16_t>(byteAt(1) | byteAt(2) << 8) : 80;
  const std::size_t chunk = 1 + choice % 7;
  // The last byte says whether the reader is told the art's length, as of
  // a file, or not, as of a pipe: a format that keeps data after its cells
  // finds it either way. (The first byte of such a format is its own.)
  SauceLayout layout{width, iceColors};
  if (!input.empty() && (byteAt(input.size() - 1) & 1) != 0) layout.ArtSize = input.size();
  for (const ColourFormat& format : ColourFormats()) {
    const std::string kind = std::string(format.OptionWord) + ": ";
    Canvas whole;
    Canvas chunked;
    const std::unique_ptr<ColourReader> once = format.MakeReader(whole, layout);
    once->Read(input);
    once->Finish();
    const std::unique_ptr<ColourReader> reader = format.MakeReader(chunked, layout);
    for (std::size_t at = 0; at < input.size() && !reader->Over(); at += chunk) {
      reader->Read(input.substr(at, chunk));
    }
    reader->Finish();
    if (whole.Height() > Canvas::HeightLimit) return kind + "the canvas passed its height limit";
    if (!SameCanvas(whole, chunked)) return kind + "read in chunks, the canvas differs";
    const std::string failure = CheckProgram(ColourProgramText(whole), whole);
    if (!failure.empty()) return kind + failure;
  }
  return "";
}
