#include "platform/window/sharp_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace pc {
namespace {

constexpr Rgb kBlue{0, 0, 0xAA}, kYellow{0xFF, 0xFF, 0x55}, kRed{0xFF, 0x55, 0x55};

// The hardest picture to scale evenly: a one-pixel dither over the whole
// screen, shifted every second row.
RgbImage Dither() {
  RgbImage picture{kRenderWidth, kRenderHeight,
                   std::vector<Rgb>(static_cast<std::size_t>(kRenderWidth * kRenderHeight))};
  for (int y = 0; y < kRenderHeight; ++y) {
    for (int x = 0; x < kRenderWidth; ++x) picture.At(x, y) = (x + y / 2) % 2 ? kBlue : kYellow;
  }
  return picture;
}

Rgb WordColor(uint32_t word) {
  return {static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 8),
          static_cast<uint8_t>(word)};
}

// What a window pixel shows, worked out on its own: the colours of the
// screen pixels under it, each by the area of the window pixel it covers.
// A window pixel inside one screen pixel has that pixel's colour exactly.
Rgb Covered(const RgbImage& picture, const PictureRect& place, int c, int r) {
  const double sx = double{kRenderWidth} / place.width, sy = double{kRenderHeight} / place.height;
  const double x0 = c * sx, x1 = (c + 1) * sx, y0 = r * sy, y1 = (r + 1) * sy;
  double red = 0, green = 0, blue = 0;
  for (int y = static_cast<int>(y0); y < std::min(kRenderHeight, static_cast<int>(std::ceil(y1)));
       ++y) {
    for (int x = static_cast<int>(x0); x < std::min(kRenderWidth, static_cast<int>(std::ceil(x1)));
         ++x) {
      const double area = (std::min<double>(x1, x + 1) - std::max<double>(x0, x)) *
                          (std::min<double>(y1, y + 1) - std::max<double>(y0, y)) / (sx * sy);
      red += area * picture.At(x, y).r;
      green += area * picture.At(x, y).g;
      blue += area * picture.At(x, y).b;
    }
  }
  return {static_cast<uint8_t>(std::lround(red)), static_cast<uint8_t>(std::lround(green)),
          static_cast<uint8_t>(std::lround(blue))};
}

TEST(SharpScaler, EachWindowPixelShowsTheScreenPixelsItCovers) {
  const RgbImage picture = Dither();
  for (const auto& [width, height] :
       {std::pair{1000, 1000}, std::pair{1500, 1000}, std::pair{700, 525}, std::pair{400, 400}}) {
    const PictureRect place = PlacePicture(width, height, WindowScaling::kSharp);
    ASSERT_EQ(place.fit, PictureFit::kSharp);
    std::vector<uint32_t> window(static_cast<std::size_t>(width * height), 0x123456);
    SharpScaler scaler;
    scaler.PaintAll(picture, place, {window.data(), width, width, height});
    for (int r = 0; r < place.height; ++r) {
      for (int c = 0; c < place.width; ++c) {
        const Rgb got =
            WordColor(window[static_cast<std::size_t>((place.y + r) * width + place.x + c)]);
        const Rgb want = Covered(picture, place, c, r);
        ASSERT_LE(std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b), 3)
            << width << "x" << height << " at " << c << "," << r;
      }
    }
    if (place.x > 0 || place.y > 0) {
      EXPECT_EQ(window[0], 0u) << width << "x" << height;  // black around
    }
  }
}

TEST(SharpScaler, RepaintsWhatChangedAsAFullPaintWouldAndNothingElse) {
  const RgbImage picture = Dither();
  RgbImage changed = picture;
  for (int y = 16; y < 32; ++y) changed.At(8, y) = kRed;  // in one cell
  changed.At(639, 399) = kRed;                            // the last pixel
  const int width = 1000, height = 1000;
  const PictureRect place = PlacePicture(width, height, WindowScaling::kSharp);
  std::vector<uint32_t> window(static_cast<std::size_t>(width * height));
  std::vector<uint32_t> full = window;
  SharpScaler scaler;
  scaler.PaintAll(picture, place, {window.data(), width, width, height});
  const std::vector<uint32_t> before = window;
  const auto painted = scaler.PaintBoxes(changed, ChangedBoxes(changed, picture), place,
                                         {window.data(), width, width, height});
  SharpScaler().PaintAll(changed, place, {full.data(), width, width, height});
  EXPECT_EQ(window, full);
  ASSERT_EQ(painted.size(), 2u);
  // Only the window pixels showing the changed screen pixels: the cell's
  // column is at most three window columns wide.
  EXPECT_LE(painted[0].width, 3);
  EXPECT_EQ(painted[1], (Box{place.x + place.width - 2, place.y + place.height - 2, 2, 2}));
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const bool inside = std::any_of(painted.begin(), painted.end(), [&](const Box& b) {
        return c >= b.x && c < b.x + b.width && r >= b.y && r < b.y + b.height;
      });
      const auto at = static_cast<std::size_t>(r * width + c);
      if (!inside) {
        ASSERT_EQ(window[at], before[at]) << c << "," << r;
      }
    }
  }
}

// A window far smaller than the screen: each of its pixels covers hundreds
// of screen pixels, more than a weight in 256ths can give each a part of.
TEST(SharpScaler, AnyWindowSizeWorksBlackWhereNothingFits) {
  for (const auto& [source, target] :
       {std::pair{640, 1}, std::pair{640, 2}, std::pair{400, 1}, std::pair{400, 3},
        std::pair{640, 7}, std::pair{640, 1000}}) {
    const ScaleAxis axis(source, target);
    for (int i = 0; i < target; ++i) {
      const auto shares = axis.SharesOf(i);
      ASSERT_FALSE(shares.empty()) << source << " to " << target << " at " << i;
      int sum = 0;
      for (const auto& share : shares) {
        EXPECT_LT(share.at, source);
        sum += share.weight;
      }
      EXPECT_EQ(sum, 256) << source << " to " << target << " at " << i;
    }
  }
  const RgbImage picture = Dither();
  for (const auto& [width, height] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{1, 300},
                                      std::pair{300, 1}, std::pair{2, 2}, std::pair{9, 7}}) {
    const PictureRect place = PlacePicture(width, height, WindowScaling::kSharp);
    std::vector<uint32_t> window(static_cast<std::size_t>(width * height), 0x123456);
    SharpScaler scaler;
    scaler.PaintAll(picture, place, {window.data(), width, width, height});
    scaler.PaintBoxes(picture, {{0, 0, kRenderWidth, kRenderHeight}, {639, 399, 1, 1}}, place,
                      {window.data(), width, width, height});
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < width; ++c) {
        const uint32_t word = window[static_cast<std::size_t>(r * width + c)];
        const bool inside =
            c >= place.x && c < place.x + place.width && r >= place.y && r < place.y + place.height;
        if (!inside) {
          EXPECT_EQ(word, 0u) << width << "x" << height << " at " << c << "," << r;
          continue;
        }
        // Blue and yellow half and half, near enough.
        const Rgb got = WordColor(word);
        EXPECT_NEAR(got.r, 0x80, 8) << width << "x" << height;
        EXPECT_NEAR(got.b, 0x80, 8) << width << "x" << height;
      }
    }
  }
}

}  // namespace
}  // namespace pc
