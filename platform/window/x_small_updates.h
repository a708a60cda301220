// Small changes to the window sent to an X server as plain images. SDL
// updates a window from shared memory and then waits for the server to
// have read it (a round trip, so a second wake-up for every blink of the
// cursor); a few cells' pixels copied into the request need no answer.
// Large changes (the picture show, a resize) keep SDL's shared memory.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <vector>

namespace pc {

class XSmallUpdates {
 public:
  XSmallUpdates();
  ~XSmallUpdates();
  XSmallUpdates(const XSmallUpdates&) = delete;
  XSmallUpdates& operator=(const XSmallUpdates&) = delete;

  // For this window, where its video driver is X11 and its surface's pixels
  // are what the server's visual takes; false (and Put never sends) else.
  bool Open(SDL_Window* window, const char* video_driver);
  // Lets go of the server's resources while the connection stands.
  void Close();
  // The connection is gone: nothing is freed, nothing more sent.
  void Forget();
  // Sends these parts of the window's surface (0x00RRGGBB words, as the
  // window's own pixels) when they are small; false: not sent, for SDL.
  bool Put(const SDL_Surface& surface, const std::vector<SDL_Rect>& rects);

 private:
  struct Xlib;
  std::unique_ptr<Xlib> x_;
};

}  // namespace pc
