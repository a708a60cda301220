/*
 * Decides whether a display must draw again by comparing a snapshot of what a frame depends on
 * with the one last presented. The steps fit together as Wanted, IsNew, Hold and then Presented,
 * which sets the baseline for the next comparison.
 */
#include "platform/video/frame_keeper.h"

#include <algorithm>

#include "platform/host/pacing.h"
#include "platform/pc/internal/memory.h"
#include "platform/video/text_cursor.h"

namespace pc {

bool FrameSource::SamePicture(const FrameSource& other) const {
  return video_generation == other.video_generation &&
         PictureState(adapter) == PictureState(other.adapter) &&
         text_blink_on == other.text_blink_on;
}

FrameSource FrameKeeper::Wanted(const Memory& memory, int64_t now_us, bool draws_cursor) const {
  FrameSource wanted;
  wanted.video_generation = memory.VideoGeneration();
  wanted.adapter = ReadAdapterState(memory);
  wanted.text_blink_on = something_blinks_ && TextBlinkOn(now_us);
  wanted.cursor_on = draws_cursor && CursorShown(wanted.adapter) && CursorBlinkOn(now_us);
  return wanted;
}

bool FrameKeeper::IsNew(const FrameSource& wanted) {
  // An empty presented_ equals no snapshot, so after Invalidate whatever is wanted counts as new.
  if (presented_ == wanted) {
    held_ = false;
    return false;
  }
  return true;
}

bool FrameKeeper::Hold(int64_t now_us, int64_t interval_us, bool force) {
  // last_frame_us_ starts at minus one second, so a first frame at time 0 goes out at once for
  // intervals up to that long.
  held_ = !force && now_us - last_frame_us_ < interval_us;
  held_interval_us_ = interval_us;
  return held_;
}

std::optional<int64_t> FrameKeeper::HeldFrameWait(int64_t now_us, bool host_busy) const {
  if (!held_) return std::nullopt;
  return pacing::HeldFrameWait(now_us, last_frame_us_, held_interval_us_, host_busy);
}

void FrameKeeper::Presented(const FrameSource& source, const ActiveScreen& screen, int64_t now_us) {
  something_blinks_ = AnyCellBlinks(screen);
  FrameSource shown = source;
  // The source was built with the previous screen's blink flag, so the phase is worked out again;
  // otherwise a screen that has just begun to blink could compare as new right after being drawn.
  shown.text_blink_on = something_blinks_ && TextBlinkOn(now_us);
  presented_ = shown;
  held_ = false;
  last_frame_us_ = now_us;
}

std::optional<int64_t> FrameKeeper::ToNextBlink(int64_t now_us, bool cursor_shown) const {
  std::optional<int64_t> next;
  if (something_blinks_) next = ToNextTextBlink(now_us);
  if (cursor_shown) next = std::min(next.value_or(INT64_MAX), ToNextCursorBlink(now_us));
  return next;
}

}  // namespace pc
