// How every display keeps emulated time in step with real time, as pure
// arithmetic on microseconds (real time since start, emulated time since
// start): no clock is read here. The display loop applies it on a real
// host; the headless display's idle jump on its virtual clock.
//
// - Ahead of real time, the modelled PC's pace is kept by waiting
//   (keep-time). Behind it, the program runs without waiting and so catches
//   up by itself: this PC does the modelled work many times faster. The
//   time a frame takes to draw is the display's, not the modelled PC's: a
//   monitor never stalls the processor, so it must not slow the program.
// - Only a lag no work can make good (the host stalled, the process was
//   stopped, a host took a long time to draw) makes emulated time jump
//   (catch-up).
// - A program that only waits sleeps until something can change: the next
//   tick, the next blink, a held-back frame, a straggling key sequence.
#pragma once

#include <cstdint>
#include <optional>

namespace pc::pacing {

// Ahead by less than this, waiting costs more than it keeps.
inline constexpr int64_t kKeepTimeSlackUs = 2'000;
// The longest a waiting display sleeps for the clock alone: a program that
// counts ticks is looked at a few times a tick at least; one that follows
// only the DOS time needs nothing before its next second.
inline constexpr int64_t kLongestTickWaitUs = 100'000;
inline constexpr int64_t kLongestSecondWaitUs = 1'000'000;

// While the program is busy, a display looks at its host's input at most
// this often: the effects poll the keyboard hundreds of thousands of times
// a second.
inline constexpr int64_t kBusyInputCheckUs = 1'000;

// Behind by more than this, emulated time jumps to real time: longer than
// any frame takes to draw, short enough not to be seen as a stall.
inline constexpr int64_t kMostBehindUs = 250'000;

// The emulated time to add. A busy program gets none until it is behind by
// more than kMostBehindUs. While the program only waits it stops just
// short of the next tick: the program's next read must see the count
// change, not find it changed already and count from there (a waiting loop
// would lose a tick each time). Standing just short already, it lets the
// tick pass.
int64_t CatchUp(int64_t real_us, int64_t emulated_us, int64_t to_next_tick_us, bool idle);

// How long a busy program waits for the modelled PC; 0: not at all.
int64_t KeepTimeWait(int64_t real_us, int64_t emulated_us, bool unpaced);

// How long a frame the rate limit held back waits before it may go out:
// until its interval since the last frame has passed, and then at once. One
// held only because the host has not taken the last frame yet (a slow
// terminal) has no deadline: the wait watches for the host to take more.
std::optional<int64_t> HeldFrameWait(int64_t real_us, int64_t last_frame_us, int64_t interval_us,
                                     bool output_busy);

struct IdleDeadlines {
  int64_t real_us = 0;
  int64_t emulated_us = 0;
  int64_t to_next_tick_us = 0;       // emulated, to the next change the program can see
  std::optional<int64_t> blink_us;   // real time to the next blink phase, when a cell blinks
  std::optional<int64_t> frame_us;   // to a frame the rate limit held back
  std::optional<int64_t> escape_us;  // to the end of a key sequence's wait
  bool counting_ticks = true;        // to_next_tick_us is to a tick, not the DOS second
};

// The real time a waiting display sleeps before the emulated clock next
// changes what the program reads, `to_change_us` of emulated time away:
// later when emulated time runs ahead of real time, sooner (down to none)
// when it lags.
int64_t ClockWakeWait(int64_t real_us, int64_t emulated_us, int64_t to_change_us,
                      bool counting_ticks);

// How long an idle program sleeps (on its host's input).
int64_t IdleWait(const IdleDeadlines& deadlines);

}  // namespace pc::pacing
