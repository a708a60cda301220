// The emulated screen as a picture: what the monitor would show, in CGA
// colours, at 640x400 (text cells of 8x16 pixels, graphics pixels doubled
// to keep the 4:3 picture).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/cga_palette.h"

namespace pc {

class Memory;
class VgaFont;

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

inline constexpr int kRenderWidth = 640;
inline constexpr int kRenderHeight = 400;

// blink_visible: the phase in which blinking text is shown.
RgbImage RenderScreen(const Memory& memory, const VgaFont& font, bool blink_visible);

}  // namespace pc
