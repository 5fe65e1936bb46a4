// The locale's charset, read from the environment without setlocale: the
// answer must not depend on which locales happen to be installed, and the
// generated programs, which cannot ask the C library, decide it alike.
#include "console/locale_encoding.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "console/environment_variable.h"

namespace {

// The part of a locale name that names its charset: between the dot and
// the modifier in language_TERRITORY.charset@modifier, or the whole name
// when it has no dot.
std::string_view Charset(std::string_view locale) {
  if (const std::size_t dot = locale.find('.'); dot != std::string_view::npos)
    locale.remove_prefix(dot + 1);
  return locale.substr(0, locale.find('@'));
}

bool SameIgnoringCase(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right, [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

LocaleEnvironment CurrentLocaleEnvironment() {
  return {.All = EnvironmentVariable("LC_ALL"),
          .Ctype = EnvironmentVariable("LC_CTYPE"),
          .Lang = EnvironmentVariable("LANG")};
}

CellEncoding EncodingForLocale(const LocaleEnvironment& environment) {
  for (const std::optional<std::string>& locale :
       {environment.All, environment.Ctype, environment.Lang}) {
    if (!locale || locale->empty()) continue;
    const std::string_view charset = Charset(*locale);
    return SameIgnoringCase(charset, "UTF-8") || SameIgnoringCase(charset, "utf8")
               ? CellEncoding::Utf8
               : CellEncoding::Ascii;
  }
  return CellEncoding::Ascii;
}
