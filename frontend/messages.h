// Every text of the dialogue that is not a drawn layout, in the order the
// user meets them. The syntax screen's texts stand in syntax_screen.cpp,
// laid out as the screen shows them.
#pragma once

#include <string_view>

namespace Message {

// The command line and the end of the run.
inline constexpr std::string_view NewFile = "  New file with 'TP' extension will be created.";
// With --unit the output is a Pascal unit.
inline constexpr std::string_view NewUnitFile = "  New file with 'PAS' extension will be created.";
inline constexpr std::string_view EnterName = "  Enter name of file to be converted:";
inline constexpr std::string_view SyntaxHint = "  For VELK syntax, type:  VELK ?";
inline constexpr std::string_view ConversionComplete = "  Conversion complete!";

// The file-name entry field.
inline constexpr std::string_view PressEnter = "Press <ENTER> when Finished !";
inline constexpr std::string_view EnterFilename = "Enter Filename: ";

// The attribute report: both labels put the colon in column 27.
inline constexpr std::string_view Sample = "Sample of Text Colors.";
inline constexpr std::string_view DefaultAttributeLabel = "  DEFAULT Text Attribute  : ";
inline constexpr std::string_view ChosenAttributeLabel = "          Text Attribute  : ";
// A colour screen brings its own attributes, so it has no sample: the
// report says where they come from, its colon in the same column.
// The words after the label are the format's, "from the ANSI file".
inline constexpr std::string_view ColourAttributesLabel = "         Text Attributes  : ";

}  // namespace Message
