// Paints the emulated screen's 640x400 picture into the window's pixels,
// each screen pixel a block of whole window pixels (nearest neighbour:
// columns by the whole scale, rows 6:5 taller for the 4:3 picture), and
// only where the picture changed since the last frame: a blinking cursor
// repaints one cell, not the window.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/video/screen_render.h"
#include "platform/window/window_layout.h"

namespace pc {

class SharpScaler;

// Window pixels as 0x00RRGGBB words.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // words from one row to the next
  int width = 0;
  int height = 0;
};

constexpr uint32_t PixelWord(Rgb c) {
  return static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

// Paints these boxes of the picture (screen pixels) into the window at
// `place`; returns the window boxes it painted.
std::vector<Box> PaintBoxes(const RgbImage& picture, const std::vector<Box>& boxes,
                            const PictureRect& place, const PixelTarget& target);

// All of the window: black around, the picture in place.
void PaintAll(const RgbImage& picture, const PictureRect& place, const PixelTarget& target);

// The picture painted as `place` fits it: whole-pixel blocks or sharp
// scaling, only the changed boxes, or all of the window with black around
// when `full`. Returns the window boxes painted (nothing for a full paint,
// which is all of them). The smooth fit is a filtered stretch the host's
// library does, from the picture's words (CopyPixelWords); nothing is
// painted here for it.
class FramePainter {
 public:
  FramePainter();
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  std::vector<Box> Paint(const RgbImage& picture, const std::vector<Box>& changed,
                         const PictureRect& place, const PixelTarget& target, bool full);

 private:
  std::unique_ptr<SharpScaler> sharp_;  // its axes kept from frame to frame
};

// The picture's pixels as 0x00RRGGBB words into a target of its size.
void CopyPixelWords(const RgbImage& picture, const PixelTarget& target);

}  // namespace pc
