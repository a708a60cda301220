// A display shows the emulated PC's video memory to a person (or a test) and
// feeds its keyboard. It runs only at the program's poll points.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

class Machine;

enum class PollKind : uint8_t {
  kKeyboard,      // a look at the keyboard buffer
  kKeyboardWait,  // the BIOS waiting inside INT 16h/00h: nothing else runs
  kTimer,         // a read of the tick count
};

struct TurnInfo {
  PollKind kind = PollKind::kKeyboard;
  // The program is only waiting: nothing changed on the screen, no key
  // waits, and its loop follows the clock. The display may block on host
  // input or let emulated time jump to the next tick.
  bool idle = false;
  // Since its screen last changed the program has read the BIOS tick count
  // itself, so it may be counting ticks: a waiting display wakes for each.
  // Otherwise it follows only the DOS time, and a display that wakes when
  // the time's second turns over loses it nothing.
  bool counting_ticks = false;
};

class Display {
 public:
  virtual ~Display() = default;

  // One turn at a poll point: take host input, keep emulated time in step,
  // present a frame when one is due.
  virtual void Turn(Machine& machine, const TurnInfo& turn) = 0;
  // The program has ended and its exit chain has run; hand the host back.
  virtual void End(Machine& machine, int exit_code) = 0;
  // The program's standard output (DOS function 09h and the runtime's writes).
  virtual void WriteStdout(std::string_view bytes) = 0;
  virtual void Bell() {}
  // A character the BIOS teletype has just put on the emulated screen: the
  // console text a display on a real terminal repeats after the handback.
  virtual void ConsoleEcho(uint8_t character) { (void)character; }
};

}  // namespace pc
