// The one pacing rule as every display on a real host keeps it (the
// terminal, the window, the page), over the one real clock: the arithmetic
// is pacing.h's, this applies it to the machine.
#pragma once

#include <cstdint>

#include "platform/host/pacing.h"
#include "platform/pc/display.h"

namespace pc {

class Machine;

class DisplayPacer {
 public:
  DisplayPacer();

  // Real time since the display started.
  int64_t Now() const;
  // The real clock's reading (MonotonicMicros) when the display started:
  // where the blink phases start, for a host that blinks by itself.
  int64_t origin_us() const { return start_us_; }
  // Brings emulated time towards real time: a busy program only when far
  // behind, a waiting one up to just short of the next change it can see.
  void CatchUp(Machine& machine, bool idle, bool counting_ticks = true) const;
  // After a busy program's catch-up: how long it waits for the modelled PC.
  int64_t KeepTimeWait(const Machine& machine) const;
  // The deadlines of a waiting program's sleep that come from the clock;
  // the display adds its own (blinks, a held frame, a key sequence).
  pacing::IdleDeadlines IdleDeadlines(const Machine& machine, const TurnInfo& turn) const;
  // Whether a busy program's turn looks at host input: at most once per
  // pacing::kBusyInputCheckUs, as the effects poll far more often.
  bool InputCheckDue(int64_t now_us) const;
  void NoteInputChecked(int64_t now_us) { last_input_check_us_ = now_us; }

 private:
  int64_t start_us_;
  int64_t last_input_check_us_ = 0;
};

}  // namespace pc
