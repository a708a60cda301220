#include "platform/web/canvas_frame.h"

#include <algorithm>

#include "platform/pc/memory.h"
#include "platform/video/screen_reader.h"

namespace pc {
namespace {

constexpr int kBytesPerPixel = 4;

}  // namespace

CanvasFrame::CanvasFrame()
    : rgba_(static_cast<std::size_t>(kRenderWidth * kRenderHeight * kBytesPerPixel), 0) {}

std::vector<FrameRect> CanvasFrame::Update(const Memory& memory, int64_t now_us) {
  const ActiveScreen screen = ReadActiveScreen(memory);
  const bool blink_visible = (now_us / kCgaBlinkHalfPeriodMicros) % 2 == 0;
  blink_matters_ = AnyCellBlinks(screen);
  const DrawnFrom from{memory.VideoGeneration(), PictureState(screen.state),
                       blink_matters_ ? (blink_visible ? 1 : 2) : 0};

  std::vector<FrameRect> changed;
  if (!valid_ || from != drawn_from_) {
    RenderScreen(screen, blink_visible, image_);
    // Only the band of pixel rows that differs goes to the canvas: the
    // clock ticking over redraws one text row, not the screen.
    int first = kRenderHeight, last = -1;
    const auto row_bytes = static_cast<std::size_t>(kRenderWidth * kBytesPerPixel);
    for (int y = 0; y < kRenderHeight; ++y) {
      uint8_t* out = &rgba_[static_cast<std::size_t>(y) * row_bytes];
      const Rgb* in = &image_.pixels[static_cast<std::size_t>(y * kRenderWidth)];
      bool differs = !valid_;
      for (int x = 0; x < kRenderWidth; ++x, out += kBytesPerPixel) {
        const Rgb c = in[x];
        if (out[0] != c.r || out[1] != c.g || out[2] != c.b) {
          out[0] = c.r;
          out[1] = c.g;
          out[2] = c.b;
          differs = true;
        }
        out[3] = 0xFF;
      }
      if (differs) {
        first = std::min(first, y);
        last = y;
      }
    }
    if (last >= first) changed.push_back({0, first, kRenderWidth, last - first + 1});
    valid_ = true;
    drawn_from_ = from;
  }
  cursor_ = CursorMarkOf(screen);
  return changed;
}

int64_t CanvasFrame::NextChangeUs(int64_t now_us) const {
  if (!blink_matters_) return INT64_MAX;
  return (now_us / kCgaBlinkHalfPeriodMicros + 1) * kCgaBlinkHalfPeriodMicros;
}

}  // namespace pc
