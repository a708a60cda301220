/*
 * Reduces an RGB image to palette indices, then stretches those indices onto a larger canvas.
 * Scaling copies indices and the palette unchanged, so no new colours arise and a picture needs
 * matching only once, whatever size it is shown at.
 */
#include "platform/terminal/indexed_picture.h"

#include <algorithm>

namespace pc {
namespace {

constexpr std::size_t kMostColors = 16;

int Distance(const Rgb& a, const Rgb& b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

IndexedPicture IndexColors(const RgbImage& image) {
  IndexedPicture out;
  out.width = image.width;
  out.height = image.height;
  out.palette.push_back(Rgb{0, 0, 0});
  out.pixels.resize(image.pixels.size());
  Rgb last = out.palette[0];
  uint8_t last_index = 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgb& c = image.pixels[i];
    // A run of one colour is looked up once. The colour remembered is the source's, not the
    // palette's, so a run that had to be approximated also skips the search.
    if (!(c == last)) {
      auto found = std::find(out.palette.begin(), out.palette.end(), c);
      if (found == out.palette.end() && out.palette.size() < kMostColors) {
        out.palette.push_back(c);
        found = out.palette.end() - 1;
      } else if (found == out.palette.end()) {
        found = std::min_element(
            out.palette.begin(), out.palette.end(),
            [&](const Rgb& a, const Rgb& b) { return Distance(a, c) < Distance(b, c); });
      }
      last = c;
      last_index = static_cast<uint8_t>(found - out.palette.begin());
    }
    out.pixels[i] = last_index;
  }
  return out;
}

IndexedPicture ScalePicture(const IndexedPicture& picture, int width, int height, int pad_left,
                            int pad_top) {
  IndexedPicture out;
  out.width = pad_left + width;
  out.height = pad_top + height;
  out.palette = picture.palette;
  // Index 0 is black in a palette from IndexColors, so this fill alone draws the padding, and an
  // empty picture gives an all-black canvas.
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  if (picture.width == 0 || picture.height == 0) return out;
  std::vector<int> source_x(static_cast<std::size_t>(width));
  // Integer division picks the source column: from 320 to 640 wide, x = 0, 1, 2, 3 reads columns
  // 0, 0, 1, 1.
  for (int x = 0; x < width; ++x) source_x[static_cast<std::size_t>(x)] = x * picture.width / width;
  for (int y = 0; y < height; ++y) {
    const int sy = y * picture.height / height;
    const uint8_t* from = &picture.pixels[static_cast<std::size_t>(sy * picture.width)];
    uint8_t* to = &out.pixels[static_cast<std::size_t>((pad_top + y) * out.width + pad_left)];
    for (int x = 0; x < width; ++x) to[x] = from[source_x[static_cast<std::size_t>(x)]];
  }
  return out;
}

}  // namespace pc
