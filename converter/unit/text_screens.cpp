#include "converter/unit/text_screens.h"

#include "converter/pascal/screen_layout.h"
#include "pc/control_codes.h"

TextScreens::TextScreens(std::uint8_t attribute) : attribute_(attribute), screens_(1) {}

void TextScreens::Read(std::string_view bytes) {
  for (const char byte : bytes) {
    if (over_) return;
    ReadByte(byte);
  }
}

void TextScreens::ReadByte(char byte) {
  if (lineFeedMayFollow_) {
    lineFeedMayFollow_ = false;
    if (byte == LineFeed) return;
  }
  betweenLines_ = byte == CarriageReturn;
  if (byte == EndOfText) {
    Finish();
    over_ = true;
    return;
  }
  if (byte == CarriageReturn) {
    EndLine();
    ++lineEnds_;
    lineFeedMayFollow_ = true;
    return;
  }
  if (byte == LineFeed && loneLineFeedLine_ == 0) loneLineFeedLine_ = lineEnds_ + 1;
  if (kept_ < line_.size()) line_[kept_++] = byte;
}

void TextScreens::Finish() {
  // A line without a line end is a line like any other; with nothing in
  // progress there is no line, or a blank one, which draws nothing.
  if (kept_ > 0) EndLine();
}

void TextScreens::EndLine() {
  ++row_;
  if (kept_ == 0) return;  // a blank line: counted, and never tested
  if (OpensScreen(row_)) {
    row_ = 1;
    if (screens_.size() < UnitScreenLimit) {
      screens_.emplace_back();
    } else {
      ++droppedScreens_;
    }
  }
  if (droppedScreens_ == 0) {
    DrawnRow& cells = screens_.back()[row_ - 1];
    std::size_t column = 0;
    while (column < kept_ && line_[column] == ' ') ++column;
    for (; column < kept_; ++column) {
      cells[column] = {static_cast<std::uint8_t>(line_[column]), attribute_, true};
    }
  }
  kept_ = 0;
}
