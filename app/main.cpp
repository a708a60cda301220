// lovemeter: the program's entry on Linux. The platform comes up first (its
// settings, the emulated PC and its display), then the program runs on it.
#include <cstdio>
#include <memory>
#include <string>

#include "app/startup.h"
#include "platform/headless/headless_driver.h"
#include "platform/machine.h"
#include "platform/signals.h"
#include "platform/terminal/terminal_display.h"
#if LOVEMETER_HAVE_WINDOW
#include "platform/window/window_display.h"
#endif
#include "support/command_line.h"
#include "support/exit_chain.h"

namespace {

constexpr int kSettingsError = 2;

std::unique_ptr<pc::Display> MakeDisplay(const pc::Settings& settings, std::string* error) {
  if (settings.display == pc::DisplayKind::kHeadless)
    return pc::MakeHeadlessDriver(settings, error);
  if (settings.display == pc::DisplayKind::kWindow) {
#if LOVEMETER_HAVE_WINDOW
    return pc::WindowDisplay::Open(settings, error);
#else
    *error = "this lovemeter was built without the window display; set LOVEMETER_DISPLAY=terminal";
    return nullptr;
#endif
  }
  return pc::TerminalDisplay::Open(settings, error);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto settings = pc::SettingsFromEnvironment(&error);
  if (!settings) {
    std::fprintf(stderr, "lovemeter: %s\n", error.c_str());
    return kSettingsError;
  }
  auto display = MakeDisplay(*settings, &error);
  if (!display) {
    std::fprintf(stderr, "lovemeter: %s\n", error.c_str());
    return kSettingsError;
  }
  pc::Machine machine(*settings, std::move(display));
  pc::InstallSignalHandlers();
  lm::SetCommandLine(argc, argv);
  return lm::RunProgram([] { lm::RunStartupStages(); });
}
