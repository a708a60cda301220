/*
 * Feeds the pacing arithmetic two times: real microseconds since construction and the machine's
 * own elapsed time. Both are read afresh on each call, so the only state that changes is the time
 * of the last input check, which the caller records through NoteInputChecked.
 */
#include "platform/video/display_pacer.h"

#include "platform/host/real_clock.h"
#include "platform/pc/internal/machine.h"

namespace pc {

DisplayPacer::DisplayPacer() : start_us_(MonotonicMicros()) {}

int64_t DisplayPacer::Now() const {
  return MonotonicMicros() - start_us_;
}

void DisplayPacer::CatchUp(Machine& machine, bool idle, bool counting_ticks) const {
  const EmulatedClock& clock = machine.clock();
  const int64_t advance =
      pacing::CatchUp(Now(), clock.Elapsed(), clock.MicrosToNextChange(counting_ticks), idle);
  // Emulated time only moves forward here; a result of zero or less leaves the machine alone.
  if (advance > 0) machine.AdvanceTime(advance);
}

int64_t DisplayPacer::KeepTimeWait(const Machine& machine) const {
  return pacing::KeepTimeWait(Now(), machine.clock().Elapsed(), machine.settings().unpaced);
}

pacing::IdleDeadlines DisplayPacer::IdleDeadlines(const Machine& machine,
                                                  const TurnInfo& turn) const {
  pacing::IdleDeadlines deadlines;
  deadlines.real_us = Now();
  deadlines.emulated_us = machine.clock().Elapsed();
  deadlines.to_next_tick_us = machine.clock().MicrosToNextChange(turn.counting_ticks);
  deadlines.counting_ticks = turn.counting_ticks;
  return deadlines;
}

bool DisplayPacer::InputCheckDue(int64_t now_us) const {
  return now_us - last_input_check_us_ >= pacing::kBusyInputCheckUs;
}

}  // namespace pc
