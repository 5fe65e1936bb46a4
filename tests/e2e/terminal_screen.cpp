// The pseudo-terminal and the emulator behind TerminalScreen.
#include "tests/e2e/terminal_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/process.h"

namespace {

// Long enough for the program to answer a key, short enough to type briskly.
constexpr std::chrono::milliseconds KeyPause{40};
constexpr std::chrono::milliseconds PollSlice{10};

int OnTerminalProperty(VTermProp property, VTermValue* value, void* user) {
  if (property == VTERM_PROP_CURSORVISIBLE) *static_cast<bool*>(user) = value->boolean != 0;
  return 1;
}

const VTermScreenCallbacks ScreenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = OnTerminalProperty,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

std::string Utf8(std::uint32_t code) {
  std::string bytes;
  if (code < 0x80) {
    bytes += static_cast<char>(code);
  } else if (code < 0x800) {
    bytes += static_cast<char>(0xC0 | (code >> 6));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    bytes += static_cast<char>(0xE0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (code >> 18));
    bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  }
  return bytes;
}

int PaletteIndex(const VTermColor& color, bool isDefault) {
  if (isDefault) return DefaultColor;
  if (VTERM_COLOR_IS_INDEXED(&color)) return color.indexed.idx;
  // Only SGR 38/48 with RGB give such a colour.
  return DirectColor(color.rgb.red, color.rgb.green, color.rgb.blue);
}

void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw std::runtime_error("cannot write to the pseudo-terminal");
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Runs in the forked child, which becomes the session's leader as a shell
// is: the program, forked again, gets a process group of its own and the
// terminal's foreground; this process only waits for it and ends as it
// ends, stopped jobs included, which it waits for further.
void BecomeAJobsShell() {
  const pid_t job = fork();
  if (job < 0) _exit(126);
  if (job == 0) {
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    return;  // on to exec the program
  }
  setpgid(job, job);
  signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(STDIN_FILENO, job);
  int status = 0;
  while (waitpid(job, &status, 0) != job || !(WIFEXITED(status) || WIFSIGNALED(status))) {
  }
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  signal(WTERMSIG(status), SIG_DFL);
  kill(getpid(), WTERMSIG(status));
  _exit(126);
}

}  // namespace

TerminalScreen::TerminalScreen() : TerminalScreen(TerminalRows, TerminalColumns) {}

TerminalScreen::TerminalScreen(int rows, int columns) : rows_(rows), columns_(columns) {
  terminal_ = vterm_new(rows_, columns_);
  vterm_set_utf8(terminal_, 1);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_set_callbacks(screen_, &ScreenCallbacks, &cursorVisible_);
  vterm_screen_reset(screen_, 1);
}

TerminalScreen::~TerminalScreen() {
  if (child_ > 0 && !exitStatus_) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (controller_ >= 0) close(controller_);
  if (programSide_ >= 0) close(programSide_);
  vterm_free(terminal_);
}

void TerminalScreen::StartAsAJob(const std::vector<std::string>& arguments,
                                 const std::vector<std::string>& environment,
                                 const std::filesystem::path& directory) {
  asAJob_ = true;
  Start(arguments, environment, directory);
}

bool TerminalScreen::JobStopped() const {
  const pid_t job = tcgetpgrp(controller_);
  std::ifstream stat("/proc/" + std::to_string(job) + "/stat");
  std::string line;
  std::getline(stat, line);
  // pid (name) state ...: the name may hold blanks, so the state is read
  // after the last parenthesis.
  const std::size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'T';
}

void TerminalScreen::ContinueJob() {
  kill(-tcgetpgrp(controller_), SIGCONT);
}

void TerminalScreen::Draw(std::string_view bytes) {
  vterm_input_write(terminal_, bytes.data(), bytes.size());
}

void TerminalScreen::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(terminal_, rows_, columns_);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  ioctl(controller_, TIOCSWINSZ, &size);
}

