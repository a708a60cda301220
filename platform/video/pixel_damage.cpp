/*
 * Finds changed pixels by comparing two pictures row by row, in bands, and copies such boxes
 * across. Both pictures must have the same size, since an offset computed from one width indexes
 * both.
 */
#include "platform/video/pixel_damage.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

constexpr int kBandRows = 16;

}  // namespace

std::vector<Box> ChangedBoxes(const RgbImage& now, const RgbImage& before) {
  std::vector<Box> boxes;
  for (int band = 0; band < now.height; band += kBandRows) {
    // The last band is cut to the rows that remain: a height of 40 gives bands of 16, 16 and 8.
    const Box changed =
        ChangedBox(now, before, {0, band, now.width, std::min(kBandRows, now.height - band)});
    if (changed.width > 0) boxes.push_back(changed);
  }
  return boxes;
}

Box ChangedBox(const RgbImage& now, const RgbImage& before, const Box& within) {
  // The bounds start inverted so that the first differing row sets all four; right still at -1
  // afterwards means nothing differed.
  int left = within.x + within.width, right = -1, top = within.y + within.height, bottom = -1;
  const auto length = static_cast<std::size_t>(within.width);
  for (int y = within.y; y < within.y + within.height; ++y) {
    const Rgb* a = &now.pixels[static_cast<std::size_t>(y * now.width + within.x)];
    const Rgb* b = &before.pixels[static_cast<std::size_t>(y * now.width + within.x)];
    if (std::memcmp(a, b, sizeof(Rgb) * length) == 0) continue;
    // These scans carry no bounds check: rows that compare equal were skipped above, so each scan
    // stops at a differing pixel.
    int x0 = 0, x1 = within.width - 1;
    while (a[x0] == b[x0]) ++x0;
    while (a[x1] == b[x1]) --x1;
    left = std::min(left, within.x + x0);
    right = std::max(right, within.x + x1);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return {within.x, within.y, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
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
