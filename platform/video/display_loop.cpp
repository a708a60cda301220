#include "platform/video/display_loop.h"

#include <algorithm>

#include "platform/host/pacing.h"
#include "platform/pc/internal/machine.h"
#include "platform/video/text_cursor.h"

namespace pc {

void DisplayLoop::Turn(Machine& machine, const TurnInfo& turn) {
  if (!adapter_.BeginTurn(machine)) return;
  // Keys a full BIOS buffer held back keep the program busy: it has work
  // coming, and a waiting turn would sleep with a key at the door.
  if (!turn.idle || !keys_.empty()) {
    BusyTurn(machine, turn);
  } else {
    WaitingTurn(machine, turn);
  }
}

void DisplayLoop::BusyTurn(Machine& machine, const TurnInfo& turn) {
  waiting_ = false;
  if (turn.kind != PollKind::kTimer && pacer_.InputCheckDue(pacer_.Now())) {
    adapter_.TakeInput(machine);
    pacer_.NoteInputChecked(pacer_.Now());
  }
  keys_.MoveToBios(machine);
  pacer_.CatchUp(machine, /*idle=*/false);
  Present(machine, false);
  const int64_t wait = pacer_.KeepTimeWait(machine);
  if (wait > 0) {
    // The modelled PC is slower than this one: wait for it, keys still come.
    // A frame the rate limit holds goes out when it is due, not when the
    // wait is over: the last change of an effect is shown on time.
    const std::optional<int64_t> frame = HeldFrameWait();
    WaitForEvents(machine, frame ? std::min(wait, *frame) : wait);
    Present(machine, false);
  } else if (const std::optional<int64_t> longest = adapter_.LongestBusyUs();
             longest && pacer_.Now() - last_host_turn_us_ >= *longest) {
    WaitForEvents(machine, 0);
  }
}

void DisplayLoop::WaitingTurn(Machine& machine, const TurnInfo& turn) {
  // The screen is as the program left it: it goes out now, held by no rate
  // (a host still taking the last frame may hold it: frames, not time, are
  // dropped for a slow terminal).
  const bool first_wait = !waiting_;
  waiting_ = true;
  Present(machine, Urgency::kAtOnce);
  if (first_wait) adapter_.WaitBegins(machine, turn);
  // Sleep until host input, the emulated clock's next tick (or, for a
  // program that reads only the DOS time, as the form's clock does, its next
  // second), a blink, a frame held back, or the end of the host's own wait.
  pacing::IdleDeadlines deadlines = pacer_.IdleDeadlines(machine, turn);
  const int64_t now = deadlines.real_us;
  const bool cursor_blinks =
      adapter_.DrawsCursor() && CursorShown(ReadAdapterState(machine.memory()));
  deadlines.blink_us = frames_.ToNextBlink(now, cursor_blinks);
  deadlines.frame_us = HeldFrameWait();
  deadlines.escape_us = adapter_.InputDeadline(now);
  WaitForEvents(machine, pacing::IdleWait(deadlines));
  pacer_.CatchUp(machine, /*idle=*/true, turn.counting_ticks);
  Present(machine, false);
}

void DisplayLoop::WaitForEvents(Machine& machine, int64_t timeout_us) {
  adapter_.WaitForEvents(machine, std::max<int64_t>(timeout_us, 0));
  const int64_t now = pacer_.Now();
  pacer_.NoteInputChecked(now);
  last_host_turn_us_ = now;
  keys_.MoveToBios(machine);
}

std::optional<int64_t> DisplayLoop::HeldFrameWait() const {
  return frames_.HeldFrameWait(pacer_.Now(), adapter_.HostBusy());
}

void DisplayLoop::Present(Machine& machine, Urgency urgency) {
  if (!adapter_.CanDraw()) {
    // Nothing is held for a host that cannot show it: a held frame's
    // deadline would keep the modelled PC from being waited for.
    frames_.DropHeld();
    return;
  }
  const int64_t now = pacer_.Now();
  const FrameSource wanted = frames_.Wanted(machine.memory(), now, adapter_.DrawsCursor());
  if (!frames_.IsNew(wanted)) return;
  if (frames_.Hold(now, adapter_.FrameInterval(wanted), urgency != Urgency::kPaced)) return;
  const DisplayAdapter::Drawn drawn =
      adapter_.DrawFrame(machine, wanted, now, urgency == Urgency::kMust);
  switch (drawn.outcome) {
    case DisplayAdapter::Drawn::Outcome::kShown:
      frames_.Presented(wanted, *drawn.screen, now);
      break;
    case DisplayAdapter::Drawn::Outcome::kHeldForHost:
      frames_.HoldForHost();
      break;
    case DisplayAdapter::Drawn::Outcome::kNotDrawn:
      break;
  }
}

}  // namespace pc
