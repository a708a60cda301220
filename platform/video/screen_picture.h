// The emulated screen's 640x400 picture kept between frames by a pixel
// display (the window, the page), drawn again only when what it is drawn
// from changed, and the boxes of pixels that changed: what the display
// uploads. A text screen drawn over one of the same mode draws only the
// cells that changed (and the blinking ones when the phase moved): a
// ticking clock costs a few cells, not the screen. The hardware cursor is not in the picture; the
// screen as last read says where it is.
#pragma once

#include <vector>

#include "platform/video/frame_keeper.h"
#include "platform/video/pixel_damage.h"
#include "platform/video/screen_reader.h"
#include "platform/video/screen_render.h"

namespace pc {

class Memory;

class ScreenPicture {
 public:
  // Brings the picture up to the screen `source` describes, blinking text
  // in the phase of real time now_us; the boxes that changed (all of the
  // picture after Invalidate, none when nothing did).
  std::vector<Box> Update(const Memory& memory, const FrameSource& source, int64_t now_us);
  // Forgets what was drawn: the next update draws and reports everything.
  void Invalidate() { drawn_from_.reset(); }

  const RgbImage& picture() const { return picture_; }
  // The screen as last read, its cursor where the adapter now has it.
  const ActiveScreen& screen() const { return screen_; }

 private:
  // Draws the cells that differ from `before`; false when the screen
  // cannot be drawn so (a mode change, a graphics mode).
  bool UpdateCells(const ActiveScreen& before, bool blink_visible, std::vector<Box>* changed);

  ActiveScreen screen_;
  RgbImage picture_;
  RgbImage previous_;  // the last picture, or where the cells last drawn stood
  std::optional<FrameSource> drawn_from_;
  bool drawn_blink_visible_ = false;  // the phase the picture's blinking cells are in
};

}  // namespace pc
