// The display in a web page: the emulated screen in a <canvas>, keys from
// the browser, and every poll point a chance to give the browser its turn.
// The program's loops stay as they are: where the terminal display would
// block on its input, this one suspends the program (Asyncify) until a key,
// the next timer tick or the next blink, so a waiting form costs the tab
// next to nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/settings.h"
#include "platform/pc/bios/bios_keys.h"
#include "platform/pc/display.h"
#include "platform/video/console_transcript.h"
#include "platform/video/display_loop.h"
#include "platform/web/canvas_frame.h"

namespace pc {

class WebDisplay : public Display, private DisplayAdapter {
 public:
  // Starts taking the page's keyboard.
  static std::unique_ptr<WebDisplay> Open(const Settings& settings);
  ~WebDisplay() override;

  void Turn(Machine& machine, const TurnInfo& turn) override { loop_.Turn(machine, turn); }
  void End(Machine& machine, int exit_code) override;
  void WriteStdout(std::string_view bytes) override;
  void ConsoleEcho(uint8_t character) override;

  // From the page (keyboard events, the on-screen keyboard and buttons).
  void QueueKey(KeyCode key);
  void TypeText(std::string_view utf8);
  // Delivers what the program has handed to its files but still holds in
  // its buffers (each write is stored as it is made): the page asks before it offers
  // the log for download or goes away, the display when the program starts
  // waiting for a key. A tab can close at any moment with no poll point to
  // end the program at, so nothing waits for the end to be written.
  void FlushFiles();
  bool ended() const { return ended_; }
  const Machine* machine() const { return machine_; }

 private:
  WebDisplay() = default;

  // The loop's side of the page.
  bool BeginTurn(Machine& machine) override;
  // Keys come from the page's events, which run only while the program
  // waits: there is nothing to take between waits.
  void TakeInput(Machine& machine) override { (void)machine; }
  // Suspends the program for up to timeout_us, the browser running; a key
  // wakes it early.
  void WaitForEvents(Machine& machine, int64_t timeout_us) override;
  Drawn DrawFrame(Machine& machine, const FrameSource& wanted, int64_t now_us, bool force) override;
  std::optional<int64_t> LongestBusyUs() const override;
  // The screen stands as the program left it: what the program handed to
  // its files reaches the browser's storage.
  void WaitBegins(Machine& machine, const TurnInfo& turn) override;

  Settings settings_;
  const Machine* machine_ = nullptr;
  DisplayLoop loop_{*this};
  CanvasFrame frame_;
  std::optional<CursorMark> cursor_sent_;  // what the page blinks
  bool show_seen_ = false;                 // a graphics-mode frame went out
  bool show_end_marked_ = false;
  bool form_marked_ = false;
  bool ended_ = false;
  ConsoleTranscript notice_;  // console text and standard output, shown at the end
};

// The page's end when the program could not start (its reason is on
// standard error, which the page shows).
void EndRefusedStart(int exit_code);

}  // namespace pc
