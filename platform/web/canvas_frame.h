// The picture a canvas shows: the emulated screen through the one renderer,
// as RGBA, blinking text in its phase. It keeps what the canvas last got, so
// a frame only sends the rows that changed. The hardware cursor is not in
// the picture: it is where CursorBoxOf says, and the page blinks it over
// the picture by itself, so a blinking cursor never wakes the program.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen_render.h"

namespace pc {

class Memory;
struct ActiveScreen;

// The CGA's character blink runs 16 refreshes on, 16 off; the hardware
// cursor 8 on, 8 off, of the 59.92 Hz refresh.
inline constexpr int64_t kTextBlinkHalfPeriodUs = 267'023;
inline constexpr int64_t kCursorBlinkHalfPeriodUs = 133'511;  // the page blinks it (web_library.js)

struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// Where the hardware cursor is drawn: the pixel rows of its cell, or
// nothing when it is hidden, off the screen or in a graphics mode.
struct CursorBox {
  FrameRect rect;
  uint8_t color = 0;
  bool operator==(const CursorBox& other) const {
    return rect.x == other.rect.x && rect.y == other.rect.y && rect.width == other.rect.width &&
           rect.height == other.rect.height && color == other.color;
  }
};
CursorBox CursorBoxOf(const ActiveScreen& screen);

class CanvasFrame {
 public:
  CanvasFrame();

  // Brings the picture up to the screen as it stands at real time now_us;
  // the band of rows that changed since the last update (none when nothing
  // did).
  std::vector<FrameRect> Update(const Memory& memory, int64_t now_us);
  // Forgets what the canvas holds: the next update sends everything.
  void Invalidate() { valid_ = false; }

  const uint8_t* rgba() const { return rgba_.data(); }
  // The cursor as the last update found it (an empty rect: none).
  const CursorBox& cursor() const { return cursor_; }
  // The real time at which the picture next changes by itself (text blink).
  int64_t NextChangeUs(int64_t now_us) const;

 private:
  RgbImage image_;             // the renderer's picture, kept between frames
  std::vector<uint8_t> rgba_;  // what the canvas holds
  bool valid_ = false;
  uint64_t content_key_ = 0;
  CursorBox cursor_;
  bool blink_matters_ = false;
};

}  // namespace pc
