// The one way video memory becomes pixels, for every display: what the
// monitor would show, in CGA colours.
//
//   RenderScreen   the whole screen at 640x400: text cells of 8x16 pixels
//                  (the built-in VGA font; 40-column cells doubled in
//                  width), graphics pixels doubled to keep the 4:3 picture.
//   RenderPicture  a graphics mode at its own resolution (320x200 or
//                  640x200), for displays that scale the picture themselves.
//
// Both draw into an image the caller keeps from frame to frame: it is sized
// on first use and never reallocated while its size stays, so a display
// rendering every frame allocates nothing. A mode the adapter lacks is black.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pc/cga_palette.h"

namespace pc {

class Memory;
struct ActiveScreen;

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // row by row, width * height
  Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
  const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // Gives the image this size (keeping its storage when it already has it).
  void Resize(int w, int h);
};

inline constexpr int kRenderWidth = 640;
inline constexpr int kRenderHeight = 400;

// The pixel rows of a text cell at 640x400.
inline constexpr int kTextCellHeight = 16;

// blink_visible: the phase in which blinking text is shown.
void RenderScreen(const ActiveScreen& screen, bool blink_visible, RgbImage& image);
// One cell of a text mode into a 640x400 picture of it: where only a few
// cells changed, the rest of the picture stands.
void RenderTextCell(const ActiveScreen& screen, int row, int column, bool blink_visible,
                    RgbImage& image);
// Only for a graphics mode; a text mode (or an unknown one) leaves the image
// empty (0x0).
void RenderPicture(const ActiveScreen& screen, RgbImage& image);

}  // namespace pc
