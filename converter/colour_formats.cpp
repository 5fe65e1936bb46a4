#include "converter/colour_formats.h"

#include "converter/ansi_reader.h"
#include "converter/bin_reader.h"
#include "converter/input_signs.h"
#include "converter/pcboard_reader.h"
#include "converter/xbin_reader.h"

namespace {

// clang-format off
constexpr ColourFormat Formats[] = {
    // option   SAUCE kind: data type, file type    dialogue               warnings
    {"--ansi",  {SauceCharacterData, std::nullopt}, "from the ANSI file",  "ANSI art",
     &MakeReaderOf<AnsiReader>,  &HoldsEscapeSequencesBeforeItsEnd, "holds ANSI escape sequences (ESC [)"},
    {"--bin",   {SauceBinaryText, std::nullopt},    "from the BIN file",   "a binary screen dump",
     &MakeReaderOf<BinReader>,   nullptr,                           ""},
    {"--xbin",  {SauceXbin, std::nullopt},          "from the XBIN file",  "an XBIN screen",
     &MakeReaderOf<XbinReader>,  &BeginsAsXbin,                     "begins with an XBIN header (XBIN and 1Ah)"},
    {"--pcb",   {SauceCharacterData, SaucePcBoard}, "from the PCBoard file", "a PCBoard screen",
     &MakeReaderOf<PcboardReader>, &HoldsPcboardColourCodes,        "holds PCBoard colour codes (@X)"},
};
// clang-format on

}  // namespace

std::span<const ColourFormat> ColourFormats() {
  return Formats;
}

const ColourFormat* FormatOfOption(std::string_view word) {
  for (const ColourFormat& format : Formats) {
    if (format.OptionWord == word) return &format;
  }
  return nullptr;
}

const ColourFormat* FormatOfSauce(const SauceRecord& record) {
  for (const ColourFormat& format : Formats) {
    if (format.Sauce.FileType && format.Sauce.Matches(record)) return &format;
  }
  for (const ColourFormat& format : Formats) {
    if (format.Sauce.Matches(record)) return &format;
  }
  return nullptr;
}
