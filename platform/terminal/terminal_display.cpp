#include "platform/terminal/terminal_display.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/bios_keyboard.h"
#include "platform/cga_layout.h"
#include "platform/cp437.h"
#include "platform/host_io.h"
#include "platform/machine.h"
#include "platform/terminal/curses_session.h"
#include "platform/terminal/picture_writer.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_exchange.h"

namespace pc {
namespace {

constexpr int64_t kBlinkHalfPeriodUs = kCgaBlinkHalfPeriodMicros;
constexpr int64_t kFrameIntervalUs = kCgaFrameMicros;  // at most one frame per CGA refresh
// Mosaics cost more: a picture at most every other refresh.
constexpr int64_t kPictureIntervalUs = 2 * kCgaFrameMicros;
constexpr int64_t kLongestIdleUs = 100'000;
constexpr int64_t kWorkingLagUs = 200'000;
// How long an Esc held as the possible start of a late answer waits.
constexpr int64_t kLateReplyEscDelayUs = 25'000;

// Terminal modes the display turns on are each turned off at the end.
constexpr const char* kEnterModes = "\x1b[?2004h\x1b[?7l\x1b[0m\x1b[2J";
// SGR off, cursor shape and visibility back, paste off, wrap back on, and
// out of the alternate screen: the bytes a crash also sends.
constexpr const char* kLeaveModes = "\x1b[0m\x1b[0 q\x1b[?25h\x1b[?2004l\x1b[?7h\x1b[?1049l";

constexpr const char* kBeginFrame = "\x1b[?2026h";
constexpr const char* kEndFrame = "\x1b[?2026l";

// For the crash handler: only what async-signal-safe calls can use.
int g_crash_fd = -1;
struct termios g_saved_termios {};
bool g_have_termios = false;
int g_winch_pipe[2] = {-1, -1};

extern "C" void OnCrash(int sig) {
  if (g_crash_fd >= 0) {
    const ssize_t ignored = ::write(g_crash_fd, kLeaveModes, std::strlen(kLeaveModes));
    (void)ignored;
    if (g_have_termios) ::tcsetattr(g_crash_fd, TCSANOW, &g_saved_termios);
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

extern "C" void OnWinch(int) {
  const int saved = errno;
  const char b = 'w';
  const ssize_t ignored = ::write(g_winch_pipe[1], &b, 1);
  (void)ignored;
  errno = saved;
}

int64_t MonotonicMicros() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

// The text screen as the cell writer takes it; the cursor kept on the screen.
void FillTextFrame(const ActiveScreen& screen, TextFrame& frame) {
  const AdapterState& s = screen.state;
  frame.columns = s.columns;
  frame.monochrome = s.monochrome;
  frame.blink_enabled = s.blink_enabled;
  for (std::size_t i = 0; i < static_cast<std::size_t>(s.columns) * kTextRows; ++i) {
    frame.chars[i] = screen.cells[i].character;
    frame.attrs[i] = screen.cells[i].attribute;
  }
  frame.cursor_column = std::min(s.cursor_column, s.columns - 1);
  frame.cursor_row = std::min(s.cursor_row, kTextRows - 1);
  frame.cursor = s.cursor_look;
}

}  // namespace

std::unique_ptr<TerminalDisplay> TerminalDisplay::Open(const Settings& settings,
                                                       std::string* error) {
  std::unique_ptr<TerminalDisplay> display(new TerminalDisplay());
  if (!display->Start(settings, error)) return nullptr;
  return display;
}

bool TerminalDisplay::Start(const Settings& settings, std::string* error) {
  settings_ = settings;
  // An open file description of our own, so non-blocking reads touch
  // nothing the shell shares.
  tty_fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (tty_fd_ < 0) {
    *error = "no terminal to run in (/dev/tty); set LOVEMETER_DISPLAY=headless";
    return false;
  }
  g_have_termios = ::tcgetattr(tty_fd_, &g_saved_termios) == 0;
  curses_.reset(CursesSession::Open(tty_fd_, error));
  if (!curses_) return false;
  if (struct termios t{}; ::tcgetattr(tty_fd_, &t) == 0) {
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);  // Ctrl-S and Ctrl-Q are keys too
    ::tcsetattr(tty_fd_, TCSANOW, &t);
  }

  std::setlocale(LC_CTYPE, "");
  output_.set_fd(tty_fd_);
  WriteTty(curses_->enter_alternate());
  // Asked on the alternate screen: whatever a terminal prints of questions
  // it does not know is cleared with it.
  std::string typed;
  const TerminalReplies replies = AskTerminal(tty_fd_, kReplyTimeoutMs, &replies_, &typed);
  late_replies_ = !replies.answered;
  // The program's time starts once the terminal has answered (or not).
  real_start_us_ = MonotonicMicros();
  std::vector<KeyCode> keys;
  parser_.Feed(typed, &keys);
  queued_keys_.insert(queued_keys_.end(), keys.begin(), keys.end());
  struct winsize ws {};
  const bool have_pixels = ::ioctl(tty_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 &&
                           ws.ws_row > 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0;
  const TerminalCapabilities caps =
      DecideCapabilities(replies,
                         EnvironmentFromProcess(curses_->colors(), curses_->direct_color(),
                                                have_pixels ? ws.ws_xpixel / ws.ws_col : 0,
                                                have_pixels ? ws.ws_ypixel / ws.ws_row : 0),
                         settings.graphics, settings.colors);
  WriterOptions options;
  options.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  options.depth = caps.depth;
  options.cga_colors = caps.cga_colors;
  writer_ = std::make_unique<CellWriter>(options);
  pictures_ = std::make_unique<PictureWriter>(caps, options);

  stdout_is_terminal_ = ::isatty(STDOUT_FILENO);
  if (::pipe2(g_winch_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    struct sigaction winch {};
    winch.sa_handler = OnWinch;
    winch.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &winch, nullptr);
  }
  g_crash_fd = tty_fd_;
  struct sigaction crash {};
  crash.sa_handler = OnCrash;
  crash.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) sigaction(sig, &crash, nullptr);

  WriteTty(kEnterModes);
  CheckSize();
  return true;
}

TerminalDisplay::~TerminalDisplay() {
  Restore(true);
}

void TerminalDisplay::Restore(bool terminal_alive) {
  if (restored_ || tty_fd_ < 0) return;
  restored_ = true;
  if (terminal_alive) {
    if (pictures_) WriteTty(pictures_->Clear());
    WriteTty(kLeaveModes);
    output_.Drain(1000);
    if (g_have_termios) ::tcsetattr(tty_fd_, TCSADRAIN, &g_saved_termios);
  }
  if (curses_) curses_->Close();
  g_crash_fd = -1;
  ::close(tty_fd_);
  tty_fd_ = -1;
}

void TerminalDisplay::WriteTty(std::string_view bytes) {
  output_.Write(bytes);
}

int64_t TerminalDisplay::RealMicros() const {
  return MonotonicMicros() - real_start_us_;
}

void TerminalDisplay::CheckSize() {
  struct winsize ws {};
  if (::ioctl(tty_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) {
    term_cols_ = ws.ws_col;
    term_rows_ = ws.ws_row;
  }
  too_small_ = term_cols_ < kTextColumns || term_rows_ < kTextRows;
  WriterOptions options = writer_->options();
  options.origin_x = too_small_ ? 0 : (term_cols_ - kTextColumns) / 2;
  options.origin_y = too_small_ ? 0 : (term_rows_ - kTextRows) / 2;
  options.terminal_columns = term_cols_;
  writer_ = std::make_unique<CellWriter>(options);
  WriteTty(ClearToBlack(writer_->options()));
  pictures_->Invalidate();
  presented_.reset();
  graphics_shown_ = false;
  if (too_small_) {
    char notice[160];
    std::snprintf(notice, sizeof notice,
                  "\x1b[?25l\x1b[1;1HPerbesar terminal ke 80x25 (sekarang %dx%d).\x1b[2;1H"
                  "Enlarge the terminal to 80x25 (now %dx%d).",
                  term_cols_, term_rows_, term_cols_, term_rows_);
    WriteTty(notice);
  }
}

void TerminalDisplay::TakeInput(Machine& machine) {
  uint8_t buffer[4096];
  for (;;) {
    const ssize_t n = ::read(tty_fd_, buffer, sizeof buffer);
    if (n <= 0) break;
    std::vector<KeyCode> keys;
    if (late_replies_) {
      std::string typed;
      replies_.Feed(
          std::string_view(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n)),
          &typed);
      parser_.Feed(typed, &keys);
      // Until the device attributes come, answers are taken out of the
      // keys (they cost an Alt-Shift-P or Alt-_ nothing here uses).
      if (replies_.replies().answered) {
        late_replies_ = false;
        typed.clear();
        replies_.Finish(&typed);
        parser_.Feed(typed, &keys);
      }
    } else {
      parser_.Feed(buffer, static_cast<std::size_t>(n), &keys);
    }
    queued_keys_.insert(queued_keys_.end(), keys.begin(), keys.end());
    last_input_us_ = RealMicros();
    if (n < static_cast<ssize_t>(sizeof buffer)) break;
  }
  const int64_t quiet = RealMicros() - last_input_us_;
  std::vector<KeyCode> keys;
  if (late_replies_ && replies_.Holding() && quiet >= kLateReplyEscDelayUs) {
    std::string held;
    replies_.Finish(&held);  // a lone Esc held as a possible answer is the Esc key
    parser_.Feed(held, &keys);
  }
  if (const auto wait = parser_.PendingTimeout(); wait && quiet >= *wait) parser_.Timeout(&keys);
  queued_keys_.insert(queued_keys_.end(), keys.begin(), keys.end());
  MoveKeysToBios(machine);
}

void TerminalDisplay::MoveKeysToBios(Machine& machine) {
  while (!queued_keys_.empty() && StoreKey(machine.memory(), queued_keys_.front())) {
    queued_keys_.pop_front();
    machine.NoteKeyMoved();
  }
}

void TerminalDisplay::WaitForInput(Machine& machine, int64_t timeout_us) {
  if (const auto wait = parser_.PendingTimeout()) timeout_us = std::min(timeout_us, *wait);
  if (late_replies_ && replies_.Holding()) timeout_us = std::min(timeout_us, kLateReplyEscDelayUs);
  const short tty_events = static_cast<short>(POLLIN | (output_.Busy() ? POLLOUT : 0));
  pollfd fds[2] = {{tty_fd_, tty_events, 0}, {g_winch_pipe[0], POLLIN, 0}};
  const int ms = static_cast<int>(std::max<int64_t>(0, (timeout_us + 999) / 1000));
  if (::poll(fds, g_winch_pipe[0] >= 0 ? 2 : 1, ms) > 0) {
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (::read(g_winch_pipe[0], drain, sizeof drain) > 0) {
      }
      CheckSize();
    }
  }
  if (fds[0].revents & POLLOUT) output_.Flush();
  if (fds[0].revents & (POLLIN | POLLHUP)) {
    TakeInput(machine);
  } else if (parser_.Pending() || (late_replies_ && replies_.Holding())) {
    TakeInput(machine);  // only to let the Esc delay run out
  }
}

void TerminalDisplay::CatchUp(Machine& machine, int64_t allowed_lag_us) {
  const int64_t behind = RealMicros() - machine.clock().Elapsed() - allowed_lag_us;
  if (behind > 0) machine.AdvanceTime(behind);
}

void TerminalDisplay::KeepTime(Machine& machine) {
  // While the program works, the time a frame takes to draw is made up by
  // the work that follows (this PC is faster than the modelled one), not
  // added to the program's time.
  CatchUp(machine, kWorkingLagUs);
  if (settings_.unpaced) return;
  const int64_t ahead = machine.clock().Elapsed() - RealMicros();
  if (ahead > 2'000) {
    // The modelled PC is slower than this one: wait for it, keys still come.
    Present(machine, false);
    WaitForInput(machine, ahead);
  }
}

void TerminalDisplay::Present(Machine& machine, bool force) {
  if (too_small_) return;
  const Memory& mem = machine.memory();
  const int64_t now = RealMicros();
  const bool blink_visible = (now / kBlinkHalfPeriodUs) % 2 == 0;
  PresentedFrame wanted;
  wanted.video_generation = mem.VideoGeneration();
  wanted.adapter = ReadAdapterState(mem);
  wanted.blink_visible = wanted.adapter.text && blink_visible;
  if (presented_ == wanted) return;
  const bool text = wanted.adapter.text && wanted.adapter.known;
  const int64_t interval = text ? kFrameIntervalUs : kPictureIntervalUs;
  // A picture waits until the terminal has taken the last one: a slow
  // terminal gets fewer frames, and the program never waits for it.
  frame_held_ = !force && now - last_frame_us_ < interval;
  if (!frame_held_ && !text && output_.Busy()) {
    // Asked again at most once a millisecond: the effects call here far
    // more often than that.
    if (now - last_flush_us_ >= 1'000) {
      last_flush_us_ = now;
      output_.Flush();
    }
    frame_held_ = output_.Busy() && !force;
  }
  if (frame_held_) return;

  const ActiveScreen screen = ReadActiveScreen(mem);
  std::string out;
  if (!text) {
    if (!graphics_shown_) {
      out += ClearToBlack(writer_->options()) + "\x1b[?25l";
      pictures_->Invalidate();
    }
    if (screen.state.known) {
      RenderPicture(screen, picture_);
      const std::string picture = pictures_->Draw(picture_, term_cols_, term_rows_);
      // A terminal that knows synchronized output shows the frame whole.
      if (!picture.empty()) out += kBeginFrame + picture + kEndFrame;
    }
    graphics_shown_ = true;
    writer_->Invalidate();
  } else {
    if (graphics_shown_ || screen.state.columns != last_columns_) {
      out += pictures_->Clear() + ClearToBlack(writer_->options());
      writer_->Invalidate();
      graphics_shown_ = false;
      last_columns_ = screen.state.columns;
    }
    TextFrame frame;
    FillTextFrame(screen, frame);
    out += writer_->Update(frame, blink_visible);
  }
  WriteTty(out);
  presented_ = wanted;
  last_frame_us_ = now;
}

void TerminalDisplay::Turn(Machine& machine, const TurnInfo& turn) {
  // The intro's effects test the keyboard hundreds of thousands of times a
  // second; the terminal is asked for input at most once a millisecond.
  const int64_t now_us = RealMicros();
  if (turn.kind != PollKind::kTimer && (turn.idle || now_us - last_input_check_us_ >= 1'000)) {
    last_input_check_us_ = now_us;
    TakeInput(machine);
  }
  if (!turn.idle || !queued_keys_.empty()) {
    KeepTime(machine);
    Present(machine, false);
    return;
  }
  // Only waiting: sleep on the terminal until a key, the emulated clock's
  // next tick, the next blink, or a frame the rate limit held back.
  const int64_t now = RealMicros();
  const int64_t ahead = std::max<int64_t>(0, machine.clock().Elapsed() - now);
  int64_t wait = std::min(kLongestIdleUs, ahead + machine.clock().MicrosToNextTick());
  wait = std::min(wait, kBlinkHalfPeriodUs - now % kBlinkHalfPeriodUs);
  if (frame_held_)
    wait = std::min(wait, std::max<int64_t>(0, last_frame_us_ + kFrameIntervalUs - now));
  WaitForInput(machine, std::max<int64_t>(wait, 1'000));
  CatchUp(machine, 0);
  Present(machine, false);
}

void TerminalDisplay::End(Machine& machine, int exit_code) {
  const bool hung_up = exit_code == 128 + SIGHUP;
  if (!hung_up) Present(machine, true);
  Restore(!hung_up);
  if (hung_up) return;  // the terminal is gone: nothing more goes to it
  if (!held_output_.empty()) {
    std::fflush(stdout);
    WriteAll(STDOUT_FILENO, held_output_);
    held_output_.clear();
  }
}

void TerminalDisplay::WriteStdout(std::string_view bytes) {
  if (stdout_is_terminal_ && !restored_) {
    held_output_.append(bytes);  // shown below the prompt after the handback
    return;
  }
  std::fflush(stdout);
  WriteAll(STDOUT_FILENO, bytes);
}

void TerminalDisplay::ConsoleEcho(uint8_t character) {
  if (restored_) return;
  if (character == '\r' || character == '\n' || character == '\b' || character == '\a') {
    held_output_.push_back(static_cast<char>(character));
  } else {
    held_output_ += Cp437ToUtf8(character);
  }
}

void TerminalDisplay::Bell() {
  WriteTty("\a");
}

}  // namespace pc
