// Which encoding the terminal's cells get, decided from the locale the user
// runs in, as every program that writes text to a terminal decides it.
#pragma once

#include <optional>
#include <string>

#include "console/code_page_437.h"

// The variables the answer depends on; unset ones are empty optionals, so a
// test can state any environment.
struct LocaleEnvironment {
  std::optional<std::string> All = std::nullopt;    // LC_ALL
  std::optional<std::string> Ctype = std::nullopt;  // LC_CTYPE
  std::optional<std::string> Lang = std::nullopt;   // LANG
};

LocaleEnvironment CurrentLocaleEnvironment();

// UTF-8 when the first of LC_ALL, LC_CTYPE and LANG that is set and not
// empty names the UTF-8 charset ("C.UTF-8", "en_US.utf8", "de_DE.UTF-8@euro",
// or just "UTF-8"), in any case; anything else, no locale at all among them,
// is taken for a terminal that shows ASCII only.
CellEncoding EncodingForLocale(const LocaleEnvironment& environment);
