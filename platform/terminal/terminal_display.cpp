#include "platform/terminal/terminal_display.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/host/pacing.h"
#include "platform/host/signals.h"
#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/cga_layout.h"
#include "platform/pc/cga_palette.h"
#include "platform/pc/cp437.h"
#include "platform/pc/internal/machine.h"
#include "platform/pc/program_end.h"
#include "platform/terminal/late_answers.h"
#include "platform/terminal/picture_writer.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_capabilities.h"

namespace pc {
namespace {

// Mosaics cost more: a picture at most every other refresh.
constexpr int64_t kPictureIntervalUs = 2 * kFrameIntervalUs;

constexpr const char* kBeginFrame = "\x1b[?2026h";
constexpr const char* kEndFrame = "\x1b[?2026l";

// The cell size in pixels from the window size, 0x0 where it is not given.
void CellPixels(int fd, int* width, int* height) {
  struct winsize ws {};
  *width = *height = 0;
  if (::ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    *width = ws.ws_xpixel / ws.ws_col;
    *height = ws.ws_ypixel / ws.ws_row;
  }
}

}  // namespace

std::unique_ptr<TerminalDisplay> TerminalDisplay::Open(const Settings& settings,
                                                       std::string* error) {
  std::unique_ptr<TerminalDisplay> display(new TerminalDisplay());
  if (!display->Start(settings, error)) return nullptr;
  return display;
}

bool TerminalDisplay::Start(const Settings& settings, std::string* error) {
  tty_ = TtySession::Open(error);
  if (!tty_) return false;
  // The handlers before the modes: a signal from here on finds the terminal
  // handed back.
  InstallTerminalSignalHandlers();
  tty_->Take();
  output_.set_fd(tty_->fd());
  // What the terminal can draw, asked in the program's modes on the
  // alternate screen (what a terminal prints of a question it does not
  // know is cleared with it). The first frame does not wait for the
  // answers: it is drawn with what the environment says, and the display
  // changes to what the answers say when they come (TakeAnswers). They
  // never reach the key parser.
  int cell_width = 0, cell_height = 0;
  CellPixels(tty_->fd(), &cell_width, &cell_height);
  const TerminalEnvironment environment = EnvironmentFromProcess(
      tty_->terminfo().colors, tty_->terminfo().direct_color, cell_width, cell_height);
  may_ask_window_size_ = MayAskForWindowSize(environment);
  tty_->Write(TerminalQueryBytes(environment.in_tmux));
  input_ = TerminalInput({
      .keys = {.backspace_sends_delete = tty_->terminfo().backspace_key == "\x7f"},
      .environment = environment,
      .graphics = settings.graphics,
      .colors = settings.colors,
      .questions_sent_us = pacer_.Now(),
  });
  caps_ = input_.Capabilities(cell_width, cell_height);

  std::setlocale(LC_CTYPE, "");
  WriterOptions options;
  // Only a UTF-8 locale may be sent UTF-8: under LANG=C or Latin-1 the
  // screen is drawn with what ASCII has.
  options.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  options.depth = caps_.depth;
  options.cga_colors = caps_.cga_colors;
  writer_ = std::make_unique<CellWriter>(options);
  pictures_ = std::make_unique<PictureWriter>(caps_, options);
  budget_ = PictureBudget::For(caps_.pictures, kPictureIntervalUs);

  held_ = HeldOutput(::isatty(STDOUT_FILENO));
  CheckSize();
  return true;
}

TerminalDisplay::~TerminalDisplay() {
  tty_.reset();  // hands the terminal back if End did not
  RestoreSignalHandlers();
}

void TerminalDisplay::CheckSize() {
  size_ = tty_->Size();
  too_small_ = size_.columns < kTextColumns || size_.rows < kTextRows;
  WriterOptions options = writer_->options();
  options.origin_x = too_small_ ? 0 : (size_.columns - kTextColumns) / 2;
  options.origin_y = too_small_ ? 0 : (size_.rows - kTextRows) / 2;
  options.terminal_columns = size_.columns;
  writer_ = std::make_unique<CellWriter>(options);
  WriteTty(ClearToBlack(writer_->options()));
  pictures_->Invalidate();
  loop_.frames().Invalidate();
  graphics_shown_ = false;
  if (too_small_) ShowSizeNotice();
}

void TerminalDisplay::ShowSizeNotice() {
  WriteTty(SizeNoticeBytes(size_.columns, size_.rows, writer_->options()));
  // A terminal that can grow its window is asked once, with the notice up;
  // after that the size is the user's to choose.
  if (may_ask_window_size_ && !window_size_asked_) {
    window_size_asked_ = true;
    WriteTty(WindowSizeRequest(size_.columns, size_.rows));
  }
}

void TerminalDisplay::PushKeys(const std::vector<HostKey>& keys) {
  // Nothing of the program shows while the size notice is up: Esc then is
  // the user's wish to leave, not a key for the program, and the program
  // ends as on its own exit.
  if (too_small_ &&
      std::any_of(keys.begin(), keys.end(), [](const HostKey& k) { return k.key == keys::kEsc; })) {
    RequestProgramEnd(0);
  }
  keys_.Push(keys);
  if (keys_.TakeBell()) Bell();  // a paste beyond what the form can use
}

void TerminalDisplay::Repaint() {
  CheckSize();  // the size may have changed meanwhile; everything is drawn anew
}

void TerminalDisplay::ReadInput(Machine& machine) {
  uint8_t buffer[4096];
  for (;;) {
    const long n = tty_->Read(buffer, sizeof buffer);
    if (n < 0) {
      TerminalGone();
      return;
    }
    if (n == 0) break;
    std::vector<HostKey> keys;
    const bool answers_came = input_.Feed(
        std::string_view(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n)),
        pacer_.Now(), &keys);
    if (answers_came) TakeAnswers();
    PushKeys(keys);
    if (n < static_cast<long>(sizeof buffer)) break;
  }
  keys_.MoveToBios(machine);
}

