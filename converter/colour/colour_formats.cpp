#include "converter/colour/colour_formats.h"

#include "converter/colour/adf_reader.h"
#include "converter/colour/ansi_reader.h"
#include "converter/colour/avatar_reader.h"
#include "converter/colour/bin_reader.h"
#include "converter/colour/ctrla_reader.h"
#include "converter/colour/idf_reader.h"
#include "converter/colour/pcboard_reader.h"
#include "converter/colour/pipe_reader.h"
#include "converter/colour/tnd_reader.h"
#include "converter/colour/xbin_reader.h"

namespace {

// clang-format off
constexpr ColourFormat Formats[] = {
    // option  extension  SAUCE kind: data type, file types  dialogue
    //         warnings                reader                        text
    //         sign in the first block read, and its words
    //         codes the program cannot act on, and the format it draws as well,
    //         and whether a unit makes fields of those codes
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
               &HoldsPcboardColourCodes, "holds PCBoard colour codes (@X)",
               "@...@ codes other than @X and @CLS@, such as a board's macros, which only a "
               "board fills in", "", true},
    // Boards keep pipe codes in ANSI art too, so a record is ANSI art's.
    {"--pipe", "PIP",     {SauceCharacterData, 0, 2},        "from the pipe code file",
               "a screen with pipe codes", &MakeReaderOf<PipeReader>, true,
               &HoldsPipeColourCodes, "holds pipe colour codes (| and two digits, 00 to 31)",
               "| codes other than the colours |00 to |31, such as |UN or |CL, which only a "
               "board acts on", "--ansi"},
    // Synchronet keeps its Ctrl-A codes in ANSI art too.
    {"--ctrla", "ASC",    {SauceCharacterData, 0, 2},        "from the Ctrl-A file",
               "a screen with Ctrl-A codes", &MakeReaderOf<CtrlAReader>, true,
               &HoldsCtrlAColourCodes, "holds Ctrl-A colour codes (01h and a colour's letter)",
               "Ctrl-A codes other than its colours, L and >, such as pauses, delays and the "
               "date, which only a board acts on", "--ansi"},
    {"--avatar", "AVT",   {SauceCharacterData, 5, 5},        "from the Avatar file",
               "an Avatar screen",     &MakeReaderOf<AvatarReader>,  true,
               &HoldsAvatarAttributes, "holds Avatar attribute codes (16h, 01h and an attribute)",
               "Ctrl-V codes other than Avatar/0's 01h to 08h, such as those of a later Avatar, "
               "which the program does not know"},
    // SAUCE names no kind for an ArtWorx screen, nor for an iCE Draw one.
    {"--adf",  "ADF",     NoRecordKind,                      "from the ArtWorx file",
               "an ArtWorx screen",    &MakeReaderOf<AdfReader>,     false,
               nullptr, ""},
    {"--idf",  "IDF",     NoRecordKind,                      "from the iCE Draw file",
               "an iCE Draw screen",   &MakeReaderOf<IdfReader>,     false,
               &BeginsAsIdf, "begins with an iCE Draw header (04h, then 1.4 or 1.3)"},
    {"--tnd",  "TND",     {SauceCharacterData, 8, 8},        "from the TundraDraw file",
               "a TundraDraw screen",  &MakeReaderOf<TndReader>,     false,
               &BeginsAsTnd, "begins with a TundraDraw header (18h and TUNDRA24)"},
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
