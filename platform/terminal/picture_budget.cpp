#include "platform/terminal/picture_budget.h"

#include <algorithm>

namespace pc {
namespace {

constexpr int64_t kMicrosPerSecond = 1'000'000;

// Sixel at most 375 KB a second (3 Mbit/s), kitty's PNGs less than a fifth
// of that: the opening of the show, stills and all, stays well under 300 and
// 60 KB a second, and an effect that changes the whole picture still moves
// at several frames a second.
constexpr int64_t kSixelBytesPerSecond = 375'000;
constexpr int64_t kKittyBytesPerSecond = 70'000;
// After a still, an effect's first pictures may come at the full frame rate
// for this long before the rate holds them.
constexpr int64_t kBurstMicros = 100'000;

}  // namespace

PictureBudget::PictureBudget(int64_t interval_us, int64_t bytes_per_second, int64_t burst_us)
    : interval_us_(interval_us),
      bytes_per_second_(bytes_per_second),
      burst_bytes_(bytes_per_second * burst_us / kMicrosPerSecond) {}

PictureBudget PictureBudget::For(PictureKind kind, int64_t interval_us) {
  switch (kind) {
    case PictureKind::kSixel:
      return PictureBudget(interval_us, kSixelBytesPerSecond, kBurstMicros);
    case PictureKind::kKitty:
      return PictureBudget(interval_us, kKittyBytesPerSecond, kBurstMicros);
    case PictureKind::kMosaic:
      break;
  }
  return PictureBudget(interval_us);
}

int64_t PictureBudget::OwedAt(int64_t now_us) const {
  const int64_t elapsed = now_us - last_sent_us_;
  // Long enough to pay off any picture: the sum below cannot overflow.
  if (elapsed >= 100 * kMicrosPerSecond) return -burst_bytes_;
  return std::max(owed_bytes_ - bytes_per_second_ * elapsed / kMicrosPerSecond, -burst_bytes_);
}

int64_t PictureBudget::Interval(int64_t now_us, uint64_t generation) {
  if (generation != generation_) {
    generation_ = generation;
    last_change_us_ = now_us;
  }
  if (bytes_per_second_ <= 0 || owed_bytes_ <= 0) return interval_us_;
  // Rounded up: at the deadline the debt is paid, not a byte short.
  const int64_t paid_off_us =
      (owed_bytes_ * kMicrosPerSecond + bytes_per_second_ - 1) / bytes_per_second_;
  // Unchanged for a whole interval, the picture is the one to show now.
  const int64_t due = std::min(last_sent_us_ + paid_off_us, last_change_us_ + interval_us_);
  return std::max(interval_us_, due - last_sent_us_);
}

void PictureBudget::Sent(int64_t now_us, std::size_t bytes) {
  if (bytes_per_second_ > 0) owed_bytes_ = OwedAt(now_us) + static_cast<int64_t>(bytes);
  last_sent_us_ = now_us;
}

}  // namespace pc
