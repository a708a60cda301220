#include "platform/window/x_window_link.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <utility>

namespace pc {
namespace {

// Past this many pixels a change goes through shared memory: copying it
// into the request would cost more than the server's answer.
constexpr long kLargestSmallUpdate = 64 * 1024;

template <typename Function>
void LookUp(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
}

}  // namespace

// The libX11 SDL loaded for its video (never a second copy), and what the
// window's updates need of it.
struct XWindowLink::Xlib {
  decltype(&::XCreateGC) CreateGC = nullptr;
  decltype(&::XFreeGC) FreeGC = nullptr;
  decltype(&::XInitImage) InitImage = nullptr;
  decltype(&::XPutImage) PutImage = nullptr;
  decltype(&::XFlush) Flush = nullptr;
  decltype(&::XGetWindowAttributes) GetWindowAttributes = nullptr;
  decltype(&::XEventsQueued) EventsQueued = nullptr;
  decltype(&::XConnectionNumber) ConnectionFd = nullptr;
  decltype(&::XNextRequest) NextRequestNumber = nullptr;
  Display* display = nullptr;
  // The number the next request will have, as of the last flush: while it
  // is the same, nothing waits to be sent.
  unsigned long flushed_up_to = 0;
  ::Window window = 0;
  GC gc = nullptr;
  XImage image{};
  Visual* visual = nullptr;
  int depth = 0;
};

XWindowLink::XWindowLink() = default;
XWindowLink::~XWindowLink() = default;

bool XWindowLink::Open(SDL_Window* window, const char* video_driver) {
  if (video_driver == nullptr || std::strcmp(video_driver, "x11") != 0) return false;
  void* sdl = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (sdl == nullptr || x11 == nullptr) return false;
  const auto wm_info =
      reinterpret_cast<decltype(&::SDL_GetWindowWMInfo)>(::dlsym(sdl, "SDL_GetWindowWMInfo"));
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (wm_info == nullptr || !wm_info(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  auto x = std::make_unique<Xlib>();
  LookUp(x11, "XCreateGC", x->CreateGC);
  LookUp(x11, "XFreeGC", x->FreeGC);
  LookUp(x11, "XInitImage", x->InitImage);
  LookUp(x11, "XPutImage", x->PutImage);
  LookUp(x11, "XFlush", x->Flush);
  LookUp(x11, "XGetWindowAttributes", x->GetWindowAttributes);
  LookUp(x11, "XEventsQueued", x->EventsQueued);
  LookUp(x11, "XConnectionNumber", x->ConnectionFd);
  LookUp(x11, "XNextRequest", x->NextRequestNumber);
  XWindowAttributes attributes{};
  const bool usable =
      x->CreateGC && x->FreeGC && x->InitImage && x->PutImage && x->Flush &&
      x->GetWindowAttributes && x->EventsQueued && x->ConnectionFd && x->NextRequestNumber &&
      x->GetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0 &&
      attributes.depth == 24 && attributes.visual != nullptr &&
      attributes.visual->red_mask == 0xFF0000 && attributes.visual->green_mask == 0x00FF00 &&
      attributes.visual->blue_mask == 0x0000FF;
  if (!usable) return false;
  x->display = info.info.x11.display;
  x->window = info.info.x11.window;
  x->visual = attributes.visual;
  x->depth = attributes.depth;
  x->gc = x->CreateGC(x->display, x->window, 0, nullptr);
  if (x->gc == nullptr) return false;
  x_ = std::move(x);
  return true;
}

void XWindowLink::Close() {
  if (x_ == nullptr) return;
  x_->FreeGC(x_->display, x_->gc);
  x_.reset();
}

void XWindowLink::Forget() {
  x_.reset();
}

bool XWindowLink::Put(const SDL_Surface& surface, const std::vector<SDL_Rect>& rects) {
  if (x_ == nullptr || surface.format->format != SDL_PIXELFORMAT_RGB888) return false;
  long pixels = 0;
  for (const SDL_Rect& r : rects) pixels += static_cast<long>(r.w) * r.h;
  if (pixels > kLargestSmallUpdate) return false;
  // The surface's own words described as an image of the server's visual
  // (made again only for a new surface); the request takes a copy of each
  // part, so the words may change at once.
  XImage& image = x_->image;
  if (image.data != surface.pixels || image.width != surface.w || image.height != surface.h ||
      image.bytes_per_line != surface.pitch) {
    image = XImage{};
    image.width = surface.w;
    image.height = surface.h;
    image.format = ZPixmap;
    image.data = static_cast<char*>(surface.pixels);
    image.byte_order = LSBFirst;
    image.bitmap_unit = 32;
    image.bitmap_bit_order = LSBFirst;
    image.bitmap_pad = 32;
    image.depth = x_->depth;
    image.bytes_per_line = surface.pitch;
    image.bits_per_pixel = 32;
    image.red_mask = x_->visual->red_mask;
    image.green_mask = x_->visual->green_mask;
    image.blue_mask = x_->visual->blue_mask;
    if (x_->InitImage(&image) == 0) {
      image = XImage{};
      return false;
    }
  }
  for (const SDL_Rect& r : rects) {
    x_->PutImage(x_->display, x_->window, x_->gc, &image, r.x, r.y, r.x, r.y,
                 static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  }
  Flush();
  return true;
}

void XWindowLink::Flush() {
  // Xlib's flush also reads whatever the server has sent (two reads of the
  // socket at the least), so it is done only when a request is waiting.
  if (x_->NextRequestNumber(x_->display) == x_->flushed_up_to) return;
  x_->Flush(x_->display);
  x_->flushed_up_to = x_->NextRequestNumber(x_->display);
}

std::optional<bool> XWindowLink::WaitForInput(int64_t timeout_us) {
  if (x_ == nullptr) return std::nullopt;
  // What waits to be sent goes first; what Xlib has read already is there.
  Flush();
  if (x_->EventsQueued(x_->display, QueuedAlready) > 0) return true;
  pollfd connection{x_->ConnectionFd(x_->display), POLLIN, 0};
  timeout_us = std::max<int64_t>(timeout_us, 0);
  const timespec timeout{static_cast<time_t>(timeout_us / 1'000'000),
                         static_cast<long>(timeout_us % 1'000'000) * 1000};
  // A signal ends the wait too: its ending comes at the next poll point.
  return ::ppoll(&connection, 1, &timeout, nullptr) > 0;
}

}  // namespace pc
