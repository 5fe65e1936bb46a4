// ConvertFile: the two files around the conversion. The input is read in
// large chunks and the output written in large chunks, so the number of
// system calls and the memory in use do not grow with the lines.
#include "converter/conversion/convert_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "converter/base/bounded_text.h"
#include "converter/colour/canvas.h"
#include "converter/colour/colour_program.h"
#include "converter/colour/sauce_record.h"
#include "converter/files/error_codes.h"
#include "converter/files/output_writer.h"
#include "converter/files/run_time_error.h"
#include "converter/files/standard_error.h"
#include "converter/text/screen_groups.h"
#include "converter/text/screen_program.h"
#include "converter/unit/drawn_screen.h"
#include "converter/unit/screen_unit.h"
#include "converter/unit/text_screens.h"
#include "pc/control_codes.h"
#include "posix/retry_interrupted.h"

namespace {

// A chunk of input stays in the processor's cache while it is converted.
constexpr std::size_t ReadSize = 64 * 1024;
// The output goes to the writer in buffers of this size. The kernel's work
// per write is large, so fewer and longer writes make the run markedly
// shorter, most of all on long lines, which convert fast (figures in
// bench/README.md, "Figures behind the code's choices": "Write size"). The
// three buffers in flight cost 3 MiB, fixed, whatever the length of the
// input.
constexpr std::size_t BufferSize = 1024 * 1024;

// The kernel copies a read several times faster into a buffer that starts on
// a page than into one that does not, and the heap gives no such start.
constexpr std::size_t PageSize = 4096;
struct alignas(PageSize) ReadBuffer {
  char Bytes[ReadSize];
};
constexpr mode_t NewFileMode = 0666;  // the umask takes away what it should

// A name as the system calls want it: NUL-terminated. Names are at most 14
// characters throughout the program.
class PathText {
 public:
  explicit PathText(std::string_view name) {
    const FileNameText bounded = name;
    std::size_t length = 0;
    for (char character : bounded.view()) characters_[length++] = character;
    characters_[length] = '\0';
  }
  const char* c_str() const { return characters_; }

 private:
  char characters_[FileNameText::capacity() + 1];
};

// ENOENT means a missing file or a missing directory on the way to it; the
// report tells them apart.
bool DirectoryOfPathIsMissing(const PathText& path) {
  const std::string_view name = path.c_str();
  const std::size_t separator = name.rfind('/');
  if (separator == std::string_view::npos || separator == 0) return false;
  const std::string directory(name.substr(0, separator));
  struct stat status;
  return ::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode);
}

[[noreturn]] void FailWithErrno(FailedOperation place, Transfer transfer) {
  const int reason = errno;
  RunTimeError(ErrorCodeFor(reason, transfer), place, reason);
}

// The code tells a missing directory from a missing file; the line on
// standard error keeps the system's own reason.
[[noreturn]] void FailToOpen(const PathText& path, FailedOperation place, Transfer transfer) {
  const int reason = errno;
  const bool directoryMissing = reason == ENOENT && DirectoryOfPathIsMissing(path);
  RunTimeError(ErrorCodeFor(directoryMissing ? ENOTDIR : reason, transfer), place, reason);
}

