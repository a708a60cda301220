// The picture a canvas shows: the emulated screen through the one renderer,
// as RGBA, blinking text in its phase. It keeps what the canvas last got, so
// a frame only sends the rows that changed. The hardware cursor is not in
// the picture: it is where CursorMarkOf says, and the page blinks it over
// the picture by itself, so a blinking cursor never wakes the program.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/video/screen_reader.h"
#include "platform/video/screen_render.h"
#include "platform/video/text_cursor.h"

namespace pc {

class Memory;

struct FrameRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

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
  // The cursor as the last update found it.
  const std::optional<CursorMark>& cursor() const { return cursor_; }
  // The real time at which the picture next changes by itself (text blink).
  int64_t NextChangeUs(int64_t now_us) const;

 private:
  RgbImage image_;             // the renderer's picture, kept between frames
  std::vector<uint8_t> rgba_;  // what the canvas holds
  bool valid_ = false;
  // What the picture was drawn from, the cursor aside: a frame drawn from
  // the same shows the same.
  struct DrawnFrom {
    uint64_t video_generation = 0;
    AdapterState adapter;
    int blink_phase = 0;  // 0 while no cell blinks
    bool operator==(const DrawnFrom&) const = default;
  };
  DrawnFrom drawn_from_;
  std::optional<CursorMark> cursor_;
  bool blink_matters_ = false;
};

}  // namespace pc