void TerminalDisplay::TakeAnswers() {
  tty_->RestoreCursorStyle(input_.replies().cursor_style);
  // The cell size in the window's size may have come since the start.
  int cell_width = 0, cell_height = 0;
  CellPixels(tty_->fd(), &cell_width, &cell_height);
  const TerminalCapabilities caps = input_.Capabilities(cell_width, cell_height);
  if (caps == caps_) return;
  const bool colours_changed = caps.depth != caps_.depth || caps.cga_colors != caps_.cga_colors;
  caps_ = caps;
  WriteTty(pictures_->Clear());  // a kitty image the name promised goes
  WriterOptions options = writer_->options();
  options.depth = caps_.depth;
  options.cga_colors = caps_.cga_colors;
  pictures_ = std::make_unique<PictureWriter>(caps_, options);
  budget_ = PictureBudget::For(caps_.pictures, kPictureIntervalUs);
  if (colours_changed) writer_ = std::make_unique<CellWriter>(options);
  // Text in the same colours stays as it is; anything else is drawn anew.
  if (colours_changed || graphics_shown_) Repaint();
}

void TerminalDisplay::ExpireEscape(Machine& machine) {
  std::vector<HostKey> keys;
  input_.Expire(pacer_.Now(), &keys);
  PushKeys(keys);
  keys_.MoveToBios(machine);
}

void TerminalDisplay::TerminalGone() {
  // As a hang-up would: the program ends at its next poll point.
  NoteSignal(SIGHUP);
}

void TerminalDisplay::WaitForInput(Machine& machine, int64_t timeout_us) {
  // A frame still going out is written as the terminal takes it.
  const short tty_events = static_cast<short>(POLLIN | (output_.Busy() ? POLLOUT : 0));
  pollfd fds[2] = {{tty_->fd(), tty_events, 0}, {SignalWakeFd(), POLLIN, 0}};
  timeout_us = std::max<int64_t>(timeout_us, 0);
  const timespec timeout{static_cast<time_t>(timeout_us / 1'000'000),
                         static_cast<long>(timeout_us % 1'000'000) * 1000};
  if (::ppoll(fds, fds[1].fd >= 0 ? 2 : 1, &timeout, nullptr) > 0) {
    if (fds[1].revents & POLLIN) {
      DrainSignalWake();
      HandleSignals(machine);
    }
    if (fds[0].revents & POLLOUT) output_.Flush();
    // A hang-up shows as POLLHUP or POLLERR; the read then tells.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput(machine);
    if (fds[0].revents & POLLNVAL) TerminalGone();
  }
  ExpireEscape(machine);
}

void TerminalDisplay::HandleSignals(Machine& machine) {
  if (TakeSuspendRequest()) Suspend(machine);
  if (TakeContinued()) {
    // Stopped and continued from outside (SIGSTOP): the terminal may have
    // been drawn on meanwhile.
    tty_->Take();
    Repaint();
  }
  if (TakeWindowChanged()) CheckSize();
}

