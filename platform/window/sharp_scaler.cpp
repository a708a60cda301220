#include "platform/window/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

// Weights are fractions of 256. A row weight times a column weight is therefore in units of 65536,
// which the final shift by 16 removes.
constexpr uint32_t kWhole = 256;

}  // namespace

ScaleAxis::ScaleAxis(int source, int target) : source_(source), target_(target) {
  // Measured in 1/(source * target) of a screen pixel's width: window pixel
  // i spans [i * source, (i + 1) * source), screen pixel j [j * target,
  // (j + 1) * target).
  start_.reserve(static_cast<std::size_t>(target) + 1);
  for (int i = 0; i < target; ++i) {
    start_.push_back(static_cast<uint32_t>(shares_.size()));
    const int64_t begin = int64_t{i} * source, end = begin + source;
    const auto first = static_cast<int>(begin / target);
    const auto last = static_cast<int>(std::min<int64_t>((end - 1) / target, source - 1));
    // Each share is the rounded distance to the end of its screen pixel
    // less the rounded distance to its start, so a window pixel's weights
    // add up to exactly one whatever the sizes: a window pixel that covers
    // more than 256 screen pixels gives some of them nothing, never less.
    const auto rounded = [source](int64_t distance) {
      return static_cast<uint32_t>((distance * kWhole + source / 2) / source);
    };
    uint32_t given = 0;
    for (int j = first; j <= last; ++j) {
      const uint32_t reached = rounded(std::min(end, int64_t{j + 1} * target) - begin);
      const uint32_t weight = reached - given;
      given = reached;
      if (weight == 0) continue;
      shares_.push_back({static_cast<uint16_t>(j), static_cast<uint16_t>(weight)});
    }
  }
  start_.push_back(static_cast<uint32_t>(shares_.size()));
}

std::span<const ScaleAxis::Share> ScaleAxis::SharesOf(int window_pixel) const {
  const auto i = static_cast<std::size_t>(window_pixel);
  // The span points into shares_, so it is good only while this axis is not replaced.
  return {shares_.data() + start_[i], start_[i + 1] - start_[i]};
}

// Gives the half-open range of window pixels touching the screen range, blended edges included.
// With source 2 and target 3, screen pixel 1 gives [1, 3), since window pixel 1 holds half of it.
void ScaleAxis::WindowPixelsShowing(int from, int count, int* first, int* end) const {
  // Along the axis both a window pixel's first and its last screen pixel
  // only grow.
  int low = 0, high = target_;
  while (low < high) {  // the first whose last screen pixel reaches `from`
    const int mid = (low + high) / 2;
    if (SharesOf(mid).back().at < from)
      low = mid + 1;
    else
      high = mid;
  }
  *first = low;
  // low stays at the first match, as the end cannot lie before it.
  high = target_;
  while (low < high) {  // the first whose first screen pixel lies beyond the range
    const int mid = (low + high) / 2;
    if (SharesOf(mid).front().at < from + count)
      low = mid + 1;
    else
      high = mid;
  }
  *end = low;
}

void SharpScaler::Prepare(const RgbImage& picture, const PictureRect& place) {
  // The tables depend on the two lengths alone, so moving the picture in the window keeps them.
  if (columns_.source() != picture.width || columns_.target() != place.width)
    columns_ = ScaleAxis(picture.width, place.width);
  if (rows_.source() != picture.height || rows_.target() != place.height)
    rows_ = ScaleAxis(picture.height, place.height);
  row_sums_.resize(static_cast<std::size_t>(picture.width) * 3);
}

std::vector<Box> SharpScaler::PaintBoxes(const RgbImage& picture, const std::vector<Box>& boxes,
                                         const PictureRect& place, const PixelTarget& target) {
  Prepare(picture, place);
  std::vector<Box> painted;
  for (const Box& box : boxes) {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    columns_.WindowPixelsShowing(box.x, box.width, &c0, &c1);
    rows_.WindowPixelsShowing(box.y, box.height, &r0, &r1);
    // Reported before clipping, so it may reach outside the target.
    const Box window_box{place.x + c0, place.y + r0, c1 - c0, r1 - r0};
    PaintWindowBox(picture, place, window_box, target);
    painted.push_back(window_box);
  }
  return painted;
}

