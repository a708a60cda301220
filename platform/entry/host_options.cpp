/*
 * Sorts the command line into what the host answers itself and what goes on to the program.
 * RunOnHost asks HostAnswer first, and only when that gives nothing does it build the program's
 * list with ProgramArguments. Both look no further than the first argument, so a later --help
 * reaches the program as ordinary text.
 */
#include "platform/entry/host_options.h"

#include <string_view>

#ifndef LOVEMETER_VERSION
#error "LOVEMETER_VERSION is set by the build from the project's version"
#endif

namespace pc {

std::string UsageText() {
  return "Usage: lovemeter [LOGFILE | /DEBUG]\n"
         "       lovemeter -- LOGFILE    (a log whose name begins with a dash)\n"
         "       lovemeter --help | -h | --version\n"
         "\n"
         "A love calculator on an emulated DOS PC: type two names, and the letters\n"
         "T, R, U, E, L, O, V, E in them give a percentage. A picture show runs first.\n"
         "\n"
         "  LOGFILE   append every calculation to this file or DOS device\n"
         "            (code page 437 text, CR LF line ends)\n"
         "  /DEBUG    no log; the picture show adds its birthday sequence\n"
         "\n"
         "In a terminal of at least 80x25, or in a window (LOVEMETER_DISPLAY=window),\n"
         "where Ctrl-F5 saves the screen as a PNG picture in the pictures folder.\n"
         "Settings are environment variables (LOVEMETER_DISPLAY, LOVEMETER_COLORS,\n"
         "LOVEMETER_GRAPHICS, ...): see lovemeter(1).\n";
}

std::string VersionText() {
  return std::string("lovemeter ") + LOVEMETER_VERSION + "\n";
}

std::optional<std::string> HostAnswer(int argc, const char* const* argv) {
  // Started without arguments, there is nothing to compare, and a string_view must not be built
  // from a null pointer.
  if (argc < 2 || argv[1] == nullptr) return std::nullopt;
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") return UsageText();
  if (first == "--version") return VersionText();
  return std::nullopt;
}

std::vector<const char*> ProgramArguments(int argc, const char* const* argv) {
  std::vector<const char*> args(argv, argv + argc);
  // Only one "--" goes: {lovemeter, --, --help} becomes {lovemeter, --help}, which HostAnswer has
  // let through because it saw "--" first. The list borrows argv's strings, so argv must outlive
  // it.
  if (args.size() >= 2 && args[1] != nullptr && std::string_view(args[1]) == "--") {
    args.erase(args.begin() + 1);
  }
  return args;
}

}  // namespace pc
