// When the X server goes away (it is stopped, the session ends, a remote
// link drops) Xlib calls its IO error handler and, should the handler
// return, exits the process with status 1: the program's exit chain never
// runs and what it still holds for its files is lost. The watch installs
// a handler of its own that never returns to Xlib: it marks the connection
// lost, so that nothing touches it again, and hands over to an ending the
// display gives, which ends the process itself.
#pragma once

#include "platform/window/sdl_library.h"

namespace pc {

// What ends the program once the connection is gone. It must not return;
// should it, the process ends at once with a hang-up's status.
using XConnectionLostHandler = void (*)();

// Installs the handler where SDL's video runs on X11 (through the libX11
// SDL loaded); elsewhere (Wayland) it does nothing and says so.
bool WatchXConnection(const SdlLibrary& sdl, XConnectionLostHandler on_lost);

// The connection broke: no call may reach SDL's video or Xlib any more.
bool XConnectionLost();

}  // namespace pc
