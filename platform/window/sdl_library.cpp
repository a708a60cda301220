/*
 * Opens the SDL2 shared library at run time and fills a table of function pointers by name.
 * Failure comes back as null with a message for the user. SharedSdlLibrary keeps the outcome of a
 * single load for its callers.
 */
#include "platform/window/sdl_library.h"

#include <dlfcn.h>

namespace pc {

std::unique_ptr<const SdlLibrary> LoadSdlLibrary(const char* file, std::string* error) {
  // Never closed: SDL keeps threads and exit handlers of its own once its
  // video subsystem has run.
  void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // dlerror clears its message when read, so it is fetched once and kept.
    const char* why = ::dlerror();
    *error = std::string("cannot open a window: SDL2 (") + file +
             ") cannot be loaded; on Debian it comes with the package libsdl2-2.0-0 (" +
             (why != nullptr ? why : "no reason given") + ")";
    return nullptr;
  }
  auto sdl = std::make_unique<SdlLibrary>();
  const char* missing = nullptr;
// The first absent name is kept for the message, while the remaining lookups still run. Optional
// functions skip this check and may stay null.
#define LOVEMETER_SDL_LOOK_UP(name)                                                 \
  sdl->name = reinterpret_cast<decltype(sdl->name)>(::dlsym(handle, "SDL_" #name)); \
  if (sdl->name == nullptr && missing == nullptr) missing = "SDL_" #name;
  LOVEMETER_SDL_FUNCTIONS(LOVEMETER_SDL_LOOK_UP)
#undef LOVEMETER_SDL_LOOK_UP
#define LOVEMETER_SDL_LOOK_UP_OPTIONAL(name) \
  sdl->name = reinterpret_cast<decltype(sdl->name)>(::dlsym(handle, "SDL_" #name));
  LOVEMETER_SDL_OPTIONAL_FUNCTIONS(LOVEMETER_SDL_LOOK_UP_OPTIONAL)
#undef LOVEMETER_SDL_LOOK_UP_OPTIONAL
  if (missing != nullptr) {
    *error = std::string("cannot open a window: ") + file + " has no " + missing +
             " (SDL 2.0.16 or newer is needed; on Debian the package libsdl2-2.0-0)";
    return nullptr;
  }
  return sdl;
}

const SdlLibrary* SharedSdlLibrary(std::string* error) {
  static std::string load_error;
  // Initialised once, so a failed load is not retried. load_error is declared first because this
  // initialiser writes to it.
  static const std::unique_ptr<const SdlLibrary> sdl = LoadSdlLibrary(kSdlLibraryFile, &load_error);
  if (sdl == nullptr) *error = load_error;
  return sdl.get();
}

}  // namespace pc
