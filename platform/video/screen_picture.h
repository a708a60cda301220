// The emulated screen's 640x400 picture kept between frames by a pixel
// display (the window, the page), drawn again only when what it is drawn
// from changed, and the boxes of pixels that changed: what the display
// uploads. The hardware cursor is not in the picture; the screen as last
// read says where it is.
#pragma once

#include <vector>

#include "platform/video/frame_keeper.h"
#include "platform/video/pixel_damage.h"
#include "platform/video/screen_reader.h"
#include "platform/video/screen_render.h"

namespace pc {

class Memory;

// A text screen is drawn again cell by cell, only the cells that changed or
// blink when the phase turns over: a ticking clock or a blinking word costs
// its cells, not the screen.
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
  // The cells of a text screen laid out as those drawn that changed since,
  // drawn again; the boxes of their rows.
  std::vector<Box> RedrawChangedCells(const ActiveScreen& next, bool blink_visible);

  ActiveScreen screen_;
  RgbImage picture_;
  RgbImage previous_;
  std::optional<FrameSource> drawn_from_;
  bool drawn_blink_visible_ = false;  // the phase blinking text was drawn in
};

}  // namespace pc
