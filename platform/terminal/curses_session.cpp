#include "platform/terminal/curses_session.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>

namespace pc {

CursesSession* CursesSession::Open(int tty_fd, std::string* error) {
  FILE* tty = ::fdopen(::dup(tty_fd), "r+");
  SCREEN* screen = tty != nullptr ? newterm(nullptr, tty, tty) : nullptr;
  if (screen == nullptr) {
    *error = "the terminal type is not known (TERM); set LOVEMETER_DISPLAY=headless";
    if (tty != nullptr) std::fclose(tty);
    return nullptr;
  }
  auto* session = new CursesSession();
  session->screen_ = screen;
  session->file_ = tty;
  set_term(screen);
  cbreak();  // keys one by one; Ctrl-C still raises SIGINT
  noecho();
  nonl();
  session->colors_ = tigetnum(const_cast<char*>("colors"));
  session->direct_color_ =
      tigetflag(const_cast<char*>("RGB")) > 0 || tigetflag(const_cast<char*>("Tc")) > 0;
  const char* smcup = tigetstr(const_cast<char*>("smcup"));
  session->enter_alternate_ =
      smcup != nullptr && smcup != reinterpret_cast<char*>(-1) ? smcup : "\x1b[?1049h";
  // ncurses keeps its own start-up strings (the alternate screen among them)
  // in a buffer it writes out at teardown; the display sends its own, so
  // ncurses' descriptor now leads nowhere and it can never write to the
  // terminal behind the display's back.
  const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd >= 0) {
    ::dup2(null_fd, fileno(tty));
    ::close(null_fd);
  }
  return session;
}

void CursesSession::Close() {
  if (screen_ == nullptr) return;
  delscreen(static_cast<SCREEN*>(screen_));
  screen_ = nullptr;
  std::fclose(static_cast<FILE*>(file_));
  file_ = nullptr;
}

CursesSession::~CursesSession() {
  Close();
}

}  // namespace pc
