#include "converter/colour/colour_formats.h"

#include "converter/colour/ansi_reader.h"
#include "converter/colour/bin_reader.h"
#include "converter/colour/pcboard_reader.h"
#include "converter/colour/xbin_reader.h"

namespace {

// clang-format off
constexpr ColourFormat Formats[] = {
    // option  extension  SAUCE kind: data type, file types  dialogue
    //         warnings                reader                        text
    //         sign in the first block read, and its words
    // Character art of plain text, ANSI or ANSI animation; from 3, a RIP
    // script, on, it is another kind of file.
    {"--ansi", "ANS",     {SauceCharacterData, 0, 2},        "from the ANSI file",
               "ANSI art",             &MakeReaderOf<AnsiReader>,    true,
               &HoldsEscapeSequencesBeforeItsEnd, "holds ANSI escape sequences (ESC [)"},
    // The file type of a dump is half its width.
    {"--bin",  "BIN",     {SauceBinaryText},                 "from the BIN file",
               "a binary screen dump", &MakeReaderOf<BinReader>,     false,
               nullptr, ""},
    {"--xbin", "XB",      {SauceXbin},                       "from the XBIN file",
               "an XBIN screen",       &MakeReaderOf<XbinReader>,    false,
               &BeginsAsXbin, "begins with an XBIN header (XBIN and 1Ah)"},
    {"--pcb",  "PCB",     {SauceCharacterData, 4, 4},        "from the PCBoard file",
               "a PCBoard screen",     &MakeReaderOf<PcboardReader>, true,
               &HoldsPcboardColourCodes, "holds PCBoard colour codes (@X)"},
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
    if (format.SauceKind(record)) return &format;
  }
  return nullptr;
}
