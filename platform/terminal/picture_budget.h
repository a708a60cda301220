// Pixel pictures held to a byte rate. An effect that changes every cell of
// every frame would otherwise send a sixel or kitty picture each interval,
// more than a terminal on a slow line can take and its own CPU can decode.
// As for a terminal that is slow to read, frames are dropped rather than
// time: what was sent is paid for at the rate (a short burst is allowed)
// before the next picture goes out, while the program runs on. A held
// picture that has stopped changing for one picture interval goes out at
// once, so the last step of an effect and a pause show on time. Pure: the
// times and byte counts come from the display.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/terminal/terminal_capabilities.h"

namespace pc {

class PictureBudget {
 public:
  // No rate: only the picture interval holds a picture.
  explicit PictureBudget(int64_t interval_us, int64_t bytes_per_second = 0, int64_t burst_us = 0);
  // The budget a kind of picture is sent under: mosaics, cheap and drawn
  // only where they changed, have none.
  static PictureBudget For(PictureKind kind, int64_t interval_us);

  // The picture wanted at now_us, `generation` moving whenever it changes.
  // How long after the last picture went out the next one may go.
  int64_t Interval(int64_t now_us, uint64_t generation);
  // A picture of `bytes` went out at now_us.
  void Sent(int64_t now_us, std::size_t bytes);

 private:
  // What is still owed at now_us: negative while the burst allowance is
  // unspent, never below it.
  int64_t OwedAt(int64_t now_us) const;

  int64_t interval_us_;
  int64_t bytes_per_second_;
  int64_t burst_bytes_;
  int64_t last_sent_us_ = INT64_MIN / 4;  // long ago: the first picture goes at once
  int64_t owed_bytes_ = 0;                // at last_sent_us_, after that picture
  uint64_t generation_ = ~0ull;
  int64_t last_change_us_ = INT64_MIN / 4;
};

}  // namespace pc
