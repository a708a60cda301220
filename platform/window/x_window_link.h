// The window's own connection to an X server, used directly where SDL's
// way costs a wake-up or a storm of reads at every change:
// - small changes go as plain images: SDL updates a window from shared
//   memory and then waits for the server to have read it (a round trip, so
//   a second wake-up for every blink of the cursor), where a few cells'
//   pixels copied into the request need no answer; large changes (the
//   picture show, a resize) keep SDL's shared memory;
// - a wait for events sleeps on the connection itself, and SDL is asked
//   only when something came (its own wait reads the socket over and over
//   at every wake-up).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pc {

class XWindowLink {
 public:
  XWindowLink();
  ~XWindowLink();
  XWindowLink(const XWindowLink&) = delete;
  XWindowLink& operator=(const XWindowLink&) = delete;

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
  // Sleeps up to timeout_us until the server sends something; true when it
  // did or has (SDL then takes it), false when the time ran out. Nothing,
  // when the link is not open: SDL waits itself.
  std::optional<bool> WaitForInput(int64_t timeout_us);

 private:
  void Flush();

  struct Xlib;
  std::unique_ptr<Xlib> x_;
};

}  // namespace pc
