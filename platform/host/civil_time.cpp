/*
 * Turns calendar fields into one count of microseconds since 1970-01-01 and back, with no time
 * zone in the arithmetic. A parsed setting and the host's clock both end in LocalMicrosFromCivil,
 * so their counts share one scale. Whole days go through a pair of inverse functions on years that
 * begin in March. Only the text parser checks its fields, so other callers must pass a real date.
 */
#include "platform/host/civil_time.h"

#include <charconv>
#include <ctime>

namespace pc {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the year before, which makes a leap day the last day
  // of its year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int* year, int* month, int* day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days so that the era's last day stays in its last year: doe
  // 146096 gives 145999 / 365 = 399, not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  *year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
  *month = static_cast<int>(m);
  *day = static_cast<int>(d);
}

bool DaysInMonthOk(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Takes digits alone, so a sign or a space fails and no field can come out negative.
bool ParseField(std::string_view text, std::size_t at, std::size_t width, int* out) {
  if (at + width > text.size()) return false;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  std::from_chars(text.data() + at, text.data() + at + width, *out);
  return true;
}

}  // namespace

int64_t FloorDiv(int64_t a, int64_t b) {
  // Division truncates towards zero, so an inexact quotient of mixed signs is one too high: -1 / 7
  // gives 0, less 1 is -1.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int64_t LocalMicrosFromCivil(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return ((days * 24 + hour) * 60 + minute) * 60 * kMicrosPerSecond + second * kMicrosPerSecond;
}

CivilTime CivilFromLocalMicros(int64_t local_us) {
  CivilTime t;
  const int64_t days = FloorDiv(local_us, kMicrosPerDay);
  int64_t rest = local_us - days * kMicrosPerDay;
  CivilFromDays(days, &t.year, &t.month, &t.day);
  // Day 0 gives 4, a Thursday. Adding 7 keeps days before 1970 in range: day -1 gives (-1 + 7 + 4)
  // % 7 = 3.
  t.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);
  t.hour = static_cast<int>(rest / (3600 * kMicrosPerSecond));
  rest %= 3600 * kMicrosPerSecond;
  t.minute = static_cast<int>(rest / (60 * kMicrosPerSecond));
  rest %= 60 * kMicrosPerSecond;
  t.second = static_cast<int>(rest / kMicrosPerSecond);
  t.hundredths = static_cast<int>((rest % kMicrosPerSecond) / 10'000);
  return t;
}

std::optional<int64_t> ParseClockSetting(std::string_view text) {
  // YYYY-MM-DD HH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ParseField(text, 0, 4, &y) || !ParseField(text, 5, 2, &mo) || !ParseField(text, 8, 2, &d) ||
      !ParseField(text, 11, 2, &h) || !ParseField(text, 14, 2, &mi) ||
      !ParseField(text, 17, 2, &s)) {
    return std::nullopt;
  }
  // DOS keeps dates from 1980 to 2107.
  if (y < 1980 || y > 2107 || !DaysInMonthOk(y, mo, d) || h > 23 || mi > 59 || s > 59) {
    return std::nullopt;
  }
  return LocalMicrosFromCivil(y, mo, d, h, mi, s);
}

int64_t HostLocalNowMicros() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  // The fraction comes from the same reading as the seconds, so the two cannot disagree across a
  // second's end.
  return LocalMicrosFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec) +
         ts.tv_nsec / 1000;
}

}  // namespace pc
