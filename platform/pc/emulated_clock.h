// The emulated PC's wall clock: local civil time that starts at the host's
// local time (or a set time) and then advances as the platform says.
#pragma once

#include <cstdint>

#include "platform/host/civil_time.h"

namespace pc {

// The PIT runs at 1,193,182 Hz and the BIOS counts every 65,536th pulse.
inline constexpr int64_t kPitHz = 1'193'182;
inline constexpr int64_t kPitPulsesPerTick = 65'536;

// Ticks since midnight for a time of day, as the BIOS timer handler would
// have counted them; the count that reaches 1800B0h reads as 0 of the next day.
uint32_t TicksAtTimeOfDay(int64_t time_of_day_us);
// The first time of day (us) at which the tick count has moved past `ticks`.
int64_t TimeOfDayOfTick(uint32_t ticks);

class EmulatedClock {
 public:
  explicit EmulatedClock(int64_t origin_local_us = 0) : origin_(origin_local_us) {}

  int64_t Now() const { return origin_ + elapsed_; }
  int64_t Elapsed() const { return elapsed_; }
  void Advance(int64_t us) {
    if (us > 0) elapsed_ += us;
  }

  CivilTime Civil() const { return CivilFromLocalMicros(Now()); }
  int64_t TimeOfDay() const;
  // Whole days since the calendar's epoch by the timer's count (which rolls
  // over a few hundredths before the civil midnight).
  int64_t TickDay() const;
  uint32_t Ticks() const;
  int64_t MicrosToNextTick() const;
  // To the next whole second of the time of day: what the DOS time shows.
  int64_t MicrosToNextSecond() const;
  // To the next change a waiting program can see: the tick count's for one
  // that counts ticks, otherwise the DOS time's second.
  int64_t MicrosToNextChange(bool counting_ticks) const {
    return counting_ticks ? MicrosToNextTick() : MicrosToNextSecond();
  }

 private:
  int64_t origin_;
  int64_t elapsed_ = 0;
};

}  // namespace pc
