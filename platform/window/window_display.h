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
#include "platform/video/display_loop.h"
#include "platform/window/frame_painter.h"
#include "platform/window/screenshot_saver.h"
#include "platform/window/sdl_library.h"
#include "platform/window/window_frame.h"
#include "platform/window/window_layout.h"
#include "platform/window/x_connection_watch.h"
#include "platform/window/x_window_link.h"

namespace pc {

class Memory;

class WindowDisplay : public Display, private DisplayAdapter {
 public:
  // Nothing, with a message in *error, when no window can be opened.
  static std::unique_ptr<WindowDisplay> Open(const Settings& settings, std::string* error);
  ~WindowDisplay() override;

  void Turn(Machine& machine, const TurnInfo& turn) override { loop_.Turn(machine, turn); }
  void End(Machine& machine, int exit_code) override;
  void WriteStdout(std::string_view bytes) override;
  void ConsoleEcho(uint8_t character) override;

 private:
  WindowDisplay() = default;
  bool Start(const Settings& settings, std::string* error);
  void Close();

  // The loop's side of the window.
  // With the X server gone the ending runs; nothing is shown any more.
  bool BeginTurn(Machine& machine) override;
  void TakeInput(Machine& machine) override;
  // Waits up to timeout for a window event, taking what comes.
  void WaitForEvents(Machine& machine, int64_t timeout_us) override;
  bool CanDraw() const override { return window_ != nullptr; }
  bool DrawsCursor() const override { return true; }
  Drawn DrawFrame(Machine& machine, const FrameSource& wanted, int64_t now_us, bool force) override;

  void NoteWhatIsShown(const Memory& memory);
  void HandleEvent(const SDL_Event& event);
  // Types what the desktop holds (the clipboard, or the primary selection)
  // as pasted text.
  void Paste(char* (*clipboard_text)());
  // The picture into the window's pixels where it changed (all of it for a
  // full redraw); false when there is no window surface to draw in.
  bool Paint(const PictureRect& place, SDL_Surface* surface);
  void ToggleFullScreen();
  // What the window shows is lost (resized, uncovered): all of it again.
  void RedrawAll();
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
  FramePainter painter_;
  XWindowLink x_link_;  // a blink's few pixels without a round trip
  bool video_started_ = false;
  WindowFrame frame_;  // what the window shows
  bool full_redraw_ = true;
  ScreenshotSaver screenshots_;

  // The last event was a key press that was a BIOS key (or held Ctrl or
  // Alt): the text event SDL may send for it is not typed again.
  bool swallow_text_ = false;
  int close_requests_ = 0;         // since the last key: the second one ends the program
  bool showing_pictures_ = false;  // a graphics mode as the events came
  bool end_requested_ = false;     // a close during the picture show
  bool ending_ = false;            // End has begun
  int exit_code_ = 0;              // End's
  bool key_since_end_ = false;

  DisplayLoop loop_{*this};
  KeyQueue& queued_keys_ = loop_.keys();  // the loop's, for the events
  bool stdout_is_terminal_ = false;
  ConsoleTranscript console_;  // what the teletype wrote, for a terminal after the end
};

}  // namespace pc
