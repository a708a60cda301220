// What terminfo knows about the terminal, read once with setupterm: no
// curses screen is made (the display draws everything itself). Kept apart
// because the terminfo headers define macros that clash with ordinary names.
#pragma once

#include <optional>
#include <string>

namespace pc {

struct TerminfoEntry {
  int colors = 8;
  bool direct_color = false;       // the RGB or Tc flag: direct-colour SGR is understood
  bool cursor_addressing = false;  // cup: a terminal the screen can be drawn on
  std::string enter_alternate;     // smcup, empty when the terminal has none
  std::string leave_alternate;     // rmcup
  std::string show_cursor;         // cnorm
  std::string plain_attributes;    // sgr0
  std::string backspace_key;       // kbs: what the Backspace key sends
};

// The entry for $TERM, or nothing (with a message) when it is not known.
std::optional<TerminfoEntry> LoadTerminfo(int tty_fd, std::string* error);

}  // namespace pc
