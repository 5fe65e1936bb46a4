// BaseName and OutputName from the input's name: everything up to the first
// dot, whatever that dot separates, and then our own extension. And the
// commands the hints give, which must work as printed where the user is:
// so they look at the files they name.
#include "converter/files/output_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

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

// The word the command line reads as the syntax screen's before any name.
constexpr std::string_view SyntaxWord = "?";

// A file velk can convert: there, no folder, and readable.
bool CanRead(std::string_view path) {
  const std::string name(path);
  struct stat status;
  return stat(name.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) &&
         access(name.c_str(), R_OK) == 0;
}

// Whether anything stands under the name, so that a copy or a rename to it
// would replace it.
bool IsTaken(std::string_view path) {
  struct stat status;
  return lstat(std::string(path).c_str(), &status) == 0;
}

// Whether two files hold the same bytes, read a block at a time.
bool HoldTheSameBytes(std::string_view one, std::string_view other) {
  std::ifstream first{std::string(one), std::ios::binary};
  std::ifstream second{std::string(other), std::ios::binary};
  if (!first || !second) return false;
  constexpr std::size_t BlockSize = 1 << 16;
  std::string firstBlock(BlockSize, '\0');
  std::string secondBlock(BlockSize, '\0');
  for (;;) {
    first.read(firstBlock.data(), BlockSize);
    second.read(secondBlock.data(), BlockSize);
    if (first.gcount() != second.gcount()) return false;
    const auto count = static_cast<std::size_t>(first.gcount());
    if (firstBlock.compare(0, count, secondBlock, 0, count) != 0) return false;
    if (count < BlockSize) return first.eof() && second.eof();
  }
}

// velk writes the program beside the file it converts.
bool CanWriteIn(std::string_view folder) {
  return access(folder.empty() ? "." : std::string(folder).c_str(), W_OK) == 0;
}

std::string InFolder(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  std::string path(folder);
  if (!path.ends_with('/')) path.push_back('/');
  return path.append(name);
}

