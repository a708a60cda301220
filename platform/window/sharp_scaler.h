// Sharp scaling of the emulated screen to any window size: each window
// pixel takes the colours of the screen pixels it covers, each weighted by
// how much of the window pixel it covers. That is the picture enlarged by
// whole pixels and then smoothly brought to the size, without the
// enlargement's cost: a window pixel inside one screen pixel has its colour
// exactly, and only the one window pixel across each edge is a blend, so
// dithers keep their even stripes at every size. Only the changed parts of
// the screen are painted again, exactly as a full paint would paint them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/video/screen_render.h"
#include "platform/window/frame_painter.h"
#include "platform/window/window_layout.h"

namespace pc {

// One axis of the scaling: the screen pixels along it that each window
// pixel covers, and how much (in 256ths of the window pixel).
class ScaleAxis {
 public:
  struct Share {
    uint16_t at = 0;      // the screen pixel
    uint16_t weight = 0;  // its part of the window pixel; a window pixel's add up to 256
  };

  ScaleAxis() = default;
  ScaleAxis(int source, int target);

  int source() const { return source_; }
  int target() const { return target_; }
  std::span<const Share> SharesOf(int window_pixel) const;
  // The window pixels [*first, *end) that show any of the screen pixels
  // [from, from + count).
  void WindowPixelsShowing(int from, int count, int* first, int* end) const;

 private:
  int source_ = 0;
  int target_ = 0;
  std::vector<Share> shares_;
  std::vector<uint32_t> start_;  // window pixel i's shares are [start_[i], start_[i + 1])
};

class SharpScaler {
 public:
  // Paints these boxes of the picture (screen pixels) into the window at
  // `place`; returns the window boxes it painted.
  std::vector<Box> PaintBoxes(const RgbImage& picture, const std::vector<Box>& boxes,
                              const PictureRect& place, const PixelTarget& target);
  // All of the window: black around, the picture in place.
  void PaintAll(const RgbImage& picture, const PictureRect& place, const PixelTarget& target);

 private:
  // The axes for this picture and place, made again only when a size changed.
  void Prepare(const RgbImage& picture, const PictureRect& place);
  void PaintWindowBox(const RgbImage& picture, const PictureRect& place, const Box& window_box,
                      const PixelTarget& target);

  ScaleAxis columns_;
  ScaleAxis rows_;
  std::vector<uint32_t> row_sums_;  // one window row's blend of screen rows, per channel
};

}  // namespace pc
