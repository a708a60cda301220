// Local civil time as microseconds since 1970 of a naive local calendar,
// and the host's own local time: the calendar the emulated clock runs on.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pc {

struct CivilTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  int weekday = 4;  // 0 = Sunday; 1970-01-01 was a Thursday
};

inline constexpr int64_t kMicrosPerSecond = 1'000'000;
inline constexpr int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

// a divided by b, rounded towards minus infinity.
int64_t FloorDiv(int64_t a, int64_t b);

// Microseconds since 1970-01-01 00:00:00 of a naive local calendar.
int64_t LocalMicrosFromCivil(int year, int month, int day, int hour, int minute, int second);
CivilTime CivilFromLocalMicros(int64_t local_us);

// "YYYY-MM-DD HH:MM:SS", all fields checked; nothing on any error.
std::optional<int64_t> ParseClockSetting(std::string_view text);
int64_t HostLocalNowMicros();

}  // namespace pc
