#include "converter/pascal/screen_layout.h"

#include <string>

namespace {

void Put(char*& out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  out += text.size();
}

// The screen break with "  0" for its number, and where the number goes.
struct ScreenBreakText {
  std::array<char, ScreenBreakLength> Text{};
  std::size_t NumberAt = 0;
};

constexpr ScreenBreakText ScreenBreakBlock = [] {
  ScreenBreakText block;
  std::size_t at = 0;
  auto put = [&](std::string_view piece) {
    for (char character : piece) block.Text[at++] = character;
  };
  for (std::size_t line = 0; line < ScreenBreak.size(); ++line) {
    put(ScreenBreak[line]);
    if (line == ScreenNumberLine) {
      block.NumberAt = at;
      put("  0");
      put(ScreenNumberEnd);
    }
    put(LineEnd);
  }
  return block;
}();

// A number in decimal, blanks before it up to width characters.
void AppendRightAligned(unsigned value, std::size_t width, OutputBuffer& output) {
  std::array<char, 3> digits{};
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (std::size_t blank = count; blank < width; ++blank) output += ' ';
  while (count > 0) output += digits[--count];
}

}  // namespace

char* PutScreenBreak(std::uint8_t screenNumber, char* out) {
  std::memcpy(out, ScreenBreakBlock.Text.data(), ScreenBreakLength);
  char* const number = out + ScreenBreakBlock.NumberAt;
  if (screenNumber >= 100) number[0] = static_cast<char>('0' + screenNumber / 100);
  if (screenNumber >= 10) number[1] = static_cast<char>('0' + screenNumber / 10 % 10);
  number[2] = static_cast<char>('0' + screenNumber % 10);
  return out + ScreenBreakLength;
}

CallLineEnd::CallLineEnd(std::string_view AttributeText) : attributeText_(AttributeText) {
  size_ = ColumnAt + 2 + CallAfterColumn.size() + AttributeText.size() + CallEnd.size() +
          LineEnd.size();
  if (size_ <= Block) {
    PutPiecesAt(block_.data(), 0, 0);
  }
}

char* CallLineEnd::PutPiecesAt(char* out, std::uint8_t row, std::uint8_t column) const {
  Put(out, CallAfterLiteral);
  Put(out, std::string_view(&TwoCharacterNumbers[2 * row], 2));
  Put(out, CallAfterRow);
  Put(out, std::string_view(&TwoCharacterNumbers[2 * column], 2));
  Put(out, CallAfterColumn);
  Put(out, attributeText_);
  Put(out, CallEnd);
  Put(out, LineEnd);
  return out;
}

namespace {

// The header's lines before the one numbered end.
void AppendHeaderUpTo(std::size_t end, std::string_view BaseName, OutputBuffer& output) {
  for (std::size_t line = 0; line < end; ++line) {
    output += Header[line];
    if (line == ProgramNameLine) {
      output += BaseName;
      output += ';';
    }
    output += LineEnd;
  }
}

}  // namespace

void AppendHeader(std::string_view BaseName, OutputBuffer& output) {
  AppendHeaderUpTo(Header.size(), BaseName, output);
}

void AppendDeclarations(std::string_view BaseName, OutputBuffer& output) {
  AppendHeaderUpTo(HeaderMainBlockLine, BaseName, output);
}

namespace {

// A line of its start and a number, and its end.
void AppendNumberedLine(std::string_view start, std::size_t number, std::string_view end,
                        OutputBuffer& output) {
  output += start;
  output += std::to_string(number);
  output += end;
  output += LineEnd;
}

}  // namespace

void AppendScreenProcedureEnd(OutputBuffer& output) {
  output += ScreenProcedureEnd;
  output += LineEnd;
  output += LineEnd;
}

void AppendScreenGroupStart(std::size_t group, OutputBuffer& output) {
  AppendNumberedLine(ScreenGroupStart, group, ";", output);
  output += ScreenProcedureBegin;
  output += LineEnd;
}

void AppendScreenGroupsMainBlock(std::size_t groups, OutputBuffer& output) {
  for (std::size_t line = HeaderMainBlockLine; line < Header.size(); ++line) {
    output += Header[line];
    output += LineEnd;
  }
  for (std::size_t group = 1; group <= groups; ++group) {
    AppendNumberedLine(ScreenGroupCall, group, ";", output);
  }
}

void AppendColourScreenStart(std::size_t screen, bool ownColours, OutputBuffer& output) {
  // A program of no screen has no constants, and no heading for them.
  if (screen == 1) {
    for (std::size_t line = 0; line < ColourDeclarations.size(); ++line) {
      if (ownColours && line + 1 == ColourDeclarations.size()) {
        for (std::string_view ownLine : DirectColourDeclarations) {
          output += ownLine;
          output += LineEnd;
        }
      }
      output += ColourDeclarations[line];
      output += LineEnd;
    }
  }
  AppendNumberedLine(ColourScreenStart, screen, ColourScreenType, output);
}

void AppendDirectColourScreenStart(std::size_t screen, OutputBuffer& output) {
  AppendNumberedLine(DirectColourScreenStart, screen, DirectColourScreenType, output);
}

void AppendColourSettings(bool iceColors, const std::optional<Palette>& palette,
                          OutputBuffer& output) {
  for (std::size_t colour = 0; palette && colour < palette->size(); ++colour) {
    const Rgb rgb = (*palette)[colour];
    output += PaletteLineStart;
    for (const std::uint8_t number : {static_cast<std::uint8_t>(colour), rgb.Red, rgb.Green}) {
      AppendRightAligned(number, 1, output);
      output += ", ";
    }
    AppendRightAligned(rgb.Blue, 1, output);
    output += PaletteLineEnd;
    output += LineEnd;
  }
  if (iceColors) {
    output += IceColorsLine;
    output += LineEnd;
  }
}

void AppendColourMainBlockStart(bool iceColors, const std::optional<Palette>& palette,
                                OutputBuffer& output) {
  for (std::size_t line = HeaderMainBlockLine; line < Header.size(); ++line) {
    if (line == HeaderClearLine) {
      AppendColourSettings(iceColors, palette, output);
      output += ColourClear;
    } else {
      output += Header[line];
    }
    output += LineEnd;
  }
}

void AppendColourScreenCall(std::size_t screen, bool ownColours, OutputBuffer& output) {
  if (!ownColours) {
    AppendNumberedLine(ColourScreenCall, screen, ColourScreenCallEnd, output);
    return;
  }
  output += DirectColourScreenCall;
  output += std::to_string(screen);
  AppendNumberedLine(DirectColourScreenCallColours, screen, ColourScreenCallEnd, output);
}

void AppendColourScreenBreak(std::uint8_t screenNumber, OutputBuffer& output) {
  for (std::size_t line = 0; line < ScreenBreak.size(); ++line) {
    output += line == ScreenBreakClearLine ? ColourClear : ScreenBreak[line];
    if (line == ScreenNumberLine) {
      AppendRightAligned(screenNumber, 3, output);
      output += ScreenNumberEnd;
    }
    output += LineEnd;
  }
}

void AppendTrailer(OutputBuffer& output) {
  for (std::string_view line : Trailer) {
    output += line;
    output += LineEnd;
  }
}
