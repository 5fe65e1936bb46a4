// A DOS screen of every byte a line can carry goes through velk, Free Pascal
// and a real terminal emulator. On a UTF-8 terminal each cell must show the
// byte's code page 437 glyph, the upper half checked against iconv's own
// CP437 table; in any other locale each cell holds one printable ASCII
// character, in the same place. And a screen drawn in a UTF-8 editor, made
// a DOS screen by the command the README gives, shows as it was drawn.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/code_page_437.h"
#include "tests/e2e/generated_program.h"
#include "tests/e2e/terminal_screen.h"

namespace {

// The bytes a line cannot carry: the two of its end, and Ctrl-Z, which ends
// the input.
bool EndsALine(int code) {
  return code == 0x0A || code == 0x0D || code == 0x1A;
}

// Rows 1 to 16 hold the codes 10h*(row-1) on, sixteen to a row from column
// 1; the last row is the bottom of a double frame, its corner in the last
// cell of the screen.
constexpr int FrameRow = 25;

std::optional<int> CodeAt(int row, int column) {
  if (row <= 16 && column <= 16) {
    const int code = (row - 1) * 16 + column - 1;
    if (!EndsALine(code)) return code;
  }
  if (row == FrameRow) return column == 1 ? 0xC8 : column == TerminalColumns ? 0xBC : 0xCD;
  return std::nullopt;
}

std::string EveryByteScreen() {
  std::string file;
  for (int row = 1; row <= FrameRow; ++row) {
    for (int column = 1; column <= TerminalColumns; ++column) {
      const std::optional<int> code = CodeAt(row, column);
      if (code)
        file += static_cast<char>(*code);
      else if (row <= 16 && column <= 16)
        file += ' ';
    }
    file += "\r\n";
  }
  return file;
}

// The glyphs of the control codes on a PC screen, as its manual draws them.
const std::vector<std::string> ControlGlyphs = {
    "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼", "►",
    "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼"};

// The upper half as the C library's iconv has code page 437: a source that
// owes nothing to velk's chart.
std::string IconvGlyph(int code) {
  const iconv_t converter = iconv_open("UTF-8", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "(no CP437 in iconv)";
  char in = static_cast<char>(code);
  char out[8] = {};
  char* inAt = &in;
  char* outAt = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t converted = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return "(not in iconv's CP437)";
  return std::string(out, sizeof out - outLeft);
}

std::string PcGlyph(int code) {
  if (code == 0x00) return " ";
  if (code < 0x20) return ControlGlyphs[static_cast<std::size_t>(code - 1)];
  if (code < 0x7F) return std::string(1, static_cast<char>(code));
  if (code == 0x7F) return "⌂";
  return IconvGlyph(code);
}

class CodePageScreen : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Folder = std::make_unique<ScratchFolder>();
    Folder->Write("EVERY.TXT", EveryByteScreen());
    Program =
        std::make_unique<GeneratedProgram>(ConvertAndCompile(VELK_PATH, *Folder, "EVERY", "7"));
  }
  static void TearDownTestSuite() {
    Program.reset();
    Folder.reset();
  }

  // Runs the program with the locale and waits for the frame's last corner.
  void Show(const std::vector<std::string>& locale) {
    ASSERT_TRUE(Program->Built) << Program->Failure;
    terminal_.Start({Program->Path.string()}, ControlledEnvironment(locale), Folder->Path());
    ASSERT_TRUE(terminal_.WaitUntil([&] {
      return terminal_.Cell(FrameRow, TerminalColumns).Character != " ";
    })) << terminal_.Dump();
  }

  void ExpectEveryCell(const std::function<std::string(int)>& glyphOf) {
    for (int row = 1; row <= TerminalRows; ++row) {
      for (int column = 1; column <= TerminalColumns; ++column) {
        const std::optional<int> code = CodeAt(row, column);
        const std::string expected = code ? glyphOf(*code) : " ";
        const std::string seen = terminal_.Cell(row, column).Character;
        if (seen != expected)
          ADD_FAILURE() << "row " << row << ", column " << column
                        << (code ? ", code " + std::to_string(*code) : std::string())
                        << ": expected '" << expected << "', saw '" << seen << "'";
      }
    }
  }

  void EndWithEnter() {
    terminal_.Type("\r");
    EXPECT_EQ(terminal_.WaitForExit(), 0) << terminal_.Dump();
  }

  static std::unique_ptr<ScratchFolder> Folder;
  static std::unique_ptr<GeneratedProgram> Program;
  TerminalScreen terminal_;
};

std::unique_ptr<ScratchFolder> CodePageScreen::Folder;
std::unique_ptr<GeneratedProgram> CodePageScreen::Program;

