// Which pixels of the 640x400 picture changed from one frame to the next:
// what a pixel display uploads, so a blinking cursor or a ticking clock
// sends a cell or a row, not the screen.
#pragma once

#include <vector>

#include "platform/video/screen_render.h"

namespace pc {

// A rectangle of pixels.
struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Box&) const = default;
};

// The parts of the screen that differ between two pictures of one size: for
// each 16-row band (a text row) the box around its changed pixels.
std::vector<Box> ChangedBoxes(const RgbImage& now, const RgbImage& before);
// The box around the pixels that differ within `within` (which lies inside
// both pictures), or an empty box (width 0) when none does.
Box ChangedBox(const RgbImage& now, const RgbImage& before, const Box& within);

// Copies boxes of one picture into another of the same size.
void CopyBoxes(const RgbImage& from, const std::vector<Box>& boxes, RgbImage& to);

}  // namespace pc
