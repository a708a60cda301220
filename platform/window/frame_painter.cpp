/*
 * Copies the changed parts of a rendered picture into a window's pixel buffer and reports the
 * window boxes they cover. FramePainter::Paint picks the way by the placement's fit: whole pixels
 * are painted here, sharp scaling goes to SharpScaler, and a smooth fit paints nothing.
 * CopyPixelWords stands apart and copies without scaling.
 */
#include "platform/window/frame_painter.h"

#include <algorithm>
#include <cstring>

#include "platform/window/sharp_scaler.h"

namespace pc {
namespace {

// The first window row (relative to the picture) that shows screen row y:
// window row r shows screen row r * 400 / height.
int FirstWindowRow(int y, int height) {
  // Rounds up, so a box's end is the next box's start, with no gap or overlap. At height 600,
  // screen row 1 starts at window row 2, since row 1 still shows 1 * 400 / 600 = 0.
  return (y * height + kRenderHeight - 1) / kRenderHeight;
}

}  // namespace

std::vector<Box> PaintBoxes(const RgbImage& picture, const std::vector<Box>& boxes,
                            const PictureRect& place, const PixelTarget& target) {
  std::vector<Box> painted;
  std::vector<uint32_t> line;
  const int scale = place.width / kRenderWidth;  // whole columns per screen pixel
  for (const Box& box : boxes) {
    const int x0 = place.x + box.x * scale, x1 = place.x + (box.x + box.width) * scale;
    const int r0 = place.y + FirstWindowRow(box.y, place.height);
    const int r1 = place.y + FirstWindowRow(box.y + box.height, place.height);
    // The line holds the box's full width, even the part outside the target; clipping happens only
    // at the copy.
    line.resize(static_cast<std::size_t>(x1 - x0));
    int line_row = -1;
    for (int r = std::max(r0, 0); r < std::min(r1, target.height); ++r) {
      const int y = (r - place.y) * kRenderHeight / place.height;
      if (y != line_row) {  // build the row once; the rows it repeats are copies
        const Rgb* source = &picture.pixels[static_cast<std::size_t>(y * picture.width)];
        for (int x = box.x; x < box.x + box.width; ++x) {
          const uint32_t word = PixelWord(source[x]);
          std::fill_n(&line[static_cast<std::size_t>((x - box.x) * scale)], scale, word);
        }
        line_row = y;
      }
      // With x0 = -10 the copy starts at window column 0 and at element 10 of the line.
      const int from = std::max(x0, 0), to = std::min(x1, target.width);
      if (to > from) {
        std::memcpy(&target.pixels[static_cast<std::size_t>(r * target.pitch + from)],
                    &line[static_cast<std::size_t>(from - x0)],
                    sizeof(uint32_t) * static_cast<std::size_t>(to - from));
      }
    }
    // This box is not clipped to the target, so it can reach past the window's edges.
    painted.push_back({x0, r0, x1 - x0, r1 - r0});
  }
  return painted;
}

void PaintAll(const RgbImage& picture, const PictureRect& place, const PixelTarget& target) {
  // PaintBoxes writes only inside the picture's place, so the borders around it are blacked here
  // first.
  for (int r = 0; r < target.height; ++r) {
    std::fill_n(&target.pixels[static_cast<std::size_t>(r * target.pitch)], target.width, 0u);
  }
  PaintBoxes(picture, {{0, 0, picture.width, picture.height}}, place, target);
}

FramePainter::FramePainter() : sharp_(std::make_unique<SharpScaler>()) {}
FramePainter::~FramePainter() = default;

std::vector<Box> FramePainter::Paint(const RgbImage& picture, const std::vector<Box>& changed,
                                     const PictureRect& place, const PixelTarget& target,
                                     bool full) {
  switch (place.fit) {
    case PictureFit::kWholePixels:
      if (full) {
        // A full paint also returns an empty list, so empty does not mean that nothing was drawn.
        PaintAll(picture, place, target);
        return {};
      }
      return PaintBoxes(picture, changed, place, target);
    case PictureFit::kSharp:
      if (full) {
        sharp_->PaintAll(picture, place, target);
        return {};
      }
      return sharp_->PaintBoxes(picture, changed, place, target);
    case PictureFit::kSmooth:
      break;
  }
  return {};
}

// Copies one to one from the top left corner, cropped to the smaller of the two sizes; target
// pixels beyond the picture keep what they held.
void CopyPixelWords(const RgbImage& picture, const PixelTarget& target) {
  for (int y = 0; y < std::min(picture.height, target.height); ++y) {
    uint32_t* row = &target.pixels[static_cast<std::size_t>(y * target.pitch)];
    for (int x = 0; x < std::min(picture.width, target.width); ++x)
      row[x] = PixelWord(picture.At(x, y));
  }
}

}  // namespace pc
