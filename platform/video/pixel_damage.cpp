/*
 * Finds the changed pixels of two equally sized pictures, at most one box per band of rows, and
 * copies such boxes across.
 */
#include "platform/video/pixel_damage.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

constexpr int kBandRows = 16;

}  // namespace

// Both pictures are indexed with the width of the new one, so the caller must make sure that their
// sizes match.
std::vector<Box> ChangedBoxes(const RgbImage& now, const RgbImage& before) {
  std::vector<Box> boxes;
  for (int band = 0; band < now.height; band += kBandRows) {
    int left = now.width, right = -1, top = now.height, bottom = -1;
    for (int y = band; y < std::min(band + kBandRows, now.height); ++y) {
      const Rgb* a = &now.pixels[static_cast<std::size_t>(y * now.width)];
      const Rgb* b = &before.pixels[static_cast<std::size_t>(y * now.width)];
      if (std::memcmp(a, b, sizeof(Rgb) * static_cast<std::size_t>(now.width)) == 0) continue;
      // The row is known to differ, so both scans stop at a changed pixel without a bounds test.
      int x0 = 0, x1 = now.width - 1;
      while (a[x0] == b[x0]) ++x0;
      while (a[x1] == b[x1]) --x1;
      left = std::min(left, x0);
      right = std::max(right, x1);
      top = std::min(top, y);
      bottom = y;
    }
    // A right edge still at -1 means the band is unchanged. Changes from x 8 to 15 give a width of
    // 8.
    if (right >= 0) boxes.push_back({left, top, right - left + 1, bottom - top + 1});
  }
  return boxes;
}

void CopyBoxes(const RgbImage& from, const std::vector<Box>& boxes, RgbImage& to) {
  for (const Box& box : boxes) {
    for (int y = box.y; y < box.y + box.height; ++y) {
      const auto at = static_cast<std::size_t>(y * from.width + box.x);
      std::copy_n(&from.pixels[at], box.width, &to.pixels[at]);
    }
  }
}

}  // namespace pc
