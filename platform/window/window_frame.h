// What the window shows, kept from frame to frame: the renderer's picture
// with the hardware cursor drawn over it, and the parts of it the window
// has yet to be given. The renderer draws again only when what it draws
// from changed; a cursor that moves or blinks is only drawn over the
// picture, so a blink repaints one cell, not the window.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/video/frame_keeper.h"
#include "platform/video/pixel_damage.h"
#include "platform/video/screen_picture.h"

namespace pc {

class Memory;

class WindowFrame {
 public:
  // Brings the frame up to the screen `wanted` describes; `whole`: all of
  // it drawn anew. True when all of it changed (its size did).
  bool Update(const Memory& memory, const FrameSource& wanted, int64_t now_us, bool whole);
  // The window has been given what changed.
  void Shown() { changed_.clear(); }

  const RgbImage& image() const { return frame_; }
  const std::vector<Box>& changed() const { return changed_; }
  const ActiveScreen& screen() const { return picture_.screen(); }

 private:
  ScreenPicture picture_;          // the screen as the renderer drew it
  RgbImage frame_;                 // with the cursor over it
  std::optional<Box> cursor_box_;  // where frame_ has the cursor
  std::vector<Box> changed_;       // the parts of frame_ the window has yet to show
};

}  // namespace pc
