#include "platform/window/x_connection_watch.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace pc {
namespace {

// Xlib's types, by their shape: the handler takes the Display it lost.
using XIoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = XIoErrorHandler (*)(XIoErrorHandler);

std::atomic<bool> g_lost{false};
XConnectionLostHandler g_on_lost = nullptr;

extern "C" int OnXConnectionLost(void*) {
  // A second call means the ending reached Xlib again: no second ending.
  if (g_lost.exchange(true)) ::_exit(128 + SIGHUP);
  if (g_on_lost != nullptr) g_on_lost();
  // Never back into Xlib, which would exit with its own status.
  ::_exit(128 + SIGHUP);
}

}  // namespace

bool WatchXConnection(const SdlLibrary& sdl, XConnectionLostHandler on_lost) {
  const char* driver = sdl.GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return false;
  // The libX11 SDL loaded for its video, not a second copy.
  void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (x11 == nullptr) return false;
  const auto set = reinterpret_cast<SetIoErrorHandler>(::dlsym(x11, "XSetIOErrorHandler"));
  if (set == nullptr) return false;
  g_on_lost = on_lost;
  set(&OnXConnectionLost);
  return true;
}

bool XConnectionLost() {
  return g_lost;
}

}  // namespace pc
