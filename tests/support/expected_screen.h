// What a test expects on the whole virtual screen, cell by cell, and the
// check that names the first cell of each row that differs.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "tests/support/virtual_console.h"

class ExpectedScreen {
 public:
  // Every cell blank in this attribute, as clrscr leaves the screen.
  explicit ExpectedScreen(std::uint8_t attribute) {
    for (std::size_t row = 0; row < ScreenRows; ++row) {
      characters_[row] = std::string(ScreenColumns, ' ');
      attributes_[row].fill(attribute);
    }
  }

  ExpectedScreen& Put(std::uint8_t row, std::uint8_t column, std::string_view text,
                      std::uint8_t attribute) {
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
      characters_[row - 1].at(column - 1 + offset) = text[offset];
      attributes_[row - 1].at(column - 1 + offset) = attribute;
    }
    return *this;
  }

  void ExpectOnScreen() const {
    for (std::uint8_t row = 1; row <= ScreenRows; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      EXPECT_EQ(VirtualConsole::RowText(row), characters_[row - 1]);
      for (std::uint8_t column = 1; column <= ScreenColumns; ++column) {
        const std::uint8_t shown = VirtualConsole::CellAt(row, column).Attribute;
        const std::uint8_t expected = attributes_[row - 1][column - 1];
        if (shown != expected) {
          ADD_FAILURE() << "column " << int{column} << " has attribute " << int{shown}
                        << ", expected " << int{expected};
          break;
        }
      }
    }
  }

 private:
  std::array<std::string, ScreenRows> characters_;
  std::array<std::array<std::uint8_t, ScreenColumns>, ScreenRows> attributes_{};
};
