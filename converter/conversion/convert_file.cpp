// ConvertFile: the conversion of one file, a text screen or a colour
// screen, between the two files' rules (input_file.h, output_file.h). The
// input is read in large chunks and the output written in large chunks, so
// the number of system calls and the memory in use do not grow with the
// lines.
#include "converter/conversion/convert_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "converter/colour/canvas.h"
#include "converter/colour/colour_program.h"
#include "converter/colour/sauce_record.h"
#include "converter/conversion/file_operations.h"
#include "converter/conversion/input_file.h"
#include "converter/conversion/output_file.h"
#include "converter/files/output_writer.h"
#include "converter/files/run_time_error.h"
#include "converter/text/screen_groups.h"
#include "converter/text/screen_program.h"
#include "converter/unit/drawn_screen.h"
#include "converter/unit/screen_unit.h"
#include "converter/unit/text_screens.h"
#include "pc/control_codes.h"

namespace {

// The output goes to the writer in buffers of this size. The kernel's work
// per write is large, so fewer and longer writes make the run markedly
// shorter, most of all on long lines, which convert fast (figures in
// bench/README.md, "Figures behind the code's choices": "Write size"). The
// three buffers in flight cost 3 MiB, fixed, whatever the length of the
// input.
constexpr std::size_t BufferSize = 1024 * 1024;

// How to read the art: what the SAUCE record says, when the record is of
// the art's kind, and where the art ends.
struct ColourLayout {
  SauceLayout Sauce;
  // The art ends where its SAUCE trailer (and the end-of-text byte before
  // it, if there is one) begin, whatever the format.
  std::uint64_t ArtSize = UINT64_MAX;
  std::optional<SauceRecord> Record;
};

// A record is never drawn, whatever its kind, and whether or not a 1Ah
// stands before it.
ColourLayout LayoutOf(const FileTail& tail, const ColourFormat& format) {
  ColourLayout layout;
  layout.Record = ReadSauceRecord(tail.Bytes);
  if (!layout.Record) {
    // A pipe's length is not known before its end.
    if (tail.FileSize > 0) layout.Sauce.ArtSize = tail.FileSize;
    return layout;
  }
  const SauceRecord& sauce = *layout.Record;
  if (format.SauceKind(sauce)) layout.Sauce = {sauce.Width, sauce.IceColors};
  std::uint64_t end = tail.FileSize - std::min<std::uint64_t>(sauce.TrailerSize, tail.FileSize);
  const std::size_t before = tail.Bytes.size() - (tail.FileSize - end);
  if (before > 0 && tail.Bytes[before - 1] == EndOfText) --end;
  layout.ArtSize = end;
  layout.Sauce.ArtSize = end;
  return layout;
}

// What a unit's fields have that its warnings tell of.
void NoteFields(const ScreenFields& fields, InputFindings& findings) {
  for (const ScreenField& field : fields.Fields()) {
    if (!field.CutByTheEdge) continue;
    if (findings.CutFields++ == 0) findings.FirstCutField = field;
  }
  findings.UnmadeFields = fields.Unmade();
}

// A colour screen: the whole file is drawn on the canvas first, for the
// program's rows come from the canvas's, and art draws them in any order.
// The reading stops once the art has gone past the canvas's last row, so
// that an endless or a huge input ends in a time the limit bounds; a chunk
// at most is read past that point.
InputFindings ConvertColourScreen(int input, const struct stat& inputStatus, int output,
                                  std::string_view BaseName, const ColourFormat& format,
                                  OutputKind kind) {
  const FileTail tail = ReadTail(input, inputStatus);
  const ColourLayout layout = LayoutOf(tail, format);
  OutputWriter writer(output, BufferSize + LongestColourScreenOutput, BuiltWriterMode());

  Canvas canvas;
  const std::unique_ptr<ColourReader> reader = format.MakeReader(canvas, layout.Sauce);
  const auto buffer = std::make_unique<ReadBuffer>();
  InputFindings findings;
  // Art of a kind that SAUCE names none for takes whatever kind its editor
  // put in a record: the record says nothing of the file's format. A
  // record of the format's own kind is no sign of another either, even
  // where another format's files have the same kind.
  if (layout.Record && !format.SauceKind.None) {
    const ColourFormat* recordsFormat = FormatOfSauce(*layout.Record);
    if (recordsFormat != nullptr && !format.SauceKind(*layout.Record)) {
      findings.ColourSign = {recordsFormat, true};
    }
  }
  // A regular file is read to the size it had: so the reading that stops
  // past the last row knows whether anything was left unread.
  std::uint64_t left = layout.ArtSize;
  if (tail.FileSize > 0) left = std::min(left, tail.FileSize);
  bool firstBlock = true;
  while (left > 0 && !reader->Over()) {
    if (canvas.DroppedRows() != 0) {
      findings.StoppedPastTheRowLimit = true;
      break;
    }
    const std::size_t count = ReadChunk(input, buffer->Bytes, FailedOperation::ReadLine, writer);
    if (count == 0) break;
    const std::string_view chunk(buffer->Bytes, std::min<std::uint64_t>(count, left));
    left -= chunk.size();
    // A record says the text is code page 437 by its own definition.
    if (firstBlock && format.Text && !layout.Record) {
      findings.LooksLikeUtf8 = LookAtFirstBlock(chunk).Utf8;
    }
    // A record of the format's own kind says the file is what it was read
    // as, whatever its bytes look like.
    if (firstBlock && !findings.ColourSign.Format &&
        !(layout.Record && format.SauceKind(*layout.Record))) {
      findings.ColourSign = OtherFormatSign(chunk, format);
    }
    firstBlock = false;
    reader->Read(chunk);
  }
  reader->Finish();

  if (kind == OutputKind::Unit) {
    const auto screenAt = [&](std::size_t screen) { return ScreenOfCanvas(canvas, screen); };
    const UnitColours colours{canvas.IceColors(), canvas.OwnPalette()};
    NoteFields(WriteScreenUnit(BaseName, ScreensOf(canvas), screenAt, colours, BufferSize, writer),
               findings);
  } else {
    WriteColourProgram(canvas, BaseName, BufferSize, writer);
  }
  writer.Finish();

  reader->Report(findings);
  // A unit makes fields of a board's macros.
  if (kind == OutputKind::Unit && format.UnreadCodesAreFields) findings.CodesLeftAsText = false;
  // A reading that stopped past the last row never saw the file's end, so
  // nothing the reader says of how the file ends holds.
  if (findings.StoppedPastTheRowLimit) {
    findings.IncompleteLastRow = false;
    findings.EndsInsideARun = false;
  }
  // Art that a record makes wider but that stays inside 80 columns loses
  // nothing.
  if (!canvas.DroppedColumns()) findings.CutWidth = 0;
  // Art of a kind that SAUCE names none for takes nothing from a record:
  // a record of whatever kind changes nothing, and is not warned of.
  if (layout.Record && !format.SauceKind.None && !format.SauceKind(*layout.Record)) {
    findings.OtherKindOfRecord = true;
    findings.RecordDataType = layout.Record->DataType;
    findings.RecordFileType = layout.Record->FileType;
  }
  findings.DroppedRows = canvas.DroppedRows();
  findings.OwnPalette = canvas.OwnPalette().has_value();
  findings.OwnColours = canvas.HasOwnColours();
  return findings;
}

// What a text screen's SAUCE record, if it has one, says the file is.
void LookAtTheTail(const FileTail& tail, InputFindings& findings) {
  if (tail.Bytes.size() >= SauceRecordSize) {
    findings.ColourSign =
        SauceSign(std::string_view(tail.Bytes).substr(tail.Bytes.size() - SauceRecordSize));
  }
}

// The first block read alone, so that the checks take no time that grows
// with the input: a file that is UTF-8 or ANSI art shows it at once.
void LookAtTheFirstBlock(std::string_view chunk, InputFindings& findings) {
  const FirstBlockSigns signs = LookAtFirstBlock(chunk);
  findings.LooksLikeUtf8 = signs.Utf8;
  if (findings.ColourSign.Format == nullptr) findings.ColourSign = signs.Colour;
}

// The attribute a text screen's AttributeText names, in decimal.
std::uint8_t AttributeOf(std::string_view AttributeText) {
  unsigned value = 0;
  for (const char digit : AttributeText) value = value * 10 + static_cast<unsigned>(digit - '0');
  return static_cast<std::uint8_t>(value);
}

// A text screen's unit: its screens are held until the file ends, since
// the interface, which comes first, counts them and names their fields.
InputFindings ConvertTextToUnit(int input, const struct stat& inputStatus, int output,
                                std::string_view BaseName, std::string_view AttributeText) {
  OutputWriter writer(output, BufferSize + LongestColourScreenOutput, BuiltWriterMode());
  const auto buffer = std::make_unique<ReadBuffer>();
  InputFindings findings;
  LookAtTheTail(ReadTail(input, inputStatus), findings);
  TextScreens screens(AttributeOf(AttributeText));
  bool firstBlock = true;
  while (!screens.Over()) {
    const FailedOperation place =
        screens.BetweenLines() ? FailedOperation::EndOfInputTest : FailedOperation::ReadLine;
    const std::size_t count = ReadChunk(input, buffer->Bytes, place, writer);
    if (count == 0) break;
    const std::string_view chunk(buffer->Bytes, count);
    if (firstBlock) LookAtTheFirstBlock(chunk, findings);
    firstBlock = false;
    screens.Read(chunk);
  }
  screens.Finish();

  const auto screenAt = [&](std::size_t screen) { return screens.Screens()[screen]; };
  NoteFields(WriteScreenUnit(BaseName, screens.Screens().size(), screenAt, {}, BufferSize, writer),
             findings);
  writer.Finish();
  findings.LoneLineFeedLine = screens.LoneLineFeedLine();
  findings.DroppedScreens = screens.DroppedScreens();
  return findings;
}

// A text screen: converted as it is read, the output handed to the writer
// a buffer at a time, unless the program is held to be written in groups.
InputFindings ConvertTextScreen(int input, const struct stat& inputStatus, int output,
                                std::string_view BaseName, std::string_view AttributeText) {
  const auto buffer = std::make_unique<ReadBuffer>();
  // A buffer is handed over once it holds BufferSize bytes, and the step
  // that brings it there may add the longest line's output past that.
  OutputWriter writer(output, BufferSize + LongestLineOutput + AttributeText.size(),
                      BuiltWriterMode());

  InputFindings findings;
  LookAtTheTail(ReadTail(input, inputStatus), findings);
  ScreenProgram state;
  StartScreenProgram(BaseName, writer.Filling());
  ScreenGroups groups(BaseName, writer.Filling());
  bool firstBlock = true;
  while (!state.InputOver) {
    const FailedOperation place =
        state.BetweenLines ? FailedOperation::EndOfInputTest : FailedOperation::ReadLine;
    const std::size_t count = ReadChunk(input, buffer->Bytes, place, writer);
    if (count == 0) break;
    std::string_view chunk(buffer->Bytes, count);
    if (firstBlock) LookAtTheFirstBlock(chunk, findings);
    firstBlock = false;
    while (!chunk.empty() && !state.InputOver) {
      // A held program stays in the buffer, however long it grows.
      const std::size_t limit =
          groups.StepLimit(writer.Filling(),
                           groups.MayHand() ? BufferSize : std::numeric_limits<std::size_t>::max());
      chunk.remove_prefix(ConvertBytes(state, chunk, AttributeText, writer.Filling(), limit));
      groups.AfterStep(writer.Filling());
      if (groups.MayHand() && writer.Filling().size() >= BufferSize) writer.Hand();
    }
  }
  groups.StepLimit(writer.Filling(), writer.Filling().size());
  EndLastLine(state, AttributeText, writer.Filling());
  groups.AfterStep(writer.Filling());
  groups.Finish(writer.Filling());
  writer.Finish();
  findings.TooLargeToCompile = groups.TooLargeToCompile();
  findings.LoneLineFeedLine = state.LoneLineFeedLine;
  return findings;
}

}  // namespace

InputFindings ConvertFile(std::string_view FileName, std::string_view BaseName,
                          std::string_view OutputName, std::string_view AttributeText,
                          const ColourFormat* colourFormat, OutputKind kind) {
  NameFilesForFailures(FileName, OutputName);
  struct stat inputStatus;
  const int input = OpenInput(FileName, inputStatus);
  OutputFile output = OpenOutput(OutputName, inputStatus);
  InputFindings findings;
  if (colourFormat != nullptr) {
    findings =
        ConvertColourScreen(input, inputStatus, output.Descriptor, BaseName, *colourFormat, kind);
  } else if (kind == OutputKind::Unit) {
    findings = ConvertTextToUnit(input, inputStatus, output.Descriptor, BaseName, AttributeText);
  } else {
    findings = ConvertTextScreen(input, inputStatus, output.Descriptor, BaseName, AttributeText);
  }
  Close(input, FailedOperation::CloseInput, Transfer::Reading);
  FinishOutput(output);
  return findings;
}
