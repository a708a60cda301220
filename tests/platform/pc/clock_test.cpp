/*
 * Checks how emulated microseconds become the BIOS tick count, the midnight flag and the DOS date
 * and time. Some tests drive a bare EmulatedClock with Advance; others start a whole PlatformPc
 * and look at its clock through the BIOS data area and the dos calls. Start times are fixed civil
 * times, so results can be compared exactly or within tight bounds. Where the clock predicts a
 * wait, the test stops one microsecond short of it and then steps over, which pins the boundary
 * from both sides.
 */
#include <gtest/gtest.h>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/dos/dos.h"
#include "platform/pc/emulated_clock.h"
#include "platform/pc/memory_access.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

// The count is rounded down: 86,399.85 s at 18.20651 Hz gives about 1573039.9, and the table
// expects 1573039, which is 1800AFh.
TEST(Clock, TicksFollowTheTimeOfDay) {
  struct Case {
    int64_t time_of_day_us;
    uint32_t ticks;
  } cases[] = {
      {0, 0},
      {54'924, 0},
      {54'926, 1},                          // 65536 / 1193182 s = 54.9254 ms
      {kMicrosPerSecond, 18},               // 18.2065 Hz
      {3600 * kMicrosPerSecond, 65'543},    // an hour
      {kMicrosPerDay - 150'000, 0x1800AF},  // the day's last count
      {kMicrosPerDay - 100'000, 0},         // 1800B0h reads as the next day's 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TicksAtTimeOfDay(c.time_of_day_us), c.ticks) << c.time_of_day_us;
  }
}

TEST(Clock, MidnightWrapsTheCountAndSetsTheFlag) {
  Settings s = lmtest::TestSettings();
  // A second before midnight the count is about 1573024, or 1800A0h, hence the high word 18h
  // below.
  s.clock_origin = LocalMicrosFromCivil(1999, 12, 31, 23, 59, 59);
  lmtest::PlatformPc pc(s);
  EXPECT_EQ(PeekWord(kBdaSegment, kBdaTickCount + 2), 0x18);
  EXPECT_EQ(PeekByte(kBdaSegment, kBdaMidnightFlag), 0);
  pc.machine().AdvanceTime(2 * kMicrosPerSecond);
  const uint32_t ticks =
      PeekWord(kBdaSegment, kBdaTickCount) | (PeekWord(kBdaSegment, kBdaTickCount + 2) << 16);
  EXPECT_LT(ticks, 30u);  // about a second into the new day
  // This must be read before GetDate, which clears the flag.
  EXPECT_EQ(PeekByte(kBdaSegment, kBdaMidnightFlag), 1);
  const dos::Date date = dos::GetDate();
  EXPECT_EQ(date.year, 2000);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(date.weekday, 6);                             // a Saturday
  EXPECT_EQ(PeekByte(kBdaSegment, kBdaMidnightFlag), 0);  // DOS took the new day
  const dos::Time time = dos::GetTime();
  EXPECT_EQ(time.hour, 0);
  EXPECT_EQ(time.minute, 0);
  EXPECT_EQ(time.second, 1);
}

TEST(Clock, NextTickIsWhereTheCountMoves) {
  // Fifty ticks last under three seconds, so from ten o'clock the count cannot wrap and before + 1
  // holds.
  EmulatedClock clock(LocalMicrosFromCivil(2020, 5, 12, 10, 0, 0));
  for (int i = 0; i < 50; ++i) {
    const uint32_t before = clock.Ticks();
    const int64_t wait = clock.MicrosToNextTick();
    // A wait of zero would turn the next Advance into a step backwards.
    ASSERT_GT(wait, 0);
    clock.Advance(wait - 1);
    EXPECT_EQ(clock.Ticks(), before);
    clock.Advance(1);
    EXPECT_EQ(clock.Ticks(), before + 1);
  }
}

// A display waiting for a program that follows only the DOS time wakes at
// the moment its second turns over: the time shown must change there, not
// before and not after.
TEST(Clock, NextSecondIsWhereTheDosTimeMoves) {
  // The offsets run through seconds 58 and 59, so some cases cross midnight. An offset of 400'000
  // leaves a wait of 600'000; 1'000'000 is already on a boundary and leaves a whole second, not
  // zero.
  const int64_t origin = LocalMicrosFromCivil(2020, 5, 12, 23, 59, 58);
  for (const int64_t elapsed : {int64_t{0}, int64_t{1}, int64_t{400'000}, int64_t{999'999},
                                int64_t{1'000'000}, int64_t{1'999'999}}) {
    EmulatedClock clock(origin);
    clock.Advance(elapsed);
    const CivilTime before = clock.Civil();
    const int64_t wait = clock.MicrosToNextSecond();
    ASSERT_GT(wait, 0) << elapsed;
    ASSERT_LE(wait, kMicrosPerSecond) << elapsed;
    clock.Advance(wait - 1);
    EXPECT_EQ(clock.Civil().second, before.second) << elapsed;
    clock.Advance(1);
    EXPECT_EQ(clock.Civil().second, (before.second + 1) % 60) << elapsed;
    // Standing on a boundary, the next second is a full one away; with true the nearer tick
    // decides.
    EXPECT_EQ(clock.MicrosToNextChange(false), kMicrosPerSecond) << elapsed;
    EXPECT_EQ(clock.MicrosToNextChange(true), clock.MicrosToNextTick()) << elapsed;
  }
}

TEST(Clock, DosDateAndTimeFromTheSetClock) {
  lmtest::PlatformPc pc;  // Monday 1998-01-05 14:03:07
  const dos::Date d = dos::GetDate();
  EXPECT_EQ(d.year, 1998);
  EXPECT_EQ(d.month, 1);
  EXPECT_EQ(d.day, 5);
  EXPECT_EQ(d.weekday, 1);
  // A quarter second leaves the seconds at 7 and shows as 25 hundredths.
  pc.machine().AdvanceTime(250'000);
  const dos::Time t = dos::GetTime();
  EXPECT_EQ(t.hour, 14);
  EXPECT_EQ(t.minute, 3);
  EXPECT_EQ(t.second, 7);
  EXPECT_EQ(t.hundredths, 25);
}

TEST(Clock, SettingIsParsedStrictly) {
  EXPECT_EQ(ParseClockSetting("1998-05-12 09:05:03"), LocalMicrosFromCivil(1998, 5, 12, 9, 5, 3));
  for (const char* bad :
       {"", "1998-05-12", "1998-02-30 00:00:00", "1998-13-01 00:00:00", "1998-05-12 24:00:00",
        "1998-05-12T09:05:03", "1979-12-31 23:59:59", "19a8-05-12 09:05:03"}) {
    EXPECT_FALSE(ParseClockSetting(bad).has_value()) << bad;
  }
  // 2000 is a leap year because it divides by 400.
  EXPECT_TRUE(ParseClockSetting("2000-02-29 00:00:00").has_value());
}

}  // namespace
}  // namespace pc
