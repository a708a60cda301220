#include "platform/window/window_layout.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(WindowLayout, PlacesTheScreenAtFourToThreeCentredInBlack) {
  struct Case {
    int width, height;
    WindowScaling scaling;
    PictureRect want;
  } cases[] = {
      // Sharp: the window filled at 4:3, whole-pixel blocks where they fit
      // exactly, sharp scaling between.
      {640, 480, WindowScaling::kSharp, {0, 0, 640, 480, PictureFit::kWholePixels}},
      {1300, 960, WindowScaling::kSharp, {10, 0, 1280, 960, PictureFit::kWholePixels}},
      {1000, 1000, WindowScaling::kSharp, {0, 125, 1000, 750, PictureFit::kSharp}},
      {1500, 1000, WindowScaling::kSharp, {83, 0, 1333, 999, PictureFit::kSharp}},
      {1920, 1080, WindowScaling::kSharp, {240, 0, 1440, 1080, PictureFit::kSharp}},
      {400, 400, WindowScaling::kSharp, {0, 50, 400, 300, PictureFit::kSharp}},
      // Whole: whole multiples only (room for 2x but not 3x), black around.
      {1500, 1000, WindowScaling::kWhole, {110, 20, 1280, 960, PictureFit::kWholePixels}},
      {1920, 1080, WindowScaling::kWhole, {320, 60, 1280, 960, PictureFit::kWholePixels}},
      {3840, 2160, WindowScaling::kWhole, {640, 120, 2560, 1920, PictureFit::kWholePixels}},
      // Smaller than the smallest whole size: fitted, sharply scaled.
      {400, 400, WindowScaling::kWhole, {0, 50, 400, 300, PictureFit::kSharp}},
      // Smooth: as large as 4:3 allows, filtered even at whole sizes.
      {1920, 1080, WindowScaling::kSmooth, {240, 0, 1440, 1080, PictureFit::kSmooth}},
      {1280, 960, WindowScaling::kSmooth, {0, 0, 1280, 960, PictureFit::kSmooth}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePicture(c.width, c.height, c.scaling), c.want) << c.width << "x" << c.height;
  }
}

TEST(WindowLayout, FirstWindowIsTheLargestWholeSizeWithRoomToSpare) {
  struct Case {
    int desktop_width, desktop_height, width, height;
  } cases[] = {{1920, 1080, 1280, 960},
               {1366, 768, 640, 480},
               {3840, 2160, 2560, 1920},
               {800, 600, 640, 480},
               {320, 200, 640, 480}};
  for (const Case& c : cases) {
    int width = 0, height = 0;
    InitialWindowSize(c.desktop_width, c.desktop_height, &width, &height);
    EXPECT_EQ(width, c.width) << c.desktop_width;
    EXPECT_EQ(height, c.height) << c.desktop_width;
  }
}

}  // namespace
}  // namespace pc
