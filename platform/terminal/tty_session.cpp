#include "platform/terminal/tty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/signals.h"

namespace pc {

std::vector<TerminalMode> ProgramModes(const TerminfoEntry& terminfo, int cursor_style) {
  std::vector<TerminalMode> modes;
  // The shell's screen stays as it is on the main screen; a terminal
  // without an alternate screen is drawn over.
  if (!terminfo.enter_alternate.empty() && !terminfo.leave_alternate.empty()) {
    modes.push_back({"alternate screen", terminfo.enter_alternate, terminfo.leave_alternate});
  }
  modes.push_back({"bracketed paste", "\x1b[?2004h", "\x1b[?2004l"});
  // Writing the last cell of a row must not scroll the screen.
  modes.push_back({"no autowrap", "\x1b[?7l", "\x1b[?7h"});
  // The display shows, hides and shapes the cursor as the PC's; the
  // terminal's own shape and visibility come back at the end.
  const int style = cursor_style >= 0 && cursor_style <= 6 ? cursor_style : 0;
  modes.push_back(
      {"cursor", "",
       "\x1b[" + std::to_string(style) + " q" +
           (terminfo.show_cursor.empty() ? std::string("\x1b[?25h") : terminfo.show_cursor)});
  modes.push_back(
      {"colours", "\x1b[0m\x1b[2J",
       terminfo.plain_attributes.empty() ? std::string("\x1b[0m") : terminfo.plain_attributes});
  return modes;
}

std::string ResetBytes(const std::vector<TerminalMode>& modes) {
  std::string bytes;
  for (auto mode = modes.rbegin(); mode != modes.rend(); ++mode) bytes += mode->reset;
  return bytes;
}

std::unique_ptr<TtySession> TtySession::Open(std::string* error) {
  std::unique_ptr<TtySession> session(new TtySession());
  // An open file description of our own, so non-blocking reads touch
  // nothing the shell shares.
  session->fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (session->fd_ < 0) {
    *error = "no terminal to run in (/dev/tty); set LOVEMETER_DISPLAY=headless";
    return nullptr;
  }
  auto terminfo = LoadTerminfo(session->fd_, error);
  if (!terminfo) return nullptr;
  session->terminfo_ = *terminfo;
  session->modes_ = ProgramModes(session->terminfo_);
  return session;
}

TtySession::~TtySession() {
  HandBack();
  if (fd_ >= 0) ::close(fd_);
}

void TtySession::Take() {
  if (taken_ || fd_ < 0 || gone_) return;
  have_saved_ = ::tcgetattr(fd_, &saved_) == 0;
  if (have_saved_) {
    struct termios program = saved_;
    program.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);  // Ctrl-C still raises SIGINT
    program.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);   // Ctrl-S, Ctrl-Q and Enter as keys
    program.c_cc[VMIN] = 1;
    program.c_cc[VTIME] = 0;
    ::tcsetattr(fd_, TCSANOW, &program);
  }
  taken_ = true;
  const std::string reset = ResetBytes(modes_);
  SetCrashRestore(fd_, reset, have_saved_ ? &saved_ : nullptr);
  std::string set;
  for (const TerminalMode& mode : modes_) set += mode.set;
  Write(set);
}

void TtySession::RestoreCursorStyle(int style) {
  modes_ = ProgramModes(terminfo_, style);
  if (taken_) SetCrashRestore(fd_, ResetBytes(modes_), have_saved_ ? &saved_ : nullptr);
}

void TtySession::HandBack() {
  if (!taken_) return;
  taken_ = false;
  SetCrashRestore(-1, {}, nullptr);
  Write(ResetBytes(modes_));
  if (have_saved_ && !gone_) ::tcsetattr(fd_, TCSADRAIN, &saved_);
}

bool TtySession::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    if (fd_ < 0 || gone_) return false;
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd out{fd_, POLLOUT, 0};
      // A terminal that takes nothing for a second loses this frame only.
      if (::poll(&out, 1, 1000) <= 0 || (out.revents & (POLLHUP | POLLERR))) return false;
      continue;
    }
    if (n <= 0) {
      if (n < 0 && (errno == EIO || errno == ENXIO)) gone_ = true;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

long TtySession::Read(uint8_t* buffer, std::size_t size) {
  if (fd_ < 0 || gone_) return -1;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n > 0) return n;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return 0;
    // With at least one byte to wait for, a read that ends without one
    // means the terminal has hung up.
    gone_ = true;
    return -1;
  }
}

TerminalSize SizeFromWindow(int columns, int rows) {
  if (columns <= 0 || rows < 0 || columns > kLargestTerminalColumns ||
      rows > kLargestTerminalRows) {
    return TerminalSize{};
  }
  return TerminalSize{columns, rows};
}

TerminalSize TtySession::Size() const {
  struct winsize ws {};
  if (fd_ < 0 || ::ioctl(fd_, TIOCGWINSZ, &ws) != 0) return TerminalSize{};
  return SizeFromWindow(ws.ws_col, ws.ws_row);
}

}  // namespace pc
