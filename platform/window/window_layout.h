// Where the emulated screen goes in the window: a 4:3 picture, as a monitor
// shows the 640x400 image, centred, black around it.
#pragma once

#include "platform/host/settings.h"
#include "platform/video/pixel_damage.h"

namespace pc {

// The picture at its smallest whole size: 640x400 shown 4:3.
inline constexpr int kWindowUnitWidth = 640;
inline constexpr int kWindowUnitHeight = 480;

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Each screen pixel becomes a block of whole window pixels (nearest
  // neighbour); otherwise the picture is filtered.
  bool whole_pixels = false;
  bool operator==(const PictureRect&) const = default;
};

// Sharp: the largest whole multiple of 640x480 that fits; a window smaller
// than that gets the largest 4:3 picture, filtered. Smooth: the largest 4:3
// picture, filtered.
PictureRect PlacePicture(int window_width, int window_height, WindowScaling scaling);

// The first window: the largest whole multiple of 640x480 that leaves
// room on a desktop of this usable size (at least the smallest).
void InitialWindowSize(int desktop_width, int desktop_height, int* width, int* height);

}  // namespace pc
