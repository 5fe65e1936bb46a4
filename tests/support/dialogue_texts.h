// The dialogue's texts as the user reads them, written out once for all
// the tests and on purpose apart from the program's own: a character
// changed in the program shows as a difference here.
#pragma once

#include <string>
#include <string_view>

namespace DialogueText {

// The command line and the end of the run, each from column 1.
inline constexpr std::string_view NewFile = "  New file with 'TP' extension will be created.";
inline constexpr std::string_view NewUnitFile = "  New file with 'PAS' extension will be created.";
inline constexpr std::string_view EnterName = "  Enter name of file to be converted:";
inline constexpr std::string_view SyntaxHint = "  For VELK syntax, type:  VELK ?";
inline constexpr std::string_view ConversionComplete = "  Conversion complete!";

// The entry field's two lines, from its column.
inline constexpr std::string_view PressEnter = "Press <ENTER> when Finished !";
inline constexpr std::string_view EnterFilename = "Enter Filename: ";

// The attribute report: a label from column 1, the number right-aligned in
// three columns after it, and the sample from column 40.
inline constexpr std::string_view DefaultLabel = "  DEFAULT Text Attribute  : ";
inline constexpr std::string_view ChosenLabel = "          Text Attribute  : ";
inline constexpr std::string_view Sample = "Sample of Text Colors.";
inline constexpr int SampleColumn = 40;

// A colour screen's report, in place of the label, number and sample.
inline constexpr std::string_view AnsiReport = "         Text Attributes  : from the ANSI file";
inline constexpr std::string_view BinReport = "         Text Attributes  : from the BIN file";
inline constexpr std::string_view XbinReport = "         Text Attributes  : from the XBIN file";
inline constexpr std::string_view PcboardReport =
    "         Text Attributes  : from the PCBoard file";

// Columns 1 to 31 of the report; number is as shown, blanks included.
inline std::string DefaultReport(std::string_view number) {
  return std::string(DefaultLabel) + std::string(number);
}
inline std::string ChosenReport(std::string_view number) {
  return std::string(ChosenLabel) + std::string(number);
}

// The syntax screen: eleven texts at their places, nothing else.
struct PlacedText {
  int Row;
  int Column;
  std::string_view Text;
};

inline constexpr PlacedText SyntaxTexts[] = {
    {3, 4, "Syntax: VELK <FileName> <TextAttribute>"},
    {5, 8, "ie: VELK                 - This will prompt for the filename to"},
    {6, 35, "convert, then create a file with the"},
    {7, 35, "same name; plus the extension \".TP\","},
    {8, 35, "using the default video attribute."},
    {10, 8, "ie: VELK NEWFILE         - This creates \"NEWFILE.TP\", using the"},
    {11, 35, "default video attribute."},
    {13, 8, "ie: VELK NEWFILE 112     - This creates \"NEWFILE.TP\", using video"},
    {14, 35, "attribute #112."},
    {16, 8, "ie: VELK NEWFILE $70     - This creates \"NEWFILE.TP\", using video"},
    {17, 35, "attribute $70 (hex)."},
};

}  // namespace DialogueText
