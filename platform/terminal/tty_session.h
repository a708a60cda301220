// The terminal the program runs in, as one session: its own descriptor on
// /dev/tty, what terminfo knows of it, and the modes the program needs, each
// kept as a {set, reset} pair so that whatever is turned on is turned off
// again: at the end, on Ctrl-Z, and (from the same list) by the crash handler.
#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminfo.h"

namespace pc {

struct TerminalMode {
  std::string name;
  std::string set;    // sent when the terminal is taken
  std::string reset;  // sent, in the reverse order, when it is handed back
};

// The program's modes for a terminal with this terminfo entry. The cursor
// style the terminal reported (DECSCUSR 0-6) is the one given back; where it
// reported none, the terminal's default (0).
std::vector<TerminalMode> ProgramModes(const TerminfoEntry& terminfo, int cursor_style = -1);
// What undoes them all, in order: the bytes of a hand-back.
std::string ResetBytes(const std::vector<TerminalMode>& modes);

struct TerminalSize {
  int columns = 80;
  int rows = 25;
};

// The most cells a real screen holds: an 8K screen (7680x4320) in the
// smallest font anyone reads, 6x12 pixels. A larger size (a pty can claim
// 65535x65535) is not believed: every frame would be sized to it.
inline constexpr int kLargestTerminalColumns = 7680 / 6;
inline constexpr int kLargestTerminalRows = 4320 / 12;
// The size the window's cell count gives; 80x25, as when none is given,
// where it gives none or one no screen has.
TerminalSize SizeFromWindow(int columns, int rows);

class TtySession {
 public:
  // Nothing, with a message in *error, when there is no usable terminal.
  static std::unique_ptr<TtySession> Open(std::string* error);
  ~TtySession();
  TtySession(const TtySession&) = delete;
  TtySession& operator=(const TtySession&) = delete;

  // Keys one by one, no echo, Ctrl-S and Ctrl-Q as keys, then every mode's
  // set bytes. The modes in force now are the ones HandBack restores.
  void Take();
  // Every mode's reset, then the modes found at Take. Writes that fail (a
  // terminal that is gone) are skipped.
  void HandBack();
  bool taken() const { return taken_; }
  // The terminal reported its cursor style: that one comes back at the end
  // (and from the crash handler), not the terminal's default.
  void RestoreCursorStyle(int style);

  // All of `bytes`, or false when the terminal takes no more.
  bool Write(std::string_view bytes);
  // Terminal input: the count read, 0 when there is none now, -1 when the
  // terminal is gone (end of file, or an I/O error after a hang-up).
  long Read(uint8_t* buffer, std::size_t size);
  bool gone() const { return gone_; }

  TerminalSize Size() const;
  int fd() const { return fd_; }
  const TerminfoEntry& terminfo() const { return terminfo_; }

 private:
  TtySession() = default;

  int fd_ = -1;
  TerminfoEntry terminfo_;
  std::vector<TerminalMode> modes_;
  struct termios saved_ {};
  bool have_saved_ = false;
  bool taken_ = false;
  bool gone_ = false;
};

}  // namespace pc
