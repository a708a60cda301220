#include "platform/window/window_layout.h"

#include <algorithm>

namespace pc {

PictureRect PlacePicture(int window_width, int window_height, WindowScaling scaling) {
  PictureRect rect;
  const int whole = std::min(window_width / kWindowUnitWidth, window_height / kWindowUnitHeight);
  if (scaling == WindowScaling::kSharp && whole >= 1) {
    rect.width = whole * kWindowUnitWidth;
    rect.height = whole * kWindowUnitHeight;
    rect.whole_pixels = true;
  } else {
    // As wide as 4:3 allows within the window's height.
    rect.width = std::min(window_width, window_height * 4 / 3);
    rect.height = rect.width * 3 / 4;
  }
  rect.width = std::max(rect.width, 0);
  rect.height = std::max(rect.height, 0);
  rect.x = (window_width - rect.width) / 2;
  rect.y = (window_height - rect.height) / 2;
  return rect;
}

void InitialWindowSize(int desktop_width, int desktop_height, int* width, int* height) {
  // Room for the window's frame and the desktop's panels.
  const int room_width = desktop_width * 9 / 10, room_height = desktop_height * 9 / 10;
  const int whole =
      std::max(1, std::min(room_width / kWindowUnitWidth, room_height / kWindowUnitHeight));
  *width = whole * kWindowUnitWidth;
  *height = whole * kWindowUnitHeight;
}

}  // namespace pc
