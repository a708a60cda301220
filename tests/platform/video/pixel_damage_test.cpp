/*
 * Checks that comparing two pictures gives one tight box per changed text row, and that copying
 * those boxes brings the older picture up to date.
 */
#include "platform/video/pixel_damage.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

RgbImage Picture(Rgb color) {
  return {kRenderWidth, kRenderHeight,
          std::vector<Rgb>(static_cast<std::size_t>(kRenderWidth * kRenderHeight), color)};
}

TEST(PixelDamage, ChangedBoxesCoverEachTextRowsChangesOnly) {
  const RgbImage before = Picture({0, 0, 0});
  RgbImage now = before;
  EXPECT_TRUE(ChangedBoxes(now, before).empty());
  now.At(10, 3) = {1, 2, 3};
  now.At(20, 14) = {1, 2, 3};
  now.At(639, 399) = {1, 2, 3};
  const std::vector<Box> want = {{10, 3, 11, 12}, {639, 399, 1, 1}};
  EXPECT_EQ(ChangedBoxes(now, before), want);
  RgbImage copy = before;
  CopyBoxes(now, want, copy);
  EXPECT_EQ(copy.pixels, now.pixels);
}

}  // namespace
}  // namespace pc
