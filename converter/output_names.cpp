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
