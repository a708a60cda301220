#include "platform/entry/host_main.h"

#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "platform/entry/host_options.h"
#include "platform/headless/headless_driver.h"
#include "platform/host/host_io.h"
#include "platform/host/signals.h"
#include "platform/pc/dos/dos.h"
#include "platform/pc/internal/machine.h"
#include "platform/terminal/terminal_display.h"
#if LOVEMETER_HAVE_WINDOW
#include "platform/window/window_display.h"
#endif

namespace pc {
namespace {

using DisplayOpener = std::unique_ptr<Display> (*)(const Settings&, std::string* error);

struct DisplayChoice {
  DisplayKind kind;
  DisplayOpener open;
};

std::unique_ptr<Display> OpenTerminal(const Settings& settings, std::string* error) {
  return TerminalDisplay::Open(settings, error);
}

#if LOVEMETER_HAVE_WINDOW
std::unique_ptr<Display> OpenWindow(const Settings& settings, std::string* error) {
  return WindowDisplay::Open(settings, error);
}
#endif

std::unique_ptr<Display> OpenHeadless(const Settings& settings, std::string* error) {
  return MakeHeadlessDriver(settings, error);
}

// Every display the program can be shown on; a new one is a line here.
constexpr DisplayChoice kDisplays[] = {
    {DisplayKind::kTerminal, OpenTerminal},
#if LOVEMETER_HAVE_WINDOW
    {DisplayKind::kWindow, OpenWindow},
#endif
    {DisplayKind::kHeadless, OpenHeadless},
};

std::unique_ptr<Display> OpenDisplay(const Settings& settings, std::string* error) {
  for (const DisplayChoice& choice : kDisplays) {
    if (choice.kind == settings.display) return choice.open(settings, error);
  }
  *error = settings.display == DisplayKind::kWindow
               ? "this build has no window display (it was built without SDL2); "
                 "LOVEMETER_DISPLAY=terminal runs it in a terminal"
               : "this build has no such display";
  return nullptr;
}

}  // namespace

int RunOnHost(int argc, char** argv, int (*program)()) {
  // Answered here, before any setting is read or display opened: nothing is
  // drawn and no file made. The program's own code only ever sees the
  // command line as DOS would have passed it.
  if (const auto answer = HostAnswer(argc, argv)) {
    return WriteAll(STDOUT_FILENO, *answer) == answer->size() ? 0 : 1;
  }
  const std::vector<const char*> args = ProgramArguments(argc, argv);
  std::string error;
  const auto settings = SettingsFromEnvironment(&error);
  if (!settings) return RefuseToStart(error);
  auto display = OpenDisplay(*settings, &error);
  if (!display) return RefuseToStart(error);
  // A write to a pipe whose reader has gone (a print spooler, a shell
  // pipeline) is a write error the program is told of, not its end.
  std::signal(SIGPIPE, SIG_IGN);
  Machine machine(*settings, std::move(display));
  InstallSignalHandlers();
  dos::SetCommandLine(static_cast<int>(args.size()), args.data());
  return program();
}

}  // namespace pc