void TerminalDisplay::Suspend(Machine& machine) {
  // Handed back as at the end, without the notice; emulated time goes on
  // by catching up with real time once the program runs again.
  FlushBeforeHandBack();
  tty_->HandBack();
  StopProcess();
  TakeContinued();
  tty_->Take();
  Repaint();
  loop_.Present(machine, true);
}

void TerminalDisplay::DrawPicture(const ActiveScreen& screen, std::string* out) {
  if (!screen.state.known) return;
  RenderPicture(screen, picture_);
  if (picture_.pixels.empty()) return;
  const std::string picture = pictures_->Draw(picture_, size_.columns, size_.rows);
  // A terminal that knows synchronized output shows the frame whole.
  if (!picture.empty()) *out += kBeginFrame + picture + kEndFrame;
}

int64_t TerminalDisplay::FrameInterval(const FrameSource& wanted) {
  if (wanted.adapter.text && wanted.adapter.known) return kFrameIntervalUs;
  return budget_.Interval(pacer_.Now(), wanted.video_generation);
}

DisplayAdapter::Drawn TerminalDisplay::DrawFrame(Machine& machine, const FrameSource& wanted,
                                                 int64_t now_us, bool force) {
  const bool text = wanted.adapter.text && wanted.adapter.known;
  if (!text && output_.Busy()) {
    // A picture waits until the terminal has taken the last one: a slow
    // terminal gets fewer frames, and the program never waits for it.
    // Asked at most once a millisecond: the effects call here far more often.
    if (now_us - last_flush_us_ >= pacing::kBusyInputCheckUs) {
      last_flush_us_ = now_us;
      output_.Flush();
    }
    if (output_.Busy() && !force) return {.outcome = Drawn::Outcome::kHeldForHost};
  }

  screen_ = ReadActiveScreen(machine.memory());
  std::string out;
  if (!text) {
    if (!graphics_shown_) {
      out += ClearToBlack(writer_->options()) + "\x1b[?25l";
      pictures_->Invalidate();
    }
    DrawPicture(screen_, &out);
    graphics_shown_ = true;
    writer_->Invalidate();
  } else {
    if (graphics_shown_ || screen_.state.columns != last_columns_) {
      out += pictures_->Clear() + ClearToBlack(writer_->options());
      writer_->Invalidate();
      graphics_shown_ = false;
      last_columns_ = screen_.state.columns;
    }
    out += writer_->Update(TextFrameOf(screen_), TextBlinkOn(now_us));
  }
  WriteTty(out);
  if (!text) budget_.Sent(now_us, out.size());
  return {.outcome = Drawn::Outcome::kShown, .screen = &screen_};
}

bool TerminalDisplay::BeginTurn(Machine& machine) {
  HandleSignals(machine);
  return !tty_->gone();  // gone: the machine's next poll point ends the program
}

std::optional<int64_t> TerminalDisplay::InputDeadline(int64_t now_us) const {
  // The end of a wait the input keeps by itself (a lone Esc, a key sequence).
  const std::optional<int64_t> due = input_.Deadline();
  if (!due) return std::nullopt;
  return std::max<int64_t>(0, *due - now_us);
}

void TerminalDisplay::End(Machine& machine, int exit_code) {
  if (ended_) return;
  ended_ = true;
  // After a hang-up nothing more is drawn; what can be put back still is.
  if (exit_code != 128 + SIGHUP && !tty_->gone()) {
    loop_.Present(machine, true);
    FlushBeforeHandBack();
  }
  tty_->HandBack();
  held_.Release(*tty_, writer_->options().utf8);
}

void TerminalDisplay::WriteTty(std::string_view bytes) {
  if (!tty_->gone()) output_.Write(bytes);
}

void TerminalDisplay::FlushBeforeHandBack() {
  AwaitLateAnswers(*tty_, input_, pacer_);
  // An answer that came only now still names the cursor style to give back.
  tty_->RestoreCursorStyle(input_.replies().cursor_style);
  WriteTty(pictures_->Clear());  // kitty images are deleted, not left behind
  output_.Drain(1000);           // a terminal that takes nothing for a second gets no more
}

void TerminalDisplay::Bell() {
  WriteTty("\a");
}

}  // namespace pc
