// SDL2, loaded when the window display is chosen and not before: the
// terminal program neither links it nor pays for loading it (and the
// desktop's libraries it pulls in) at every start.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace pc {

// Every SDL function the window display calls. SDL_BlitSurface is a macro
// for SDL_UpperBlit, so the table holds the real function.
#define LOVEMETER_SDL_FUNCTIONS(X)  \
  X(CreateRGBSurfaceWithFormat)     \
  X(CreateRGBSurfaceWithFormatFrom) \
  X(CreateWindow)                   \
  X(DestroyWindow)                  \
  X(FillRect)                       \
  X(FreeSurface)                    \
  X(free)                           \
  X(GetClipboardText)               \
  X(GetCurrentVideoDriver)          \
  X(GetDisplayUsableBounds)         \
  X(GetError)                       \
  X(GetWindowFlags)                 \
  X(GetWindowSurface)               \
  X(HasEvents)                      \
  X(InitSubSystem)                  \
  X(LockSurface)                    \
  X(PollEvent)                      \
  X(QuitSubSystem)                  \
  X(SetHint)                        \
  X(SetWindowFullscreen)            \
  X(SetWindowIcon)                  \
  X(SetWindowMinimumSize)           \
  X(SetWindowTitle)                 \
  X(SoftStretchLinear)              \
  X(StartTextInput)                 \
  X(UnlockSurface)                  \
  X(UpdateWindowSurfaceRects)       \
  X(UpperBlit)                      \
  X(WaitEventTimeout)

// Functions of newer SDLs, used where the library has them: null elsewhere.
// The primary selection (the middle button's paste) came with SDL 2.26.
#define LOVEMETER_SDL_OPTIONAL_FUNCTIONS(X) X(GetPrimarySelectionText)

// The functions, typed as SDL's headers declare them: sdl.CreateWindow(...)
// calls SDL_CreateWindow.
struct SdlLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, pasted into two
#define LOVEMETER_SDL_POINTER(name) decltype(&::SDL_##name) name = nullptr;
  LOVEMETER_SDL_FUNCTIONS(LOVEMETER_SDL_POINTER)
  LOVEMETER_SDL_OPTIONAL_FUNCTIONS(LOVEMETER_SDL_POINTER)
#undef LOVEMETER_SDL_POINTER
};

// The shared library SDL2's runtime package installs.
inline constexpr const char* kSdlLibraryFile = "libSDL2-2.0.so.0";

// Loads the library file and looks up every function; nothing, with a
// message in *error, when the file cannot be loaded or lacks one of them.
// The library stays loaded for the rest of the run.
std::unique_ptr<const SdlLibrary> LoadSdlLibrary(const char* file, std::string* error);

// SDL2 for the window display, loaded at the first call; later calls give
// the same table, or the same error.
const SdlLibrary* SharedSdlLibrary(std::string* error);

}  // namespace pc
