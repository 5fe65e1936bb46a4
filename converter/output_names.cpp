// BaseName and OutputName from the input's name: everything up to the first
// dot, whatever that dot separates, and then our own extension.
#include "converter/output_names.h"

namespace {
constexpr std::string_view OutputExtension = ".TP";
}

void MakeOutputName(std::string_view FileName, FileNameText& OutputName, BaseNameText& BaseName) {
  const FileNameText name = FileName;  // the name is taken as at most 14 characters
  BaseName = name.view().substr(0, name.view().find('.'));

  // BaseName (8) and the extension (3) always fit the 14 of OutputName.
  char joined[BaseNameText::capacity() + OutputExtension.size()];
  std::size_t length = 0;
  for (char character : BaseName.view()) joined[length++] = character;
  for (char character : OutputExtension) joined[length++] = character;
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
  const std::string_view folder = slash == 0 ? "/" : typedName.substr(0, slash);
  std::string command = "velk ";
  if (!optionWord.empty()) command.append(optionWord).append(" ");
  command.append(ShellWord(typedName.substr(slash + 1)));
  if (folder == ".") return "drop the './': " + command;
  return "run velk in the file's folder: cd " + ShellWord(folder) + " && " + command;
}
