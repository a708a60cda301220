// The picture a canvas shows: the emulated screen through the one renderer,
// as RGBA, uploaded where it changed. The hardware cursor is not in the
// picture: it is where CursorMarkOf says, and the page blinks it over the
// picture by itself, so a blinking cursor never wakes the program.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/video/frame_keeper.h"
#include "platform/video/screen_picture.h"
#include "platform/video/text_cursor.h"

namespace pc {

class Memory;

class CanvasFrame {
 public:
  CanvasFrame();

  // Brings the canvas's picture up to the screen `source` describes at real
  // time now_us; the boxes of pixels that changed (none when nothing did).
  std::vector<Box> Update(const Memory& memory, const FrameSource& source, int64_t now_us);
  // Forgets what the canvas holds: the next update sends everything.
  void Invalidate() { picture_.Invalidate(); }

  const uint8_t* rgba() const { return rgba_.data(); }
  const ActiveScreen& screen() const { return picture_.screen(); }
  // The cursor as the last update found it.
  std::optional<CursorMark> cursor() const { return CursorMarkOf(picture_.screen()); }

 private:
  ScreenPicture picture_;
  std::vector<uint8_t> rgba_;  // what the canvas holds
};

}  // namespace pc