void TerminalScreen::Start(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment,
                           const std::filesystem::path& directory) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  if (openpty(&controller_, &programSide_, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("openpty failed");
  fcntl(controller_, F_SETFD, FD_CLOEXEC);
  tcgetattr(programSide_, &modesBefore_);

  child_ = StartProcess(arguments, environment, [&] {
    // The pty becomes the child's controlling terminal, as a terminal
    // emulator's shell would have it, so Ctrl-C reaches it as a signal.
    if (login_tty(programSide_) != 0 || chdir(directory.c_str()) != 0) _exit(126);
    if (asAJob_) BecomeAJobsShell();
  });
}

void TerminalScreen::Type(std::string_view key) {
  WriteAll(controller_, key);
  Pump(KeyPause);
}

void TerminalScreen::Signal(int signal) {
  kill(child_, signal);
}

void TerminalScreen::HangUp() {
  close(controller_);
  controller_ = -1;
}

void TerminalScreen::Pump(std::chrono::milliseconds wait) {
  pollfd readable{.fd = controller_, .events = POLLIN, .revents = 0};
  if (poll(&readable, 1, static_cast<int>(wait.count())) <= 0) return;
  char bytes[4096];
  ssize_t count = read(controller_, bytes, sizeof bytes);
  if (count <= 0) return;
  bytesRead_ += static_cast<std::uint64_t>(count);
  // libvterm takes a character cut between two writes for two bad ones, so
  // the start of one that a read cut waits for the rest.
  std::string input = heldBack_ + std::string(bytes, static_cast<std::size_t>(count));
  heldBack_.clear();
  for (std::size_t back = 1; back <= 3 && back <= input.size(); ++back) {
    const auto byte = static_cast<unsigned char>(input[input.size() - back]);
    if ((byte & 0xc0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
    if (length > back) {
      heldBack_ = input.substr(input.size() - back);
      input.resize(input.size() - back);
    }
    break;
  }
  vterm_input_write(terminal_, input.data(), input.size());
  while (std::size_t answer = vterm_output_read(terminal_, bytes, sizeof bytes))
    WriteAll(controller_, std::string_view(bytes, answer));
}

bool TerminalScreen::Exited() {
  if (exitStatus_) return true;
  int status = 0;
  if (waitpid(child_, &status, WNOHANG) != child_) return false;
  exitStatus_ = StatusOf(status);
  return true;
}

bool TerminalScreen::WaitUntil(const std::function<bool()>& condition,
                               std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (Exited()) {
      // What the program wrote before it ended is still in the pty.
      for (int quietSlices = 0; quietSlices < 5 && !condition(); ++quietSlices) Pump(PollSlice);
      return condition();
    }
    Pump(PollSlice);
  }
  return true;
}

// A program waiting for a key is asleep in a read of its standard input:
// system call 0 (read on x86-64 and the like) on descriptor 0. A read
// counts once it has returned, so one asleep with more reads done than at
// the last wait is a new one, not the last one still to see its key. What
// it wrote before may still be on its way through the pty, so the wait
// goes on until as many bytes as it wrote have been read from it; a line
// end made two bytes or a key's echo may leave a few bytes behind, the
// end of a screen operation, which shows nothing.
bool TerminalScreen::WaitForKeyRead(std::chrono::milliseconds patience) {
  const std::string process = "/proc/" + std::to_string(child_);
  std::uint64_t readsNow = 0;
  const bool waiting = WaitUntil(
      [&] {
        std::ifstream call(process + "/syscall");
        std::string number, descriptor;
        if (!(call >> number >> descriptor) || number != "0" || descriptor != "0x0") return false;
        std::uint64_t written = 0;
        std::ifstream counts(process + "/io");
        for (std::string name; counts >> name;) {
          std::uint64_t value = 0;
          counts >> value;
          if (name == "wchar:") written = value;
          if (name == "syscr:") readsNow = value;
        }
        if (readsNow <= readsAtLastKeyRead_) return false;
        pollfd readable{.fd = controller_, .events = POLLIN, .revents = 0};
        while (poll(&readable, 1, 0) > 0 && (readable.revents & POLLIN) != 0) {
          Pump(std::chrono::milliseconds(0));
        }
        return bytesRead_ >= written;
      },
      patience);
  if (waiting) readsAtLastKeyRead_ = readsNow;
  return waiting;
}

bool TerminalScreen::WaitForText(int row, int column, std::string_view text) {
  return WaitUntil([&] {
    return Row(row).compare(static_cast<std::size_t>(column - 1), text.size(), text) == 0;
  });
}

std::optional<int> TerminalScreen::WaitForExit(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!Exited()) {
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    Pump(PollSlice);
  }
  // Drain: the slave side stays open here, so the end shows as silence.
  pollfd readable{.fd = controller_, .events = POLLIN, .revents = 0};
  while (poll(&readable, 1, 50) > 0) Pump(PollSlice);
  return exitStatus_;
}

ScreenCell TerminalScreen::Cell(int row, int column) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{.row = row - 1, .col = column - 1}, &cell);
  ScreenCell seen;
  seen.Character = cell.chars[0] == 0 ? " " : "";
  for (int index = 0; index < VTERM_MAX_CHARS_PER_CELL && cell.chars[index] != 0; ++index)
    seen.Character += Utf8(cell.chars[index]);
  seen.Look.Foreground = PaletteIndex(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  seen.Look.Background = PaletteIndex(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  seen.Look.Bold = cell.attrs.bold;
  seen.Look.Blink = cell.attrs.blink;
  seen.Look.Reverse = cell.attrs.reverse;
  return seen;
}

std::string TerminalScreen::Row(int row) const {
  std::string characters;
  for (int column = 1; column <= columns_; ++column) characters += Cell(row, column).Character;
  return characters;
}

std::string TerminalScreen::Dump() const {
  std::ostringstream text;
  for (int row = 1; row <= rows_; ++row) {
    text.width(2);
    text << row << " |" << Row(row) << "|\n";
  }
  return text.str();
}

ScreenCursor TerminalScreen::Cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return ScreenCursor{
      .Row = position.row + 1, .Column = position.col + 1, .Visible = cursorVisible_};
}

