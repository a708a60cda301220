/*
 * Computes how far emulated time may jump and how long a display may sleep, from the times passed
 * in alone. No state is kept between calls, so each result holds only for the moment its arguments
 * describe.
 */
#include "platform/host/pacing.h"

#include <algorithm>

namespace pc::pacing {

int64_t CatchUp(int64_t real_us, int64_t emulated_us, int64_t to_next_tick_us, bool idle) {
  const int64_t behind = real_us - emulated_us;
  if (behind <= 0) return 0;
  if (!idle) return behind > kMostBehindUs ? behind : 0;
  // With 5000 behind and the tick 3000 away this adds 2999; with the tick 1 away it adds 1 and
  // crosses it.
  return std::min(behind, std::max<int64_t>(to_next_tick_us - 1, 1));
}

int64_t KeepTimeWait(int64_t real_us, int64_t emulated_us, bool unpaced) {
  if (unpaced) return 0;
  const int64_t ahead = emulated_us - real_us;
  return ahead > kKeepTimeSlackUs ? ahead : 0;
}

std::optional<int64_t> HeldFrameWait(int64_t real_us, int64_t last_frame_us, int64_t interval_us,
                                     bool output_busy) {
  const int64_t due = last_frame_us + interval_us - real_us;
  if (due > 0) return due;
  if (output_busy) return std::nullopt;
  return 0;
}

int64_t ClockWakeWait(int64_t real_us, int64_t emulated_us, int64_t to_change_us,
                      bool counting_ticks) {
  const int64_t longest = counting_ticks ? kLongestTickWaitUs : kLongestSecondWaitUs;
  // With emulated time 5000, a change 3000 away and real time 6000, the wait is 8000 - 6000 =
  // 2000.
  const int64_t change_at = emulated_us + std::max<int64_t>(to_change_us, 0);
  return std::clamp<int64_t>(change_at - real_us, 0, longest);
}

int64_t IdleWait(const IdleDeadlines& d) {
  int64_t wait = ClockWakeWait(d.real_us, d.emulated_us, d.to_next_tick_us, d.counting_ticks);
  for (const auto& other : {d.blink_us, d.frame_us, d.escape_us}) {
    if (other) wait = std::min(wait, *other);
  }
  return std::max<int64_t>(wait, 0);
}

}  // namespace pc::pacing
