#include "platform/pc/emulated_clock.h"

#include <algorithm>

#include "platform/pc/bios/bios_data_area.h"

namespace pc {

uint32_t TicksAtTimeOfDay(int64_t time_of_day_us) {
  const int64_t ticks =
      static_cast<int64_t>((static_cast<__int128>(time_of_day_us) * kPitHz) /
                           (static_cast<__int128>(kPitPulsesPerTick) * kMicrosPerSecond));
  return ticks >= kTicksPerDay ? 0u : static_cast<uint32_t>(ticks);
}

int64_t TimeOfDayOfTick(uint32_t ticks) {
  // Smallest t with floor(t * Hz / (65536 * 1e6)) >= ticks.
  const __int128 scale = static_cast<__int128>(kPitPulsesPerTick) * kMicrosPerSecond;
  const __int128 num = static_cast<__int128>(ticks) * scale;
  return static_cast<int64_t>((num + kPitHz - 1) / kPitHz);
}

int64_t EmulatedClock::TimeOfDay() const {
  const int64_t now = Now();
  return now - FloorDiv(now, kMicrosPerDay) * kMicrosPerDay;
}

int64_t EmulatedClock::TickDay() const {
  const int64_t now = Now();
  const int64_t day = FloorDiv(now, kMicrosPerDay);
  const int64_t tod = now - day * kMicrosPerDay;
  return TicksAtTimeOfDay(tod) == 0 && tod > kMicrosPerDay / 2 ? day + 1 : day;
}

uint32_t EmulatedClock::Ticks() const {
  return TicksAtTimeOfDay(TimeOfDay());
}

int64_t EmulatedClock::MicrosToNextTick() const {
  const int64_t tod = TimeOfDay();
  const uint32_t ticks = Ticks();
  if (ticks == 0 && tod > kMicrosPerDay / 2) {
    // In the last hundredths of the day the count already reads 0.
    return kMicrosPerDay - tod + TimeOfDayOfTick(1);
  }
  // For the last count of the day this is the moment it rolls over to 0.
  return TimeOfDayOfTick(ticks + 1) - tod;
}

int64_t EmulatedClock::MicrosToNextSecond() const {
  const int64_t now = Now();
  return kMicrosPerSecond - (now - FloorDiv(now, kMicrosPerSecond) * kMicrosPerSecond);
}

}  // namespace pc
