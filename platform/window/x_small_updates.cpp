/*
 * Finds the libX11 and SDL already in the process, checks that the window's pixel format matches
 * the surface's, and then draws small rectangles with plain XPutImage requests. Open resolves the
 * functions and creates the graphics context, and Put depends on both. The state lives in x_,
 * which is set only when Open succeeds, so a null x_ makes Put refuse and Close do nothing. Close
 * must run while the display is still open; after a lost connection Forget takes its place.
 */
#include "platform/window/x_small_updates.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>
#include <utility>

namespace pc {
namespace {

// Past this many pixels a change goes through shared memory: copying it
// into the request would cost more than the server's answer.
constexpr long kLargestSmallUpdate = 64 * 1024;

}  // namespace

// The libX11 SDL loaded for its video (never a second copy), and what the
// window's updates need of it.
struct XSmallUpdates::Xlib {
  decltype(&::XCreateGC) CreateGC = nullptr;
  decltype(&::XFreeGC) FreeGC = nullptr;
  decltype(&::XInitImage) InitImage = nullptr;
  decltype(&::XPutImage) PutImage = nullptr;
  decltype(&::XFlush) Flush = nullptr;
  decltype(&::XGetWindowAttributes) GetWindowAttributes = nullptr;
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  XImage image{};
  Visual* visual = nullptr;
  int depth = 0;
};

// Defined here, where Xlib is a complete type, because the unique_ptr member needs that to delete
// it.
XSmallUpdates::XSmallUpdates() = default;
XSmallUpdates::~XSmallUpdates() = default;

bool XSmallUpdates::Open(SDL_Window* window, const char* video_driver) {
  if (video_driver == nullptr || std::strcmp(video_driver, "x11") != 0) return false;
  void* sdl = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (sdl == nullptr || x11 == nullptr) return false;
  const auto wm_info =
      reinterpret_cast<decltype(&::SDL_GetWindowWMInfo)>(::dlsym(sdl, "SDL_GetWindowWMInfo"));
  SDL_SysWMinfo info;
  // SDL reads this version to learn which layout of the struct the caller was built with, so it is
  // set before the call.
  SDL_VERSION(&info.version);
  if (wm_info == nullptr || !wm_info(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return false;
  }
  auto x = std::make_unique<Xlib>();
#define LOVEMETER_X_LOOK_UP(name) \
  x->name = reinterpret_cast<decltype(x->name)>(::dlsym(x11, "X" #name));
  LOVEMETER_X_LOOK_UP(CreateGC)
  LOVEMETER_X_LOOK_UP(FreeGC)
  LOVEMETER_X_LOOK_UP(InitImage)
  LOVEMETER_X_LOOK_UP(PutImage)
  LOVEMETER_X_LOOK_UP(Flush)
  LOVEMETER_X_LOOK_UP(GetWindowAttributes)
#undef LOVEMETER_X_LOOK_UP
  XWindowAttributes attributes{};
  // The order matters: the function pointers are tested before one is called, and that call fills
  // attributes before its fields are read. The masks must match exactly because Put sends the
  // words unconverted.
  const bool usable =
      x->CreateGC && x->FreeGC && x->InitImage && x->PutImage && x->Flush &&
      x->GetWindowAttributes &&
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
  // Handed over last, so a non-null x_ implies a valid graphics context.
  x_ = std::move(x);
  return true;
}

void XSmallUpdates::Close() {
  if (x_ == nullptr) return;
  x_->FreeGC(x_->display, x_->gc);
  x_.reset();
}

void XSmallUpdates::Forget() {
  x_.reset();
}

bool XSmallUpdates::Put(const SDL_Surface& surface, const std::vector<SDL_Rect>& rects) {
  if (x_ == nullptr || surface.format->format != SDL_PIXELFORMAT_RGB888) return false;
  // Overlapping parts count twice. One 256x256 part gives 65536 and still goes; a 640x400 part
  // gives 256000 and is left to SDL.
  long pixels = 0;
  for (const SDL_Rect& r : rects) pixels += static_cast<long>(r.w) * r.h;
  if (pixels > kLargestSmallUpdate) return false;
  // The surface's own words described as an image of the server's visual;
  // the request takes a copy of each part, so the words may change at once.
  XImage& image = x_->image;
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
  // Fills in the image's function table from the fields above, so it comes after them and before
  // XPutImage.
  if (x_->InitImage(&image) == 0) return false;
  for (const SDL_Rect& r : rects) {
    x_->PutImage(x_->display, x_->window, x_->gc, &image, r.x, r.y, r.x, r.y,
                 static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  }
  // Xlib buffers requests; without this the change could stay unseen until something else flushes.
  x_->Flush(x_->display);
  return true;
}

}  // namespace pc
