// A virtual X server for the window display's tests: Xvfb started on a
// display of our own, windows found by title, their pixels read back, and
// keys typed with xdotool.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/video/screen_render.h"

namespace lmtest {

class XSession {
 public:
  // Starts Xvfb on the first display number that comes up. Check ok();
  // error() says why not (no Xvfb, no free display).
  explicit XSession(const std::vector<int>& display_numbers, int width = 1600, int height = 1200);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const { return connection_ != nullptr; }
  const std::string& error() const { return error_; }
  // ":91", for DISPLAY.
  const std::string& name() const { return name_; }

  // The top-level window with this title, waiting up to timeout_ms; 0 when
  // none appeared.
  unsigned long WaitForWindow(const std::string& title, int timeout_ms);
  bool WindowSize(unsigned long window, int* width, int* height);
  // The window's title (WM_NAME); empty when it has none.
  std::string Title(unsigned long window);
  // The window's pixels as they are on the screen.
  pc::RgbImage Capture(unsigned long window);
  // What a click on the close button sends: WM_DELETE_WINDOW.
  bool RequestClose(unsigned long window);
  // Runs xdotool with these arguments on this display; true when it succeeded.
  bool Xdotool(const std::vector<std::string>& args);
  // Makes the text of a file what the selection ("clipboard" or "primary")
  // holds, kept by xclip until the server ends; false without xclip.
  bool OfferSelection(const std::string& selection, const std::string& file);
  // Starts openbox on the display and waits until it manages windows;
  // false when it is not installed (Debian package openbox) or never came up.
  bool StartWindowManager();
  // Ends the X server at once, as a crash would; nothing of the session
  // works afterwards.
  void KillServer();

 private:
  pid_t server_ = -1;
  pid_t window_manager_ = -1;
  void* connection_ = nullptr;  // Display*
  std::string name_;
  std::string error_;
};

}  // namespace lmtest
