/*
 * Checks painting at a whole scale: PaintAll must fill the window, then PaintBoxes must bring it
 * up to date from the boxes ChangedBoxes finds. ExpectBlocks works out the expected colours
 * separately from the painter.
 */
#include "platform/window/frame_painter.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

RgbImage Picture(Rgb color) {
  return {kRenderWidth, kRenderHeight,
          std::vector<Rgb>(static_cast<std::size_t>(kRenderWidth * kRenderHeight), color)};
}

// Every window pixel of the picture shows the screen pixel whose block it
// lies in: columns by the whole scale, rows by 400 to the picture's height.
void ExpectBlocks(const RgbImage& picture, const PictureRect& place,
                  const std::vector<uint32_t>& window, int width) {
  // This needs a placed width that is a multiple of kRenderWidth, here 1280 / 640 = 2. Rows have
  // no whole scale: 960 / 400 is 2.4, so a block is two or three window rows high.
  const int scale = place.width / kRenderWidth;
  for (int r = place.y; r < place.y + place.height; ++r) {
    for (int c = place.x; c < place.x + place.width; ++c) {
      const int x = (c - place.x) / scale, y = (r - place.y) * 400 / place.height;
      const Rgb want = picture.pixels[static_cast<std::size_t>(y * kRenderWidth + x)];
      ASSERT_EQ(window[static_cast<std::size_t>(r * width + c)], PixelWord(want)) << c << "," << r;
    }
  }
}

TEST(FramePainter, PaintsWholePixelBlocksAndOnlyWhatChanged) {
  RgbImage picture = Picture({0, 0, 0xAA});
  // One yellow pixel per column, a row lower each time, makes a shift in either direction show.
  for (int x = 0; x < kRenderWidth; ++x) picture.At(x, x % kRenderHeight) = {0xFF, 0xFF, 0x55};
  const int width = 1500, height = 1000;
  const PictureRect place = PlacePicture(width, height, WindowScaling::kWhole);
  // The filler is not black, so a border left unpainted fails the zero checks below.
  std::vector<uint32_t> window(static_cast<std::size_t>(width * height), 0x123456);
  const PixelTarget target{window.data(), width, width, height};
  PaintAll(picture, place, target);
  ExpectBlocks(picture, place, window, width);
  EXPECT_EQ(window[0], 0u);  // black around
  EXPECT_EQ(window.back(), 0u);

  // A change in one cell repaints that cell's block and nothing else.
  RgbImage changed = picture;
  for (int y = 16; y < 32; ++y) changed.At(8, y) = {0xFF, 0x55, 0x55};
  std::vector<uint32_t> before = window;
  const auto painted = PaintBoxes(changed, ChangedBoxes(changed, picture), place, target);
  ASSERT_EQ(painted.size(), 1u);
  // Column 8 at scale 2 starts at 16. Row 16 starts at 16 * 2.4 = 38.4, so at window row 39, and
  // row 32 at 76.8, so at 77: 38 rows between.
  EXPECT_EQ(painted[0], (Box{place.x + 16, place.y + 39, 2, 38}));
  ExpectBlocks(changed, place, window, width);
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const bool inside = c >= painted[0].x && c < painted[0].x + painted[0].width &&
                          r >= painted[0].y && r < painted[0].y + painted[0].height;
      const auto at = static_cast<std::size_t>(r * width + c);
      if (!inside) {
        ASSERT_EQ(window[at], before[at]) << c << "," << r;
      }
    }
  }
}

}  // namespace
}  // namespace pc
