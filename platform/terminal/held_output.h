// What the program writes while the terminal shows its screen, held until
// the terminal is handed back and then shown below the prompt: the
// teletype's text, which belongs to the screen and so goes to the terminal
// whatever standard output is, and standard output where it is the
// terminal too (elsewhere it is written at once).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/video/console_transcript.h"

namespace pc {

class TtySession;

class HeldOutput {
 public:
  HeldOutput() = default;
  explicit HeldOutput(bool stdout_is_terminal) : stdout_is_terminal_(stdout_is_terminal) {}

  void Stdout(std::string_view bytes);
  void Console(uint8_t character);
  // After the hand-back: what was held, in the order it was written, the
  // teletype's text in ASCII where the locale is not UTF-8. From here on
  // standard output goes out at once and teletype text has no screen.
  void Release(TtySession& tty, bool utf8);

 private:
  bool stdout_is_terminal_ = false;
  bool released_ = false;
  ConsoleTranscript held_;
};

}  // namespace pc
