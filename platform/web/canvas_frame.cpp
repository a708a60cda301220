/*
 * Copies the boxes that the shared screen picture reports as changed into an RGBA buffer and
 * returns those boxes, so the caller can upload the same areas.
 */
#include "platform/web/canvas_frame.h"

namespace pc {
namespace {

constexpr int kBytesPerPixel = 4;

}  // namespace

// Update writes three bytes of a pixel and skips the fourth, so the 0xFF set here keeps alpha
// opaque.
CanvasFrame::CanvasFrame()
    : rgba_(static_cast<std::size_t>(kRenderWidth * kRenderHeight * kBytesPerPixel), 0xFF) {}

std::vector<Box> CanvasFrame::Update(const Memory& memory, const FrameSource& source,
                                     int64_t now_us) {
  std::vector<Box> changed = picture_.Update(memory, source, now_us);
  const RgbImage& image = picture_.picture();
  for (const Box& box : changed) {
    for (int y = box.y; y < box.y + box.height; ++y) {
      // One pixel index serves both buffers; rgba_ multiplies it by four.
      const auto at = static_cast<std::size_t>(y * kRenderWidth + box.x);
      uint8_t* out = &rgba_[at * kBytesPerPixel];
      for (int x = 0; x < box.width; ++x, out += kBytesPerPixel) {
        const Rgb c = image.pixels[at + static_cast<std::size_t>(x)];
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
      }
    }
  }
  return changed;
}

}  // namespace pc
