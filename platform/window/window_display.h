// The display in a desktop window (SDL2): the emulated screen pixel for
// pixel, shown 4:3 like a monitor, whole-pixel scaled where it fits, black
// around; keys from SDL's key and text events. Alt-Enter toggles full
// screen; the close button asks the program's own exit question (Esc), and
// a second close ends it as SIGTERM does.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/bios_keys.h"
#include "platform/display.h"
#include "platform/settings.h"

namespace pc {

class VgaFont;

class WindowDisplay : public Display {
 public:
  // Nothing, with a message in *error, when no window can be opened.
  static std::unique_ptr<WindowDisplay> Open(const Settings& settings, std::string* error);
  ~WindowDisplay() override;

  void Turn(Machine& machine, const TurnInfo& turn) override;
  void End(Machine& machine, int exit_code) override;
  void WriteStdout(std::string_view bytes) override;
  void ConsoleEcho(uint8_t character) override;

 private:
  WindowDisplay() = default;
  bool Start(const Settings& settings, std::string* error);
  void Close();

  int64_t RealMicros() const;
  void TakeEvents(Machine& machine);
  // Waits up to timeout for a window event, taking what comes.
  void WaitForEvents(Machine& machine, int64_t timeout_us);
  void HandleEvent(const SDL_Event& event);
  void MoveKeysToBios(Machine& machine);
  void CatchUp(Machine& machine);
  void KeepTime(Machine& machine);
  void Present(Machine& machine, bool force);
  void ToggleFullScreen();
  // The exit notice stays in view this long, or until a key or a close.
  void HoldFinalScreen(Machine& machine);

  Settings settings_;
  const VgaFont* font_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool video_started_ = false;

  std::deque<KeyCode> queued_keys_;  // host side: nothing is lost to a full BIOS buffer
  // A key press that was a BIOS key (or held Ctrl or Alt): the text event
  // SDL may send for it is not typed again.
  bool swallow_text_ = false;
  int close_requests_ = 0;  // since the last key: the second one ends the program
  bool key_since_end_ = false;

  int64_t real_start_us_ = 0;
  int64_t last_input_check_us_ = 0;
  int64_t last_frame_us_ = -1'000'000;
  uint64_t presented_key_ = ~0ull;
  bool frame_held_ = false;  // the frame rate limit refused the last frame
  bool stdout_is_terminal_ = false;
  std::string console_text_;  // what the teletype wrote, for a terminal after the end
};

}  // namespace pc