bool SameIgnoringCase(std::string_view one, std::string_view other) {
  return std::equal(one.begin(), one.end(), other.begin(), other.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

// The word an option is spelt by, less its hyphens.
std::string_view Spelling(const OptionWord& option) {
  return std::string_view(option.Word).substr(option.Word.find_first_not_of('-'));
}

// The last of the blank-separated words of the options typed.
std::string_view LastWordOf(std::string_view words) {
  const std::size_t blank = words.rfind(' ');
  return blank == std::string_view::npos ? words : words.substr(blank + 1);
}

// The file typed as path, or the one in its folder whose name is it in
// another case when path itself is not there.
std::string FileMeant(std::string_view path) {
  if (CanRead(path)) return std::string(path);
  const std::string other = NameInOtherCase(FolderOf(path), NameInItsFolder(path));
  return other.empty() ? std::string(path) : InFolder(FolderOf(path), other);
}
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

std::string PathWord(std::string_view path) {
  return ShellWord(path.starts_with('-') ? "./" + std::string(path) : std::string(path));
}

std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string_view NameInItsFolder(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string VelkCommandFor(std::string_view name, const TypedWords& words) {
  std::string command = "velk ";
  if (!words.Option.empty()) command.append(words.Option).append(" ");
  command.append(ShellWord(name));
  if (!words.Attribute.empty()) command.append(" ").append(ShellWord(words.Attribute));
  return command;
}

bool IsReadAsOtherThanAName(std::string_view word, const TypedWords& words) {
  if (word == SyntaxWord) return true;
  if (words.Option.empty()) return OptionOf(word, words.Options) != nullptr;
  // After --unit a colour option may still stand; after a colour option
  // every word is a name.
  const OptionWord* last = OptionOf(LastWordOf(words.Option), words.Options);
  if (last == nullptr || !last->BeforeAnOption) return false;
  const OptionWord* option = OptionOf(word, words.Options);
  return option != nullptr && option->BeforeAName && !option->BeforeAnOption;
}

std::optional<WayToFile> WayFromHere(std::string_view path, std::string_view renamedTo,
                                     const TypedWords& words) {
  const std::string_view folder = FolderOf(path);
  const std::string_view name = NameInItsFolder(path);
  const std::string_view converted = renamedTo.empty() ? name : renamedTo;
  // Cut to 14 characters, the name would be another.
  if (name.empty() || converted.size() > FileNameText::capacity() ||
      IsReadAsOtherThanAName(converted, words) || !CanRead(path)) {
    return std::nullopt;
  }
  const std::string rename =
      renamedTo.empty() ? "" : "mv " + PathWord(name) + " " + PathWord(renamedTo) + " && ";
  if (folder.empty() || folder == ".") {
    if (!CanWriteIn(".") || (!renamedTo.empty() && IsTaken(InFolder(folder, renamedTo)))) {
      return std::nullopt;
    }
    return WayToFile{WayKind::Here, folder.empty() ? "" : "drop the './'", rename};
  }
  if (CanWriteIn(folder)) {
    if (!renamedTo.empty() && IsTaken(InFolder(folder, renamedTo))) return std::nullopt;
    return WayToFile{WayKind::InItsFolder, "run velk in the file's folder",
                     "cd " + PathWord(folder) + " && " + rename};
  }
  if (!CanWriteIn(".")) return std::nullopt;
  if (!IsTaken(converted)) {
    return WayToFile{WayKind::CopiedHere, "copy the file here, since its folder cannot be written",
                     "cp " + PathWord(path) + " " +
                         (renamedTo.empty() ? std::string(".") : PathWord(renamedTo)) + " && "};
  }
  // A copy made before, by the command of this very advice.
  if (HoldTheSameBytes(path, converted)) {
    return WayToFile{WayKind::CopyHere, "a copy of the file is here", ""};
  }
  return std::nullopt;
}

std::string CommandFromHere(std::string_view typedName, const TypedWords& words) {
  const std::string file = FileMeant(typedName);
  const std::optional<WayToFile> way = WayFromHere(file, "", words);
  if (!way) return {};
  return way->Steps + VelkCommandFor(NameInItsFolder(file), words);
}

std::string RunInFolderAdvice(std::string_view typedName, const TypedWords& words) {
  const std::string_view name = NameInItsFolder(typedName);
  if (name.size() == typedName.size() || name.empty() || IsReadAsOtherThanAName(name, words)) {
    return {};
  }
  const std::string file = FileMeant(typedName);
  const std::optional<WayToFile> way = WayFromHere(file, "", words);
  if (!way && CanRead(file)) {
    return "copy the file to a folder that can be written, and run velk there";
  }
  if (!way) return FolderOf(typedName) == "." ? "drop the './'" : "run velk in the file's folder";
  std::string advice(way->Advice);
  if (NameInItsFolder(file) != name) {
    advice.append(", where the file is ").append(NameInItsFolder(file));
  }
  advice.append(": ").append(way->Steps);
  return advice.append(VelkCommandFor(NameInItsFolder(file), words));
}

std::string NameInOtherCase(std::string_view folder, std::string_view name) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder.empty() ? "." : std::string(folder), error);
  std::string found;
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string other = entries->path().filename().string();
    // A blank would part it into two words of velk's command line.
    const bool oneWord = std::none_of(other.begin(), other.end(), [](char character) {
      return static_cast<unsigned char>(character) <= ' ';
    });
    if (other != name && oneWord && SameIgnoringCase(other, name) &&
        (found.empty() || other < found)) {
      found = other;
    }
  }
  return found;
}

const OptionWord* OptionOf(std::string_view word, std::span<const OptionWord> options) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [&](const OptionWord& option) { return option.Word == word; });
  return found == options.end() ? nullptr : &*found;
}

const OptionWord* OptionMeant(std::string_view word, std::span<const OptionWord> options) {
  const std::size_t start = word.find_first_not_of('-');
  if (start == 0 || start == std::string_view::npos) return nullptr;
  const std::string_view spelt = word.substr(start, word.find('=') - start);
  if (spelt.empty() || !std::all_of(spelt.begin(), spelt.end(), [](char character) {
        return std::isalpha(static_cast<unsigned char>(character)) != 0;
      })) {
    return nullptr;
  }
  for (const OptionWord& option : options) {
    if (SameIgnoringCase(Spelling(option), spelt)) return &option;
  }
  const OptionWord* meant = nullptr;
  for (const OptionWord& option : options) {
    const std::string_view spelling = Spelling(option);
    const std::size_t shorter = std::min(spelling.size(), spelt.size());
    if (!SameIgnoringCase(spelling.substr(0, shorter), spelt.substr(0, shorter))) continue;
    if (meant != nullptr) return nullptr;  // more than one: none is meant for certain
    meant = &option;
  }
  return meant;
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
