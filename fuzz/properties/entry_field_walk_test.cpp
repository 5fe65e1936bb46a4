// The entry field's property over a long walk of the keys that matter most:
// names, marks, dots, blanks, deletions, Enter, codes above 127, and the
// extended keys that delete, place the dot or do nothing. The fuzzer finds
// the odd key; this walk makes sure every build meets the common ones in
// many orders.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fuzz/properties/properties.h"

namespace {

constexpr std::uint8_t Backspace = 8;
constexpr std::uint8_t Tab = 9;
constexpr std::uint8_t Enter = 13;
constexpr std::uint8_t Escape = 27;
constexpr std::uint8_t Extended = 0;  // followed by a scan code

// Key codes as the property reads them: an extended key is 0 and its scan
// code.
std::string RandomKeys(std::uint32_t seed, int count) {
  const std::vector<std::uint8_t> keys = {'a',   'Z', '7',       '~',       '.', '.',
                                          ' ',   ':', Backspace, Backspace, Tab, Escape,
                                          Enter, 200, 127,       Extended};
  // Left, Delete, Right, F1, Up, and two scan codes that are letters.
  const std::vector<std::uint8_t> scanCodes = {75, 83, 77, 59, 72, 'K', 'S'};
  std::mt19937 random(seed);
  std::string script;
  for (int step = 0; step < count; ++step) {
    const std::uint8_t key = keys[random() % keys.size()];
    script += static_cast<char>(key);
    if (key == Extended) script += static_cast<char>(scanCodes[random() % scanCodes.size()]);
  }
  return script;
}

TEST(EntryFieldWalk, KeepsThePropertyOverLongWalksOfTheKeysThatMatter) {
  for (const std::uint32_t seed : {20240611u, 1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(CheckEntryFieldProperty(RandomKeys(seed, 5000)), "");
  }
}

}  // namespace
