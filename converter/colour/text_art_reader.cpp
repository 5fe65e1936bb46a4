#include "converter/colour/text_art_reader.h"

TextArtReader::TextArtReader(Canvas& canvas, const SauceLayout& layout, const TextCodes& codes)
    : canvas_(canvas), cursor_(canvas, layout.Width), sauceWidth_(layout.Width), tokenizer_(codes) {
  canvas.SetIceColors(layout.IceColors);
}

void TextArtReader::Report(ArtFindings& findings) const {
  if (sauceWidth_ > Canvas::Columns) findings.CutWidth = sauceWidth_;
}

void TextArtReader::Text(std::string_view text) {
  for (const char character : text) {
    const auto byte = static_cast<std::uint8_t>(character);
    if (!cursor_.Control(byte)) cursor_.Draw(byte);
  }
}

void TextArtReader::ClearScreen() {
  canvas_.Clear();
  cursor_.Row = 0;
  cursor_.Column = 0;
}
