// What every display keeps between frames: what the last frame was drawn
// from (a frame drawn from the same shows the same), the phases of what a
// CGA blinks by itself, and the frame-rate hold. The displays differ only in
// how they encode a frame for their host.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/pc/cga_layout.h"
#include "platform/video/screen_reader.h"

namespace pc {

class Memory;

// The phases of blinking text (16 refreshes on, 16 off) and of the hardware
// cursor (8 on, 8 off) at a moment of real time, and the real time to the
// next change of each.
constexpr bool TextBlinkOn(int64_t micros) {
  return (micros / kCgaBlinkHalfPeriodMicros) % 2 == 0;
}
constexpr bool CursorBlinkOn(int64_t micros) {
  return (micros / kCgaCursorBlinkHalfPeriodMicros) % 2 == 0;
}
constexpr int64_t ToNextTextBlink(int64_t micros) {
  return kCgaBlinkHalfPeriodMicros - micros % kCgaBlinkHalfPeriodMicros;
}
constexpr int64_t ToNextCursorBlink(int64_t micros) {
  return kCgaCursorBlinkHalfPeriodMicros - micros % kCgaCursorBlinkHalfPeriodMicros;
}

// What a frame is drawn from.
struct FrameSource {
  uint64_t video_generation = ~0ull;  // the video memory's change count
  AdapterState adapter;
  bool text_blink_on = false;  // counts only where a cell blinks
  bool cursor_on = false;      // counts only for a display that draws the cursor
  bool operator==(const FrameSource&) const = default;
  // Whether the renderer's picture (the cursor aside) is the same.
  bool SamePicture(const FrameSource& other) const;
};

class FrameKeeper {
 public:
  // What the screen asks for at real time now_us. The text blink counts
  // where the screen last drawn had a blinking cell (changed since, it is
  // drawn anew whatever the phase); the cursor's phase for a display that
  // draws the cursor itself.
  FrameSource Wanted(const Memory& memory, int64_t now_us, bool draws_cursor) const;
  // Whether a frame from `wanted` would show something not yet shown. When
  // not, a held frame is held no more: there is nothing new to show.
  bool IsNew(const FrameSource& wanted);

  // The frame-rate hold: true (and the frame held) while less than
  // interval_us has passed since the last frame went out; a forced frame is
  // never held.
  bool Hold(int64_t now_us, int64_t interval_us, bool force);
  // A frame held for another reason (the host has not taken the last one).
  void HoldForHost() { held_ = true; }
  // Nothing is held any more: there is nowhere to show it.
  void DropHeld() { held_ = false; }
  bool held() const { return held_; }
  // How long a held frame waits yet; nothing when none is held, or when it
  // waits only for the host to take the last one (see pacing::HeldFrameWait).
  std::optional<int64_t> HeldFrameWait(int64_t now_us, bool host_busy) const;

  // A frame went out, drawn from `source` showing `screen`.
  void Presented(const FrameSource& source, const ActiveScreen& screen, int64_t now_us);
  // What the host shows is no longer known: the next frame is drawn whole.
  void Invalidate() { presented_.reset(); }

  bool something_blinks() const { return something_blinks_; }
  // The real time to the next change of what the display draws by itself:
  // the text blink where a cell blinks, and the cursor's for a display that
  // draws it. Nothing when nothing blinks.
  std::optional<int64_t> ToNextBlink(int64_t now_us, bool cursor_shown) const;

 private:
  std::optional<FrameSource> presented_;
  bool something_blinks_ = false;
  bool held_ = false;
  int64_t held_interval_us_ = kCgaFrameMicros;
  int64_t last_frame_us_ = -1'000'000;
};

}  // namespace pc
