// The display in a desktop window (SDL2): the emulated screen pixel for
// pixel, shown 4:3 like a monitor, filling the window (whole-pixel blocks
// where they fit exactly, sharply scaled between), black around; keys from SDL's key and text
// events, pastes from the clipboard (Ctrl-V, Shift-Insert) and the primary selection (the middle
// button). Alt-Enter toggles full screen; on the text screen the close button asks the program's
// own exit question (Esc), and a second close ends it as SIGTERM does; during the picture show one
// close ends the program as its own end does.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/settings.h"
#include "platform/pc/bios/bios_keys.h"
#include "platform/pc/display.h"
#include "platform/video/console_transcript.h"
#include "platform/video/display_pacer.h"
#include "platform/video/frame_keeper.h"
#include "platform/video/key_queue.h"
#include "platform/video/screen_picture.h"
#include "platform/window/screenshot_saver.h"
#include "platform/window/sdl_library.h"
#include "platform/window/sharp_scaler.h"
#include "platform/window/window_layout.h"

namespace pc {

class Memory;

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

  void TakeEvents(Machine& machine);
  // Waits up to timeout for a window event, taking what comes.
  void WaitForEvents(Machine& machine, int64_t timeout_us);
  void NoteWhatIsShown(const Memory& memory);
  void HandleEvent(const SDL_Event& event);
  // Types what the desktop holds (the clipboard, or the primary selection)
  // as pasted text.
  void Paste(char* (*clipboard_text)());
  void KeepTime(Machine& machine);
  void Present(Machine& machine, bool force);
  // The picture into the window's pixels: whole-pixel blocks where the
  // picture changed, or the filtered picture; false when there is no
  // window surface to draw in.
  bool Paint(const PictureRect& place, SDL_Surface* surface);
  // Brings frame_ up to the screen: the picture where it changed, the
  // cursor moved or blinked; notes what changed in changed_.
  void Compose(const Memory& memory, const FrameSource& wanted, int64_t now);
  void ToggleFullScreen();
  // Ctrl-F5: the screen as the window shows it, saved as a picture.
  void SaveScreenshot();
  // The exit notice stays in view this long, or until a key or a close.
  void HoldFinalScreen(Machine& machine);
  void WriteNoticeToShell();
  // The X server is gone: ends the process through the program's ending
  // (exit 129, as a hang-up), from inside Xlib's IO error handler.
  [[noreturn]] static void EndAfterLostConnection();

  static WindowDisplay* live_;  // the open window, for that ending

  Settings settings_;
  const SdlLibrary* sdl_ = nullptr;  // loaded when the window opens
  SDL_Window* window_ = nullptr;
  // The window's own pixels are drawn in (and only the changed parts sent
  // to the desktop): what keeps a waiting window nearly free, where a
  // renderer redraws the whole window for every blink of the cursor.
  SDL_Surface* canvas_ = nullptr;          // when the window's pixels are not 0x00RRGGBB words
  SDL_Surface* screen_surface_ = nullptr;  // the picture, for filtered scaling
  SharpScaler sharp_;
  bool video_started_ = false;
  ScreenPicture picture_;          // the screen as the renderer drew it
  RgbImage frame_;                 // with the cursor over it: what the window shows
  std::optional<Box> cursor_box_;  // where frame_ has the cursor
  std::vector<Box> changed_;       // the parts of frame_ the window has yet to show
  FrameKeeper frames_;
  bool full_redraw_ = true;
  ScreenshotSaver screenshots_;

  KeyQueue queued_keys_;
  // The last event was a key press that was a BIOS key (or held Ctrl or
  // Alt): the text event SDL may send for it is not typed again.
  bool swallow_text_ = false;
  int close_requests_ = 0;         // since the last key: the second one ends the program
  bool showing_pictures_ = false;  // a graphics mode as the events came
  bool end_requested_ = false;     // a close during the picture show
  bool ending_ = false;            // End has begun
  int exit_code_ = 0;              // End's
  bool key_since_end_ = false;

  DisplayPacer pacer_;
  bool stdout_is_terminal_ = false;
  ConsoleTranscript console_;  // what the teletype wrote, for a terminal after the end
};

}  // namespace pc