TEST_F(CodePageScreen, CompilesWithoutARemark) {
  ASSERT_TRUE(Program->Built) << Program->Failure;
  EXPECT_EQ(CompilerRemarks(Program->CompilerOutput), "");
}

TEST_F(CodePageScreen, Utf8TerminalShowsEachBytesPcGlyph) {
  Show({"LANG=C.UTF-8"});
  ExpectEveryCell(PcGlyph);
  EndWithEnter();
}

TEST_F(CodePageScreen, OtherLocalesShowOnePrintableAsciiCharacterInEachCell) {
  Show({"LANG=C"});
  for (int row = 1; row <= TerminalRows; ++row) {
    for (int column = 1; column <= TerminalColumns; ++column) {
      const std::string seen = terminal_.Cell(row, column).Character;
      EXPECT_TRUE(seen.size() == 1 && seen[0] >= 0x20 && seen[0] < 0x7F)
          << "row " << row << ", column " << column << ": '" << seen << "'";
    }
  }
  ExpectEveryCell([](int code) {
    return std::string(CellGlyph(static_cast<std::uint8_t>(code), CellEncoding::Ascii));
  });
  EndWithEnter();
}

std::string FileText(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The README's command line that turns menu.txt into MENU.TXT.
std::string DocumentedCommand() {
  std::istringstream readme(FileText(README_PATH));
  for (std::string line; std::getline(readme, line);)
    if (line.find("| iconv -f UTF-8 -t CP437") != std::string::npos) return line;
  return "";
}

// The manual's lines as they read once groff has turned its escapes into
// the characters they stand for.
std::string ManualText() {
  std::string text = FileText(MANUAL_PATH);
  for (const auto& [escape, character] :
       {std::pair<std::string, std::string>{"\\(aq", "'"}, {"\\-", "-"}, {"\\e", "\\"}}) {
    for (std::size_t at = text.find(escape); at != std::string::npos;
         at = text.find(escape, at + character.size()))
      text.replace(at, escape.size(), character);
  }
  return text;
}

std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

const std::vector<std::string> FramedMenu = {
    "╔════════════╗",  "║ Main  Menu ║▒", "╟────────────╢▒", "║ 1. Orders  ║▒",
    "║ Café  9. ½ ║▒", "╚════════════╝▒", " ░░▒▒▓▓██████",
};

TEST(DocumentedPreparation, AFrameDrawnInUtf8ShowsAsDrawn) {
  const std::string command = DocumentedCommand();
  ASSERT_NE(command, "") << "no iconv command line in the README";
  EXPECT_NE(ManualText().find(command), std::string::npos)
      << "the manual does not give the README's command: " << command;

  ScratchFolder folder;
  std::string drawn;
  for (const std::string& line : FramedMenu) drawn += line + "\n";
  folder.Write("menu.txt", drawn);
  const FinishedProcess prepared =
      RunToEnd({"/bin/sh", "-c", command}, ControlledEnvironment(), folder.Path());
  ASSERT_EQ(prepared.Status, 0) << prepared.Output;

  const GeneratedProgram program = ConvertAndCompile(VELK_PATH, folder, "MENU", "31");
  ASSERT_TRUE(program.Built) << program.Failure;
  TerminalScreen terminal;
  terminal.Start({program.Path.string()}, ControlledEnvironment({"LANG=C.UTF-8"}), folder.Path());
  auto shownAsDrawn = [&] {
    for (std::size_t row = 0; row < FramedMenu.size(); ++row) {
      const std::string& line = FramedMenu[row];
      const std::string padded = line + std::string(TerminalColumns - CharacterCount(line), ' ');
      if (terminal.Row(static_cast<int>(row + 1)) != padded) return false;
    }
    return true;
  };
  EXPECT_TRUE(terminal.WaitUntil(shownAsDrawn)) << terminal.Dump();
  terminal.Type("\r");
  EXPECT_EQ(terminal.WaitForExit(), 0);
}

TEST(DocumentedPreparation, ACharacterCodePage437LacksFailsTheCommand) {
  ScratchFolder folder;
  folder.Write("menu.txt", "╔═╗ 5 €\n└─┘\n");
  const FinishedProcess prepared =
      RunToEnd({"/bin/sh", "-c", DocumentedCommand()}, ControlledEnvironment(), folder.Path());
  EXPECT_NE(prepared.Status, 0) << "the command hid iconv's failure";
  EXPECT_NE(prepared.Output.find("illegal input sequence at position"), std::string::npos)
      << prepared.Output;
  EXPECT_EQ(folder.Read("MENU.TXT"), "\xc9\xcd\xbb 5 ") << "not just what came before the euro";
}

}  // namespace