void SharpScaler::PaintAll(const RgbImage& picture, const PictureRect& place,
                           const PixelTarget& target) {
  Prepare(picture, place);
  for (int r = 0; r < target.height; ++r) {
    std::fill_n(&target.pixels[static_cast<std::size_t>(r * target.pitch)], target.width, 0u);
  }
  PaintWindowBox(picture, place, {place.x, place.y, place.width, place.height}, target);
}

void SharpScaler::PaintWindowBox(const RgbImage& picture, const PictureRect& place,
                                 const Box& window_box, const PixelTarget& target) {
  // From here c and r count from the picture's corner. With place.x at -10, the first visible
  // column is 10.
  const int c_from = std::max(window_box.x, 0) - place.x;
  const int c_to = std::min(window_box.x + window_box.width, target.width) - place.x;
  const int r_from = std::max(window_box.y, 0) - place.y;
  const int r_to = std::min(window_box.y + window_box.height, target.height) - place.y;
  // The lookups below need at least one column: c_to - 1 must be a valid window pixel.
  if (c_from >= c_to || r_from >= r_to) return;
  // The screen columns these window columns take their colours from.
  const int x_from = columns_.SharesOf(c_from).front().at;
  const int x_to = columns_.SharesOf(c_to - 1).back().at + 1;
  std::span<const ScaleAxis::Share> previous;
  for (int r = r_from; r < r_to; ++r) {
    uint32_t* out = &target.pixels[static_cast<std::size_t>((place.y + r) * target.pitch)];
    const auto shares = rows_.SharesOf(r);
    // Equal shares mean equal colours. The first row is excluded because the row above it was not
    // painted by this call.
    if (r > r_from && std::equal(shares.begin(), shares.end(), previous.begin(), previous.end(),
                                 [](const auto& a, const auto& b) {
                                   return a.at == b.at && a.weight == b.weight;
                                 })) {
      // Within one screen row: the row above, again.
      const uint32_t* above = out - target.pitch;
      std::memcpy(out + place.x + c_from, above + place.x + c_from,
                  sizeof(uint32_t) * static_cast<std::size_t>(c_to - c_from));
      continue;
    }
    previous = shares;
    // The screen rows blended first, then the columns.
    std::fill(row_sums_.begin() + x_from * 3, row_sums_.begin() + x_to * 3, 0u);
    for (const auto& share : shares) {
      const Rgb* source = &picture.pixels[static_cast<std::size_t>(share.at * picture.width)];
      for (int x = x_from; x < x_to; ++x) {
        uint32_t* sum = &row_sums_[static_cast<std::size_t>(x * 3)];
        // Row weights add up to 256, so a sum reaches at most 255 * 256 = 65280.
        sum[0] += share.weight * source[x].r;
        sum[1] += share.weight * source[x].g;
        sum[2] += share.weight * source[x].b;
      }
    }
    for (int c = c_from; c < c_to; ++c) {
      uint32_t red = 0, green = 0, blue = 0;
      for (const auto& share : columns_.SharesOf(c)) {
        const uint32_t* sum = &row_sums_[static_cast<std::size_t>(share.at * 3)];
        red += share.weight * sum[0];
        green += share.weight * sum[1];
        blue += share.weight * sum[2];
      }
      // Half a unit makes the shift round to nearest. Full white gives 255 * 65536 + 32768, which
      // still shifts down to 255, so no channel spills into its neighbour.
      constexpr uint32_t kHalf = kWhole * kWhole / 2;
      out[place.x + c] =
          ((red + kHalf) >> 16) << 16 | ((green + kHalf) >> 16) << 8 | ((blue + kHalf) >> 16);
    }
  }
}

}  // namespace pc
