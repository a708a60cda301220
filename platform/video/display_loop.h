// The paced loop every display on a real host runs (the terminal, the
// window, the page): one turn at each of the program's poll points, written
// once. It owns what the displays share (the pacer, the frame keeper, the
// key queue) and keeps the rule of time; a display adapts it to its host,
// supplying only what is the host's own: taking input, waiting for events,
// drawing a frame, and the few numbers it paces by.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/cga_layout.h"
#include "platform/pc/display.h"
#include "platform/video/display_pacer.h"
#include "platform/video/frame_keeper.h"
#include "platform/video/key_queue.h"
#include "platform/video/screen_reader.h"

namespace pc {

class Machine;

// At most one frame per CGA refresh, for every display; a display that
// draws something dearer may ask for fewer (DisplayAdapter::FrameInterval).
inline constexpr int64_t kFrameIntervalUs = kCgaFrameMicros;

// What a display draws with and waits on: its host's side of the loop.
class DisplayAdapter {
 public:
  // How a frame the loop asked for went.
  struct Drawn {
    enum class Outcome : uint8_t {
      kShown,        // it went out, drawn from `screen`
      kHeldForHost,  // the host has not taken the last one yet: asked again later
      kNotDrawn,     // nothing to draw on just now (no surface); asked again later
    };
    Outcome outcome = Outcome::kNotDrawn;
    const ActiveScreen* screen = nullptr;  // kShown: what the frame showed
  };

  virtual ~DisplayAdapter() = default;

  // At the start of every turn; false: no turn (the host is gone, and the
  // program ends at its next poll point).
  virtual bool BeginTurn(Machine& machine) = 0;
  // Takes what the host has sent, without waiting: keys go into the loop's
  // key queue (DisplayLoop::keys), which moves them to the BIOS.
  virtual void TakeInput(Machine& machine) = 0;
  // Waits up to timeout_us for the host (input, a signal, room for output),
  // taking what comes; 0 only gives the host its turn.
  virtual void WaitForEvents(Machine& machine, int64_t timeout_us) = 0;
  // Whether there is anything to draw on now (a terminal too small for the
  // screen shows only its notice): while not, no frame is held either.
  virtual bool CanDraw() const { return true; }
  // The shortest time between the last frame and one showing `wanted`.
  // Asked whenever a new frame is wanted: an adapter that paces by what it
  // sent (the terminal's pixel pictures) may note there when it changed.
  virtual int64_t FrameInterval(const FrameSource& wanted) {
    (void)wanted;
    return kFrameIntervalUs;
  }
  // Whether the display draws the hardware cursor itself (and so wakes for
  // its blink) rather than leaving it to its host.
  virtual bool DrawsCursor() const { return false; }
  // Whether the host is still taking the last frame: a frame held for it
  // waits on the host, not on a deadline.
  virtual bool HostBusy() const { return false; }
  // Draws a frame from `wanted` (the screen as video memory holds it now);
  // `force`: it must go out, whatever the host's state.
  virtual Drawn DrawFrame(Machine& machine, const FrameSource& wanted, int64_t now_us,
                          bool force) = 0;
  // The real time (from now_us) to the end of a wait the host's input keeps
  // by itself (a lone Esc that may begin a key sequence); nothing when none.
  virtual std::optional<int64_t> InputDeadline(int64_t now_us) const {
    (void)now_us;
    return std::nullopt;
  }
  // The longest the program runs busy before the host gets a turn of its
  // own (a page's script must let the browser draw); nothing: the host
  // never needs one, its input being looked at anyway.
  virtual std::optional<int64_t> LongestBusyUs() const { return std::nullopt; }
  // The program has begun to wait after working: the screen is as it left
  // it, and what the host does once per wait is done here.
  virtual void WaitBegins(Machine& machine, const TurnInfo& turn) {
    (void)machine;
    (void)turn;
  }
};

class DisplayLoop {
 public:
  explicit DisplayLoop(DisplayAdapter& adapter) : adapter_(adapter) {}
  DisplayLoop(const DisplayLoop&) = delete;
  DisplayLoop& operator=(const DisplayLoop&) = delete;

  // One turn at a poll point. A busy program: host input at most once per
  // pacing::kBusyInputCheckUs, the catch-up past a stall, a frame, the wait
  // for the modelled PC (bounded by a held frame's deadline), the host's
  // turn when busy too long. A waiting one: the frame at once, the first
  // wait's work, a sleep to the nearest deadline (a tick or second, a
  // blink, a held frame, the host's input), the catch-up, a frame.
  void Turn(Machine& machine, const TurnInfo& turn);
  // The one place a frame is made from the emulated screen; `force`: it
  // must go out, held neither by the frame rate nor by the host.
  void Present(Machine& machine, bool force) {
    Present(machine, force ? Urgency::kMust : Urgency::kPaced);
  }

  // Real time since the display started, on the pacer's clock.
  int64_t Now() const { return pacer_.Now(); }
  const DisplayPacer& pacer() const { return pacer_; }
  FrameKeeper& frames() { return frames_; }
  KeyQueue& keys() { return keys_; }

 private:
  enum class Urgency : uint8_t {
    kPaced,   // held by the frame rate and by the host
    kAtOnce,  // held by the host alone (a slow terminal): the program waits
    kMust,    // out whatever holds it (the end, after a suspend)
  };
  void Present(Machine& machine, Urgency urgency);
  void BusyTurn(Machine& machine, const TurnInfo& turn);
  void WaitingTurn(Machine& machine, const TurnInfo& turn);
  void WaitForEvents(Machine& machine, int64_t timeout_us);
  std::optional<int64_t> HeldFrameWait() const;

  DisplayAdapter& adapter_;
  DisplayPacer pacer_;
  FrameKeeper frames_;
  KeyQueue keys_;
  int64_t last_host_turn_us_ = 0;  // the host's last wait, for LongestBusyUs
  bool waiting_ = false;           // the program has been waiting since its last work
};

}  // namespace pc