CellLook TerminalScreen::Pen() const {
  const VTermState* state = vterm_obtain_state(terminal_);
  auto attribute = [&](VTermAttr which) {
    VTermValue value{};
    vterm_state_get_penattr(state, which, &value);
    return value;
  };
  const VTermColor foreground = attribute(VTERM_ATTR_FOREGROUND).color;
  const VTermColor background = attribute(VTERM_ATTR_BACKGROUND).color;
  return CellLook{
      .Foreground = PaletteIndex(foreground, VTERM_COLOR_IS_DEFAULT_FG(&foreground)),
      .Background = PaletteIndex(background, VTERM_COLOR_IS_DEFAULT_BG(&background)),
      .Bold = attribute(VTERM_ATTR_BOLD).boolean != 0,
      .Blink = attribute(VTERM_ATTR_BLINK).boolean != 0,
      .Reverse = attribute(VTERM_ATTR_REVERSE).boolean != 0,
  };
}

termios TerminalScreen::ModesNow() const {
  termios modes{};
  tcgetattr(programSide_, &modes);
  return modes;
}

std::vector<std::string> ControlledEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> environment = {"TERM=xterm-256color", "PATH=/usr/bin:/bin"};
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(environment, [&](const std::string& entry) {
      return entry.compare(0, name.size() + 1, name + "=") == 0;
    });
    if (change.find('=') != std::string::npos) environment.push_back(change);
  }
  return environment;
}

std::ostream& operator<<(std::ostream& out, const CellLook& look) {
  out << "{foreground " << look.Foreground << ", background " << look.Background;
  if (look.Bold) out << ", bold";
  if (look.Blink) out << ", blink";
  if (look.Reverse) out << ", reverse";
  return out << "}";
}
