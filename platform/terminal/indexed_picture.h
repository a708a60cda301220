// A picture as palette indices: a CGA picture holds at most 16 colours (4 in
// mode 4, 2 in mode 6), so its pixels are small numbers and its encodings
// (sixel registers, PNG palettes) name each colour once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video/screen_render.h"

namespace pc {

struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> palette;  // palette[0] is always black: the monitor's border
  std::vector<uint8_t> pixels;
  uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  bool operator==(const IndexedPicture&) const = default;
};

// The colours in order of first appearance after black. At most 16 (a CGA
// shows no more); any further colour takes the nearest one already there.
IndexedPicture IndexColors(const RgbImage& image);

// The picture scaled (nearest pixel) to width x height, inside a black
// frame of pad_left x pad_top pixels: the canvas is (pad_left + width) x
// (pad_top + height).
IndexedPicture ScalePicture(const IndexedPicture& picture, int width, int height, int pad_left,
                            int pad_top);

}  // namespace pc
