/*
 * Works out where the 4:3 picture goes in a window and how it is scaled, and how big the first
 * window is. Both entry points count whole 640x480 units with integer division, so a partial unit
 * never counts.
 */
#include "platform/window/window_layout.h"

#include <algorithm>

namespace pc {
namespace {

PictureRect Centred(int window_width, int window_height, int width, int height, PictureFit fit) {
  PictureRect rect;
  rect.width = std::max(width, 0);
  rect.height = std::max(height, 0);
  rect.x = (window_width - rect.width) / 2;
  rect.y = (window_height - rect.height) / 2;
  rect.fit = fit;
  return rect;
}

}  // namespace

PictureRect PlacePicture(int window_width, int window_height, WindowScaling scaling) {
  const int whole = std::min(window_width / kWindowUnitWidth, window_height / kWindowUnitHeight);
  if (scaling == WindowScaling::kWhole && whole >= 1) {
    return Centred(window_width, window_height, whole * kWindowUnitWidth, whole * kWindowUnitHeight,
                   PictureFit::kWholePixels);
  }
  // As wide as 4:3 allows within the window's height.
  const int width = std::min(window_width, window_height * 4 / 3);
  // A 1280x1000 window gives width 1280 and height 960, exactly two units, so whole pixels. A
  // 1000x800 window gives 1000x750, which is scaled sharply.
  const int height = width * 3 / 4;
  PictureFit fit = PictureFit::kSmooth;
  if (scaling != WindowScaling::kSmooth) {
    // Zero is also a multiple of 640, so the width must be above 0 to count as exact.
    const bool exact = width % kWindowUnitWidth == 0 && width > 0 &&
                       height == width / kWindowUnitWidth * kWindowUnitHeight;
    fit = exact ? PictureFit::kWholePixels : PictureFit::kSharp;
  }
  return Centred(window_width, window_height, width, height, fit);
}

void InitialWindowSize(int desktop_width, int desktop_height, int* width, int* height) {
  // Room for the window's frame and the desktop's panels.
  const int room_width = desktop_width * 9 / 10, room_height = desktop_height * 9 / 10;
  // A 1920x1080 desktop leaves 1728x972, so two units: 1280x960.
  const int whole =
      std::max(1, std::min(room_width / kWindowUnitWidth, room_height / kWindowUnitHeight));
  *width = whole * kWindowUnitWidth;
  *height = whole * kWindowUnitHeight;
}

}  // namespace pc
