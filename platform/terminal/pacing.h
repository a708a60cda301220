// How the terminal display keeps emulated time in step with real time, as
// pure arithmetic on microseconds (real time since start, emulated time
// since start): no clock is read here.
//
// - Emulated time never runs behind real time (catch-up).
// - Ahead of it, the modelled PC's pace is kept by waiting (keep-time).
// - A program that only waits sleeps until something can change: the next
//   tick, the next blink, a held-back frame, a straggling key sequence.
#pragma once

#include <cstdint>
#include <optional>

namespace pc::pacing {

inline constexpr int64_t kLongestIdleUs = 100'000;
// Ahead by less than this, waiting costs more than it keeps.
inline constexpr int64_t kKeepTimeSlackUs = 2'000;

// The emulated time to add. While the program only waits it stops just
// short of the next tick: the program's next read must see the count
// change, not find it changed already and count from there (a waiting loop
// would lose a tick each time). Standing just short already, it lets the
// tick pass.
int64_t CatchUp(int64_t real_us, int64_t emulated_us, int64_t to_next_tick_us, bool idle);

// How long a busy program waits for the modelled PC; 0: not at all.
int64_t KeepTimeWait(int64_t real_us, int64_t emulated_us, bool unpaced);

struct IdleDeadlines {
  int64_t real_us = 0;
  int64_t emulated_us = 0;
  int64_t to_next_tick_us = 0;       // emulated
  std::optional<int64_t> blink_us;   // real time to the next blink phase, when a cell blinks
  std::optional<int64_t> frame_us;   // to a frame the rate limit held back
  std::optional<int64_t> escape_us;  // to the end of a key sequence's wait
};

// How long an idle program sleeps (on terminal input).
int64_t IdleWait(const IdleDeadlines& deadlines);

}  // namespace pc::pacing
