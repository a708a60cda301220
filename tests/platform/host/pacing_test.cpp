// The pacing rules every display keeps, as tables: real and emulated time in, the
// emulated time to add or the time to sleep out.
#include "platform/host/pacing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pc::pacing {
namespace {

TEST(Pacing, CatchUp) {
  struct Case {
    const char* what;
    int64_t real, emulated, to_next_tick;
    bool idle;
    int64_t advance;
  } cases[] = {
      {"ahead of real time: nothing", 1'000, 5'000, 40'000, false, 0},
      {"busy, a frame's drawing behind: it runs to make it good", 20'000, 8'000, 30'000, false, 0},
      {"busy, behind by more than a stall", 900'000, 100'000, 30'000, false, 800'000},
      {"idle, before the tick: all of it", 10'000, 4'000, 50'000, true, 6'000},
      {"idle, past the tick: just short of it", 60'000, 4'000, 50'000, true, 49'999},
      {"idle, standing just short: the tick passes", 60'000, 53'999, 1, true, 1},
      {"idle, long stopped: still only to the tick", 5'000'000, 0, 54'925, true, 54'924},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CatchUp(c.real, c.emulated, c.to_next_tick, c.idle), c.advance) << c.what;
  }
}

// The pause between pictures as the program runs it: it counts changes of
// the tick count, each read of the count a poll point, a key poll between
// reads; each poll point is a display's turn, idle while the count the
// program last read still stands. Driven by a catch-up rule with a perfect
// sleep, the real time n counted changes take.
int64_t RealTimeToCountTicks(int n, int64_t (*catch_up)(int64_t, int64_t, int64_t, bool)) {
  constexpr int64_t kTick = 54'925, kPollCost = 13;
  int64_t real = 0, emulated = 0, seen = 0;
  auto ticks = [&] { return emulated / kTick; };
  auto turn = [&] {
    emulated += kPollCost;  // the poll's own modelled work comes first
    if (ticks() == seen) {
      IdleDeadlines d;
      d.real_us = real;
      d.emulated_us = emulated;
      d.to_next_tick_us = (ticks() + 1) * kTick - emulated;
      real += IdleWait(d);
      emulated += catch_up(real, emulated, (ticks() + 1) * kTick - emulated, true);
    }
  };
  auto read_ticks = [&] {
    turn();
    return seen = ticks();
  };
  for (int change = 0; change < n; ++change) {
    const int64_t start = read_ticks();
    while (read_ticks() == start) turn();  // the key poll between reads
  }
  return real;
}

// Each counted change costs one tick, not two: a waiting display's catch-up
// stops short of a tick the program has not read. One that jumps to real
// time instead lets the read that starts each count find the tick gone.
TEST(Pacing, AnIdleCountOfTicksTakesThatManyTicks) {
  constexpr int64_t kTick = 54'925;
  EXPECT_NEAR(static_cast<double>(RealTimeToCountTicks(38, CatchUp)), 38.0 * kTick, kTick);
  auto to_real_time = [](int64_t real, int64_t emulated, int64_t, bool) {
    return std::max<int64_t>(real - emulated, 0);
  };
  EXPECT_GT(RealTimeToCountTicks(38, to_real_time), 70 * kTick);
}

TEST(Pacing, KeepTimeWait) {
  EXPECT_EQ(KeepTimeWait(0, 1'500, false), 0);  // within the slack
  EXPECT_EQ(KeepTimeWait(1'000, 9'000, false), 8'000);
  EXPECT_EQ(KeepTimeWait(1'000, 9'000, true), 0);  // unpaced: never
  EXPECT_EQ(KeepTimeWait(9'000, 1'000, false), 0);
}

TEST(Pacing, AHeldFrameWaitsForItsOwnInterval) {
  // A picture (two refreshes apart) held 17 ms after the last frame waits
  // the other 16 ms, not a text frame's interval (which would have it due
  // at once, and a waiting program spin until it is).
  EXPECT_EQ(HeldFrameWait(117'000, 100'000, 33'378, false), 16'378);
  EXPECT_EQ(HeldFrameWait(117'000, 100'000, 33'378, true), 16'378);
  EXPECT_EQ(HeldFrameWait(140'000, 100'000, 33'378, false), 0);  // due: at once
  // Due, but the terminal still takes the last frame: no deadline, the
  // wait watches the terminal.
  EXPECT_EQ(HeldFrameWait(140'000, 100'000, 33'378, true), std::nullopt);
}

TEST(Pacing, IdleWait) {
  struct Case {
    const char* what;
    IdleDeadlines d;
    int64_t wait;
  } cases[] = {
      {"to the tick", {0, 0, 30'000, {}, {}, {}}, 30'000},
      {"the tick as real time meets it", {2'000, 0, 30'000, {}, {}, {}}, 28'000},
      {"ahead of real time: longer", {0, 3'000, 30'000, {}, {}, {}}, 33'000},
      {"never longer than the longest idle", {0, 0, 500'000, {}, {}, {}}, kLongestTickWaitUs},
      {"a blink first", {0, 0, 30'000, 10'000, {}, {}}, 10'000},
      {"a held frame first", {0, 0, 30'000, {}, 5'000, {}}, 5'000},
      {"a key sequence's end first", {0, 0, 30'000, {}, {}, 2'000}, 2'000},
      {"the tick already due", {40'000, 0, 30'000, {}, {}, {}}, 0},
      {"the DOS second, not a tick", {0, 0, 700'000, {}, {}, {}, false}, 700'000},
      {"the DOS second: a blink still first", {0, 0, 700'000, 90'000, {}, {}, false}, 90'000},
  };
  for (const Case& c : cases) EXPECT_EQ(IdleWait(c.d), c.wait) << c.what;
}

TEST(Pacing, ClockWakeWait) {
  struct Case {
    const char* what;
    int64_t real, emulated, to_change;
    bool counting_ticks;
    int64_t wait;
  } cases[] = {
      {"to the tick", 0, 0, 30'000, true, 30'000},
      {"the tick as real time meets it", 2'000, 0, 30'000, true, 28'000},
      {"emulated time ahead: later", 0, 3'000, 30'000, true, 33'000},
      {"a tick never waited for longer than the longest", 0, 0, 500'000, true, kLongestTickWaitUs},
      {"the change already due", 40'000, 0, 30'000, true, 0},
      {"the DOS second far off: all of it", 0, 0, 700'000, false, 700'000},
      {"the DOS second, emulated time lagging", 300'000, 0, 700'000, false, 400'000},
      {"the DOS second, at most a second", 0, 400'000, 1'000'000, false, kLongestSecondWaitUs},
      {"a negative distance counts as none", 5'000, 5'000, -10, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockWakeWait(c.real, c.emulated, c.to_change, c.counting_ticks), c.wait) << c.what;
  }
}

}  // namespace
}  // namespace pc::pacing