int OpenRetrying(const PathText& path, int flags) {
  return RetryInterrupted([&] { return ::open(path.c_str(), flags, NewFileMode); });
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int OpenInput(const PathText& path, struct stat& status) {
  const int input = OpenRetrying(path, O_RDONLY | O_CLOEXEC);
  if (input < 0) FailToOpen(path, FailedOperation::OpenInput, Transfer::Reading);
  if (::fstat(input, &status) != 0) FailWithErrno(FailedOperation::OpenInput, Transfer::Reading);
  // Reading a directory gives nothing sensible, so it is refused before any
  // output exists.
  if (S_ISDIR(status.st_mode)) {
    RunTimeError(ErrorCodeFor(EISDIR, Transfer::Reading), FailedOperation::OpenInput, EISDIR);
  }
  return input;
}

[[noreturn]] void RefuseSameFile() {
  RunTimeError(ErrorCodeFor(EACCES, Transfer::Writing), FailedOperation::RefuseSameFile, EACCES);
}

bool Empty(int descriptor) {
  return RetryInterrupted([&] { return ::ftruncate(descriptor, 0); }) == 0;
}

// ext4 marks a file truncated to nothing so that its next close writes all
// of its new content to disk, lest a program that rewrites a file in place
// leave it empty after a crash, and the close waits for that; the next run's
// truncation then waits for those writes in turn, and converting again onto
// a large output took far longer than onto a new file (figures: "Emptying").
// So the emptying goes through a descriptor of its own, closed before any
// byte is written: the mark is spent on that close, which finds nothing to
// write, and the new content reaches the disk as a new file's does, in the
// background. (After a crash the output is then what a new one would be;
// and a program that watches the file for closes sees one more, of the
// emptied file.)
// If the name no longer leads to the same file, the writing descriptor
// empties it itself.
bool EmptyThroughAnotherDescriptor(const PathText& path, const struct stat& outputStatus) {
  const int emptier = OpenRetrying(path, O_WRONLY | O_CLOEXEC);
  if (emptier < 0) return false;
  struct stat status;
  if (::fstat(emptier, &status) != 0 || !SameFile(status, outputStatus)) {
    ::close(emptier);
    return false;
  }
  if (!Empty(emptier) || (::close(emptier) != 0 && errno != EINTR)) {
    FailWithErrno(FailedOperation::CreateOutput, Transfer::Writing);
  }
  return true;
}

// Runs that write the same output (two inputs with one name before the dot,
// a batch started side by side) take turns: each holds the whole file locked
// from before its emptying to its close, so the file is always one whole
// program, the last one's, and never one program over another's tail. The
// lock belongs to the open file, not to the process, so closing the other
// descriptor that empties the file does not let it go. The wait is a wait
// like the open of a FIFO: an ending signal ends velk from its handler, and
// a second Ctrl-C too. A run that would look hung says why it waits, once,
// unless its turn comes within a moment, as it does behind a run that is
// only finishing.
void LockOutput(int output, std::string_view OutputName) {
  constexpr int QuietWaitMilliseconds = 200;
  constexpr int LookEveryMilliseconds = 10;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;  // from the start, and a length of 0: to any end
  for (int waited = 0; waited < QuietWaitMilliseconds; waited += LookEveryMilliseconds) {
    if (::fcntl(output, F_OFD_SETLK, &whole) == 0) return;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
      FailWithErrno(FailedOperation::LockOutput, Transfer::Writing);
    }
    ::poll(nullptr, 0, LookEveryMilliseconds);
  }
  std::string waiting = "velk: waiting for another run writing '";
  WriteStandardErrorLine(waiting.append(OutputName).append("' to finish"));
  if (RetryInterrupted([&] { return ::fcntl(output, F_OFD_SETLKW, &whole); }) != 0) {
    FailWithErrno(FailedOperation::LockOutput, Transfer::Writing);
  }
}

// Creating the output must not empty the input when both are one file ("velk
// DEMO.TP", or a link between the two names). The check before the open names
// the refusal even when the input is read-only; the check on the opened file
// is the one that holds, since the name could change in between. Only then is
// the file emptied, and only a regular file that holds anything: devices
// cannot be truncated and need not be, and a new file, being empty, need not
// be either. Its length is looked at once the lock is held, since the run
// that held it before may have written into a file that was new. The file
// keeps its owner, its mode and its other names: it is the file of that name,
// emptied, not a new one put in its place.
int CreateOutput(const PathText& path, const struct stat& inputStatus) {
  struct stat status;
  if (::stat(path.c_str(), &status) == 0 && SameFile(status, inputStatus)) RefuseSameFile();

  const int output = OpenRetrying(path, O_WRONLY | O_CREAT | O_CLOEXEC);
  if (output < 0) FailToOpen(path, FailedOperation::CreateOutput, Transfer::Writing);
  LockOutput(output, path.c_str());
  if (::fstat(output, &status) != 0)
    FailWithErrno(FailedOperation::CreateOutput, Transfer::Writing);
  if (SameFile(status, inputStatus)) RefuseSameFile();
  if (S_ISREG(status.st_mode) && status.st_size > 0 &&
      !EmptyThroughAnotherDescriptor(path, status) && !Empty(output)) {
    FailWithErrno(FailedOperation::CreateOutput, Transfer::Writing);
  }
  return output;
}

// A read that fails comes after the writes of what was handed over before
// it, so a failure among those writes is the one reported.
std::size_t ReadChunk(int input, char* buffer, FailedOperation place, OutputWriter& writer) {
  const ssize_t count = RetryInterrupted([&] { return ::read(input, buffer, ReadSize); });
  if (count < 0) {
    const int reason = errno;
    writer.WriteHanded();
    errno = reason;
    FailWithErrno(place, Transfer::Reading);
  }
  return static_cast<std::size_t>(count);
}

// A colour screen's SAUCE record stands in its last bytes, after the 1Ah
// that ends the text, so the conversion never reads it. Only a regular file
// has last bytes to read without reading all before them; the record is for
// a warning only, so a read that fails leaves it unknown.
ColourScreenSign ReadSauceSign(int input, const struct stat& status) {
  if (!S_ISREG(status.st_mode) || status.st_size < static_cast<off_t>(SauceRecordSize)) {
    return {};
  }
  char record[SauceRecordSize];
  const ssize_t count = RetryInterrupted([&] {
    return ::pread(input, record, sizeof record,
                   status.st_size - static_cast<off_t>(SauceRecordSize));
  });
  if (count != static_cast<ssize_t>(sizeof record)) return {};
  return SauceSign(std::string_view(record, sizeof record));
}

