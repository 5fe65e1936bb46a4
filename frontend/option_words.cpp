// The options of the command line, gathered once from where each is read.
#include "frontend/option_words.h"

#include <vector>

#include "converter/colour/colour_formats.h"
#include "frontend/help_and_version.h"
#include "frontend/screen_option.h"

std::span<const OptionWord> CommandLineOptions() {
  static const std::vector<OptionWord> options = [] {
    // A colour option may follow --unit.
    std::vector<OptionWord> words = {
        {HelpOption, false}, {VersionOption, false}, {UnitOption, true, true}};
    for (const ColourFormat& format : ColourFormats()) words.push_back({format.OptionWord, true});
    return words;
  }();
  return options;
}
