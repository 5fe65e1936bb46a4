// BaseName and OutputName from the input's name: everything up to the first
// dot, whatever that dot separates, and then our own extension.
#include "converter/files/output_names.h"

#include <algorithm>
#include <span>

#include "converter/colour/colour_formats.h"

namespace {
constexpr std::string_view ProgramExtension = ".TP";
constexpr std::string_view UnitExtension = ".PAS";
constexpr std::string_view LowerCaseUnitExtension = ".pas";
constexpr std::size_t LongestExtension = UnitExtension.size();

std::string_view ExtensionFor(std::string_view BaseName, OutputKind kind) {
  if (kind == OutputKind::Program) return ProgramExtension;
  const bool lowerCase = std::any_of(BaseName.begin(), BaseName.end(), [](char character) {
    return character >= 'a' && character <= 'z';
  });
  return lowerCase ? LowerCaseUnitExtension : UnitExtension;
}

// The words the command line reads before any name: the syntax screen's,
// then those that only stand first, besides the formats' option words.
constexpr std::string_view SyntaxWord = "?";
constexpr std::string_view UnitOptionWord = "--unit";
constexpr std::string_view FirstWordOptions[] = {"--help", "--version", UnitOptionWord};
}  // namespace

void MakeOutputName(std::string_view FileName, FileNameText& OutputName, BaseNameText& BaseName,
                    OutputKind kind) {
  const FileNameText name = FileName;  // the name is taken as at most 14 characters
  BaseName = name.view().substr(0, name.view().find('.'));

  // BaseName (8) and the extension (4 at most) always fit the 14 of
  // OutputName.
  static_assert(BaseNameText::capacity() + LongestExtension <= FileNameText::capacity());
  char joined[BaseNameText::capacity() + LongestExtension];
  std::size_t length = 0;
  for (char character : BaseName.view()) joined[length++] = character;
  for (char character : ExtensionFor(BaseName, kind)) joined[length++] = character;
  OutputName = std::string_view(joined, length);
}

std::string ShellWord(std::string_view name) {
  constexpr std::string_view Plain =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._/+-,:=@%^";
  if (!name.empty() && name.find_first_not_of(Plain) == std::string_view::npos) {
    return std::string(name);
  }
  std::string word = "'";
  for (char character : name) {
    if (character == '\'') {
      word.append("'\\''");
    } else {
      word.push_back(character);
    }
  }
  return word.append("'");
}

std::string RunInFolderAdvice(std::string_view typedName, std::string_view optionWord) {
  const std::size_t slash = typedName.rfind('/');
  if (slash == std::string_view::npos || slash + 1 == typedName.size()) return {};
  const std::string_view name = typedName.substr(slash + 1);
  if (IsReadAsOtherThanAName(name, optionWord)) return {};
  const std::string_view folder = slash == 0 ? "/" : typedName.substr(0, slash);
  const std::string command = VelkCommandFor(name, optionWord);
  if (folder == ".") return "drop the './': " + command;
  return "run velk in the file's folder: cd " + ShellWord(folder) + " && " + command;
}

std::string VelkCommandFor(std::string_view name, std::string_view optionWord) {
  std::string command = "velk ";
  if (!optionWord.empty()) command.append(optionWord).append(" ");
  return command.append(ShellWord(name));
}

bool IsReadAsOtherThanAName(std::string_view word, std::string_view optionWord) {
  if (word == SyntaxWord) return true;
  // After --unit a colour option may still stand; after a colour option
  // every word is a name.
  const bool colourOption = FormatOfOption(word) != nullptr;
  if (optionWord == UnitOptionWord) return colourOption;
  if (!optionWord.empty()) return false;
  return colourOption || std::find(std::begin(FirstWordOptions), std::end(FirstWordOptions),
                                   word) != std::end(FirstWordOptions);
}

std::string DosNameFor(std::string_view name) {
  constexpr std::size_t ExtensionLength = 3;
  // The name as velk names the program: up to its first dot.
  std::string dosName(name.substr(0, std::min(name.find('.'), BaseNameText::capacity())));
  if (dosName.empty()) return {};  // no name to keep: ".PROFILE" has none
  const std::size_t lastDot = name.rfind('.');
  if (lastDot != std::string_view::npos && lastDot + 1 < name.size()) {
    dosName.append(".").append(name.substr(lastDot + 1, ExtensionLength));
  }
  return dosName;
}
