// The ncurses side of the terminal: set-up and restoring of the terminal's
// modes, and what terminfo knows about it. Kept apart because ncurses'
// headers define macros that clash with ordinary names.
#pragma once

#include <string>

namespace pc {

class CursesSession {
 public:
  // Sets the terminal's modes for the program (keys one by one, no echo);
  // nothing is ever sent to the terminal from here.
  static CursesSession* Open(int tty_fd, std::string* error);
  ~CursesSession();

  int colors() const { return colors_; }
  // terminfo's RGB or Tc flag: the terminal takes direct-colour SGR.
  bool direct_color() const { return direct_color_; }
  // The terminal's sequence to enter its alternate screen.
  const std::string& enter_alternate() const { return enter_alternate_; }
  // Frees ncurses' state. The terminal's own modes are put back by the
  // display from the settings it saved before ncurses changed them.
  void Close();

 private:
  CursesSession() = default;
  void* screen_ = nullptr;
  void* file_ = nullptr;
  int colors_ = 8;
  bool direct_color_ = false;
  std::string enter_alternate_;
};

}  // namespace pc
