// The program's entry on the web page's host: the settings (the page puts
// its parameters in the environment), the canvas display, the machine.
// There are no signals in a page; its end is the program's own.
#include <memory>
#include <string>

#include "platform/entry/host_main.h"
#include "platform/pc/dos/dos.h"
#include "platform/pc/internal/machine.h"
#include "platform/web/web_display.h"

namespace pc {

int RunOnHost(int argc, char** argv, int (*program)()) {
  std::string error;
  const auto settings = SettingsFromEnvironment(&error);
  if (!settings) {
    const int exit_code = RefuseToStart(error);
    EndRefusedStart(exit_code);
    return exit_code;
  }
  Machine machine(*settings, WebDisplay::Open(*settings));
  dos::SetCommandLine(argc, argv);
  return program();
}

}  // namespace pc
