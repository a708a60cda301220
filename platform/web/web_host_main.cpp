// The program's entry on the web page's host: the settings (the page puts
// its parameters in the environment), the canvas display, the machine.
// There are no signals in a page; its end is the program's own.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/dos.h"
#include "platform/host_main.h"
#include "platform/machine.h"
#include "platform/visible_text.h"
#include "platform/web/web_display.h"

namespace pc {
namespace {

constexpr int kSettingsError = 2;

int Refuse(const std::string& error) {
  // The page shows standard error's lines where the screen would be.
  std::fprintf(stderr, "lovemeter: %s\n", VisibleText(error).c_str());
  return kSettingsError;
}

}  // namespace

int RunOnHost(int argc, char** argv, int (*program)()) {
  std::string error;
  const auto settings = SettingsFromEnvironment(&error);
  if (!settings) return Refuse(error);
  Machine machine(*settings, WebDisplay::Open(*settings));
  dos::SetCommandLine(argc, argv);
  return program();
}

}  // namespace pc