// close is not retried: after EINTR the descriptor is gone all the same.
void Close(int descriptor, FailedOperation place, Transfer transfer) {
  if (::close(descriptor) != 0 && errno != EINTR) FailWithErrno(place, transfer);
}

// The file's last bytes, where a SAUCE record would be, and the file's
// size. A file that cannot be read at an offset (a pipe, a terminal) is
// read as having none.
struct FileTail {
  std::string Bytes;
  std::uint64_t FileSize = 0;
};

FileTail ReadTail(int input, const struct stat& status) {
  FileTail tail;
  if (!S_ISREG(status.st_mode) || status.st_size <= 0) return tail;
  tail.FileSize = static_cast<std::uint64_t>(status.st_size);
  const std::size_t size =
      static_cast<std::size_t>(std::min<std::uint64_t>(tail.FileSize, LargestSauceTrailer + 1));
  tail.Bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = RetryInterrupted([&] {
      return ::pread(input, tail.Bytes.data() + done, size - done,
                     static_cast<off_t>(tail.FileSize - size + done));
    });
    if (count < 0) FailWithErrno(FailedOperation::ReadLine, Transfer::Reading);
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  tail.Bytes.resize(done);
  return tail;
}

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
InputFindings ConvertColourScreen(int input, const struct stat& inputStatus, int output,
                                  std::string_view BaseName, const ColourFormat& format,
                                  OutputKind kind) {
  const ColourLayout layout = LayoutOf(ReadTail(input, inputStatus), format);
  OutputWriter writer(output, BufferSize + LongestColourScreenOutput, BuiltWriterMode());

  Canvas canvas;
  const std::unique_ptr<ColourReader> reader = format.MakeReader(canvas, layout.Sauce);
  const auto buffer = std::make_unique<ReadBuffer>();
  InputFindings findings;
  if (layout.Record) {
    const ColourFormat* recordsFormat = FormatOfSauce(*layout.Record);
    if (recordsFormat != nullptr && recordsFormat != &format) {
      findings.ColourSign = {recordsFormat, true};
    }
  }
  std::uint64_t left = layout.ArtSize;
  bool firstBlock = true;
  while (left > 0 && !reader->Over()) {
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
  if (kind == OutputKind::Unit) findings.CodesLeftAsText = false;
  // Art that a record makes wider but that stays inside 80 columns loses
  // nothing.
  if (!canvas.DroppedColumns()) findings.CutWidth = 0;
  if (layout.Record && !format.SauceKind(*layout.Record)) {
    findings.OtherKindOfRecord = true;
    findings.RecordDataType = layout.Record->DataType;
    findings.RecordFileType = layout.Record->FileType;
  }
  findings.DroppedRows = canvas.DroppedRows();
  findings.OwnPalette = canvas.OwnPalette().has_value();
  return findings;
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
  findings.ColourSign = ReadSauceSign(input, inputStatus);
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

}  // namespace

InputFindings ConvertFile(std::string_view FileName, std::string_view BaseName,
                          std::string_view OutputName, std::string_view AttributeText,
                          const ColourFormat* colourFormat, OutputKind kind) {
  NameFilesForFailures(FileName, OutputName);
  struct stat inputStatus;
  const int input = OpenInput(PathText(FileName), inputStatus);
  const int output = CreateOutput(PathText(OutputName), inputStatus);
  if (colourFormat != nullptr || kind == OutputKind::Unit) {
    const InputFindings findings =
        colourFormat != nullptr
            ? ConvertColourScreen(input, inputStatus, output, BaseName, *colourFormat, kind)
            : ConvertTextToUnit(input, inputStatus, output, BaseName, AttributeText);
    Close(input, FailedOperation::CloseInput, Transfer::Reading);
    Close(output, FailedOperation::CloseOutput, Transfer::Writing);
    return findings;
  }

  const auto buffer = std::make_unique<ReadBuffer>();
  // A buffer is handed over once it holds BufferSize bytes, and the step
  // that brings it there may add the longest line's output past that.
  OutputWriter writer(output, BufferSize + LongestLineOutput + AttributeText.size(),
                      BuiltWriterMode());

  InputFindings findings;
  findings.ColourSign = ReadSauceSign(input, inputStatus);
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

  Close(input, FailedOperation::CloseInput, Transfer::Reading);
  Close(output, FailedOperation::CloseOutput, Transfer::Writing);
  findings.LoneLineFeedLine = state.LoneLineFeedLine;
  return findings;
}
