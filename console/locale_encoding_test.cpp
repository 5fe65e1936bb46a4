// Which locale means UTF-8: the first of LC_ALL, LC_CTYPE and LANG that is
// set and not empty decides, whatever the others say.
#include "console/locale_encoding.h"

#include <gtest/gtest.h>

namespace {

// One row pairs an environment with the encoding EncodingForLocale must give for it. The
// environment is handed in as a plain value, so the LC_ALL, LC_CTYPE and LANG of the process
// running the test have no effect on the outcome.
struct LocaleCase {
  const char* Name;
  LocaleEnvironment Environment;
  CellEncoding Expected;
};

constexpr CellEncoding Utf8 = CellEncoding::Utf8;
constexpr CellEncoding Ascii = CellEncoding::Ascii;

// A row names just the variables it sets; the others stay nullopt, which is unset rather than
// empty, though both are skipped. In "de_DE.Utf-8@euro" the charset is what stands between the dot
// and the @, "Utf-8", which matches once case is ignored.
const LocaleCase LocaleCases[] = {
    {"nothing set", {}, Ascii},
    {"LANG alone", {.Lang = "C.UTF-8"}, Utf8},
    {"lower case without the dash", {.Lang = "en_US.utf8"}, Utf8},
    {"mixed case with a modifier", {.Lang = "de_DE.Utf-8@euro"}, Utf8},
    {"the charset alone", {.Ctype = "UTF-8"}, Utf8},
    {"the C locale", {.Lang = "C"}, Ascii},
    {"POSIX", {.Lang = "POSIX"}, Ascii},
    {"another charset", {.Lang = "de_DE.ISO-8859-1"}, Ascii},
    {"UTF-8 only as the modifier", {.Lang = "en_US.ISO-8859-15@utf8"}, Ascii},
    {"a charset that merely starts alike", {.Lang = "en_US.UTF-16"}, Ascii},
    {"LC_ALL before LANG", {.All = "C", .Lang = "C.UTF-8"}, Ascii},
    {"LC_ALL before LC_CTYPE", {.All = "C.UTF-8", .Ctype = "C"}, Utf8},
    {"LC_CTYPE before LANG", {.Ctype = "POSIX", .Lang = "en_GB.UTF-8"}, Ascii},
    {"an empty LC_ALL does not count", {.All = "", .Lang = "C.UTF-8"}, Utf8},
    {"an empty LC_CTYPE does not count", {.All = "", .Ctype = "", .Lang = "C.UTF-8"}, Utf8},
    {"all empty", {.All = "", .Ctype = "", .Lang = ""}, Ascii},
};

TEST(LocaleEncoding, FirstSetLocaleDecides) {
  for (const LocaleCase& row : LocaleCases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(EncodingForLocale(row.Environment), row.Expected);
  }
}

}  // namespace
