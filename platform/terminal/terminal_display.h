// The display in a Linux terminal: ncurses sets the terminal up and puts it
// back, our own writer draws the text screen, libchafa the graphics modes;
// keys come from our own parser. The program's screen lives on the
// terminal's alternate screen, so the shell's screen is there again after.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/screen_reader.h"
#include "platform/screen_render.h"
#include "platform/settings.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/key_parser.h"
#include "platform/terminal/terminal_query.h"
#include "platform/terminal/tty_output.h"

namespace pc {

class CursesSession;
class PictureWriter;

class TerminalDisplay : public Display {
 public:
  // Nothing, with a message in *error, when there is no usable terminal.
  static std::unique_ptr<TerminalDisplay> Open(const Settings& settings, std::string* error);
  ~TerminalDisplay() override;

  void Turn(Machine& machine, const TurnInfo& turn) override;
  void End(Machine& machine, int exit_code) override;
  void WriteStdout(std::string_view bytes) override;
  void Bell() override;
  void ConsoleEcho(uint8_t character) override;

 private:
  TerminalDisplay() = default;
  bool Start(const Settings& settings, std::string* error);
  void Restore(bool terminal_alive);

  int64_t RealMicros() const;
  // Waits up to timeout for terminal input (or a resize), taking what comes.
  void WaitForInput(Machine& machine, int64_t timeout_us);
  void TakeInput(Machine& machine);
  void MoveKeysToBios(Machine& machine);
  // Emulated time runs behind real time by no more than allowed_lag_us;
  // ahead of it, the modelled PC's pace is kept by waiting.
  void CatchUp(Machine& machine, int64_t allowed_lag_us);
  void KeepTime(Machine& machine);
  void Present(Machine& machine, bool force);
  void CheckSize();
  void WriteTty(std::string_view bytes);

  int tty_fd_ = -1;
  std::unique_ptr<CursesSession> curses_;
  Settings settings_;
  std::unique_ptr<CellWriter> writer_;
  std::unique_ptr<PictureWriter> pictures_;
  KeyParser parser_;
  ReplyParser replies_;        // answers to the start-up questions
  bool late_replies_ = false;  // they did not all come in time: more may
  TtyOutput output_;
  std::deque<KeyCode> queued_keys_;  // host side: nothing is lost to a full BIOS buffer
  int64_t real_start_us_ = 0;
  int64_t last_input_us_ = 0;
  int64_t last_input_check_us_ = 0;
  int64_t last_frame_us_ = -1'000'000;
  int64_t last_flush_us_ = 0;
  // What the last frame showed: a frame that would show the same is not sent.
  struct PresentedFrame {
    uint64_t video_generation = 0;
    AdapterState adapter;
    bool blink_visible = false;  // counts in text modes only
    bool operator==(const PresentedFrame&) const = default;
  };
  std::optional<PresentedFrame> presented_;
  RgbImage picture_;         // kept from frame to frame: rendering allocates nothing
  bool frame_held_ = false;  // the frame rate limit refused the last frame
  bool graphics_shown_ = false;
  int last_columns_ = 0;
  bool too_small_ = false;
  int term_cols_ = 80;
  int term_rows_ = 25;
  bool stdout_is_terminal_ = false;
  std::string held_output_;  // standard output and console text, for after the handback
  bool restored_ = false;
};

}  // namespace pc
