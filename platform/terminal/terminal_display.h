// The display in a Linux terminal, kept thin: the tty session owns the
// terminal's modes, the signals module the handlers, the pacing functions
// the arithmetic of time; this class takes its turns at the program's poll
// points, presents frames (our own cell writer for text, our own mosaics or
// pixel pictures for the graphics modes) and hands the terminal back at the
// end or on Ctrl-Z.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/settings.h"
#include "platform/pc/display.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/held_output.h"
#include "platform/terminal/picture_budget.h"
#include "platform/terminal/terminal_capabilities.h"
#include "platform/terminal/terminal_input.h"
#include "platform/terminal/tty_output.h"
#include "platform/terminal/tty_session.h"
#include "platform/video/display_loop.h"
#include "platform/video/screen_reader.h"
#include "platform/video/screen_render.h"

namespace pc {

class PictureWriter;

class TerminalDisplay : public Display, private DisplayAdapter {
 public:
  // Nothing, with a message in *error, when there is no usable terminal.
  static std::unique_ptr<TerminalDisplay> Open(const Settings& settings, std::string* error);
  ~TerminalDisplay() override;

  void Turn(Machine& machine, const TurnInfo& turn) override { loop_.Turn(machine, turn); }
  void End(Machine& machine, int exit_code) override;
  void WriteStdout(std::string_view bytes) override { held_.Stdout(bytes); }
  void Bell() override;
  // Teletype text belongs to the screen: after the hand-back it goes to the
  // terminal, whatever standard output is.
  void ConsoleEcho(uint8_t character) override { held_.Console(character); }

 private:
  TerminalDisplay() = default;
  bool Start(const Settings& settings, std::string* error);

  // The loop's side of the terminal.
  bool BeginTurn(Machine& machine) override;
  void TakeInput(Machine& machine) override { WaitForInput(machine, 0); }
  void WaitForEvents(Machine& machine, int64_t timeout_us) override {
    WaitForInput(machine, timeout_us);
  }
  bool CanDraw() const override { return !too_small_ && tty_->taken(); }
  int64_t FrameInterval(const FrameSource& wanted) override;
  bool HostBusy() const override { return output_.Busy(); }
  Drawn DrawFrame(Machine& machine, const FrameSource& wanted, int64_t now_us, bool force) override;
  std::optional<int64_t> InputDeadline(int64_t now_us) const override;

  // Sleeps up to timeout for terminal input or a signal, taking what comes.
  void WaitForInput(Machine& machine, int64_t timeout_us);
  void ReadInput(Machine& machine);
  // Settles what waited past its time for more bytes (a lone Esc...).
  void ExpireEscape(Machine& machine);
  // The answers are all in: the display draws as they say from here on.
  void TakeAnswers();
  void TerminalGone();
  void HandleSignals(Machine& machine);
  void Suspend(Machine& machine);
  void Repaint();
  void CheckSize();
  void ShowSizeNotice();
  // Keys from the terminal to the queue; Esc while the size notice is up
  // ends the program instead.
  void PushKeys(const std::vector<HostKey>& keys);
  // The one call that draws a graphics mode's picture.
  void DrawPicture(const ActiveScreen& screen, std::string* out);
  // Everything the display draws goes this way, never blocking.
  void WriteTty(std::string_view bytes);
  // What waits is written out before the terminal is handed back.
  void FlushBeforeHandBack();

  std::unique_ptr<TtySession> tty_;
  std::unique_ptr<CellWriter> writer_;
  std::unique_ptr<PictureWriter> pictures_;
  ActiveScreen screen_;        // what the last frame was drawn from
  RgbImage picture_;           // kept from frame to frame: rendering allocates nothing
  TerminalInput input_;        // keys and answers, on the pacer's clock
  TerminalCapabilities caps_;  // what the display draws with now
  TtyOutput output_;
  int64_t last_flush_us_ = 0;
  DisplayLoop loop_{*this};
  // The loop's own, by the names the terminal's input has always used.
  const DisplayPacer& pacer_ = loop_.pacer();
  KeyQueue& keys_ = loop_.keys();
  PictureBudget budget_{0};  // pixel pictures held to a byte rate
  bool graphics_shown_ = false;
  int last_columns_ = 0;
  bool too_small_ = false;
  bool may_ask_window_size_ = false;
  bool window_size_asked_ = false;
  TerminalSize size_;
  HeldOutput held_;  // for after the hand-back
  bool ended_ = false;
};

}  // namespace pc
