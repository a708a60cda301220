#include "platform/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

namespace pc {
namespace {

constexpr const char* kUnknownTerminal =
    "the terminal type is not known (TERM); set LOVEMETER_DISPLAY=headless";

std::string String(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  // NOLINTNEXTLINE(performance-no-int-to-ptr): (char*)-1 is tigetstr's own "cancelled"
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

}  // namespace

std::optional<TerminfoEntry> LoadTerminfo(int tty_fd, std::string* error) {
  int status = 0;
  if (setupterm(nullptr, tty_fd, &status) != OK) {
    *error = kUnknownTerminal;
    return std::nullopt;
  }
  TerminfoEntry entry;
  entry.colors = tigetnum(const_cast<char*>("colors"));
  entry.direct_color =
      tigetflag(const_cast<char*>("RGB")) > 0 || tigetflag(const_cast<char*>("Tc")) > 0;
  entry.cursor_addressing = !String("cup").empty();
  entry.enter_alternate = String("smcup");
  entry.leave_alternate = String("rmcup");
  entry.show_cursor = String("cnorm");
  entry.plain_attributes = String("sgr0");
  entry.backspace_key = String("kbs");
  // Everything needed is copied: terminfo's own tables can go.
  del_curterm(cur_term);
  // A terminal without cursor addressing (TERM=dumb) cannot show the
  // screen: it is refused as an unknown one is.
  if (!entry.cursor_addressing) {
    *error = kUnknownTerminal;
    return std::nullopt;
  }
  return entry;
}

}  // namespace pc
