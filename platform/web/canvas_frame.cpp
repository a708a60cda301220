#include "platform/web/canvas_frame.h"

#include <algorithm>
#include <cstring>

#include "platform/bios_data_area.h"
#include "platform/bios_video.h"
#include "platform/memory.h"
#include "platform/vga_font.h"

namespace pc {
namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kCellHeight = kRenderHeight / 25;  // 16 pixel rows per text row
constexpr uint8_t kModeControlBlink = 0x20;
constexpr uint8_t kCursorOff = 0x20;  // bit 5 of the start line: the CRTC's "no cursor"

// Scan lines per character cell that the cursor shape counts in: the CGA
// uses 8, the monochrome adapter 14.
int AdapterCellLines(uint8_t mode) {
  return mode == 7 ? 14 : 8;
}

bool BlinkingCellShown(const Memory& mem, const VideoModeInfo& info) {
  if (!info.text || !(mem.Byte(kBdaSegment, kBdaModeControl) & kModeControlBlink)) return false;
  const uint16_t start = mem.Word(kBdaSegment, kBdaPageStart);
  const auto cells =
      mem.Bytes(info.segment, start, static_cast<std::size_t>(info.columns) * 25 * 2);
  for (std::size_t i = 1; i < cells.size(); i += 2) {
    if (cells[i] & 0x80) return true;
  }
  return false;
}

uint64_t Mix(uint64_t key, uint64_t value) {
  return (key ^ value) * 0x100000001B3ull;
}

}  // namespace

CursorBox CursorBoxOf(const Memory& mem) {
  const uint8_t mode = mem.Byte(kBdaSegment, kBdaVideoMode);
  const VideoModeInfo info = DescribeVideoMode(mode);
  if (!info.known || !info.text) return {};
  const uint16_t shape = mem.Word(kBdaSegment, kBdaCursorShape);
  const int start = shape >> 8, end = shape & 0xFF;
  if ((start & kCursorOff) || start > end) return {};
  const uint8_t page = mem.Byte(kBdaSegment, kBdaActivePage) & 7;
  const uint16_t position =
      mem.Word(kBdaSegment, static_cast<uint16_t>(kBdaCursorPositions + 2 * page));
  const int column = position & 0xFF, row = position >> 8;
  if (column >= info.columns || row >= 25) return {};
  const int lines = AdapterCellLines(mode);
  const int first = std::min(start, lines - 1) * kCellHeight / lines;
  const int last = (std::min(end, lines - 1) + 1) * kCellHeight / lines;
  const int cell_width = kRenderWidth / info.columns;

  // The cursor takes the foreground colour of the cell it is on.
  const uint16_t cell = static_cast<uint16_t>(mem.Word(kBdaSegment, kBdaPageStart) +
                                              (row * info.columns + column) * 2);
  const uint8_t attr = mem.Byte(info.segment, static_cast<uint16_t>(cell + 1));
  const bool blink_enabled = mem.Byte(kBdaSegment, kBdaModeControl) & kModeControlBlink;
  CursorBox box;
  box.rect = {column * cell_width, row * kCellHeight + first, cell_width, last - first};
  box.color = TextCellColors(attr, blink_enabled, mode == 7).fg;
  return box;
}

CanvasFrame::CanvasFrame()
    : base_(static_cast<std::size_t>(kRenderWidth * kRenderHeight * kBytesPerPixel), 0),
      shown_(base_.size(), 0) {}

std::vector<FrameRect> CanvasFrame::Update(const Memory& mem, const VgaFont& font, int64_t now_us) {
  const uint8_t mode = mem.Byte(kBdaSegment, kBdaVideoMode);
  const VideoModeInfo info = DescribeVideoMode(mode);
  const bool blink_visible = (now_us / kTextBlinkHalfPeriodUs) % 2 == 0;
  const bool blink_matters = BlinkingCellShown(mem, info);

  uint64_t key = Mix(0xCBF29CE484222325ull, mem.VideoGeneration());
  key = Mix(key, mode);
  key = Mix(key, mem.Word(kBdaSegment, kBdaPageStart));
  key = Mix(key, mem.Byte(kBdaSegment, kBdaModeControl));
  key = Mix(key, mem.Byte(kBdaSegment, kBdaColorSelect));
  if (blink_matters) key = Mix(key, blink_visible ? 2 : 3);

  std::vector<FrameRect> changed;
  if (!valid_ || key != content_key_) {
    const RgbImage image = RenderScreen(mem, font, blink_visible);
    // Only the band of pixel rows that differs goes to the canvas: the
    // clock ticking over redraws one text row, not the screen.
    int first = kRenderHeight, last = -1;
    const auto row_bytes = static_cast<std::size_t>(kRenderWidth * kBytesPerPixel);
    for (int y = 0; y < kRenderHeight; ++y) {
      uint8_t* out = &base_[static_cast<std::size_t>(y) * row_bytes];
      const Rgb* in = &image.pixels[static_cast<std::size_t>(y * kRenderWidth)];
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
    if (last >= first) {
      const FrameRect band{0, first, kRenderWidth, last - first + 1};
      // The cursor goes back on below, over the fresh band.
      CopyFromBase(band);
      if (!cursor_.rect.empty()) CopyFromBase(cursor_.rect);
      cursor_ = {};
      changed.push_back(band);
    }
    valid_ = true;
    content_key_ = key;
  }
  blink_matters_ = blink_matters;

  CursorBox wanted = CursorBoxOf(mem);
  cursor_shown_ = !wanted.rect.empty();
  if ((now_us / kCursorBlinkHalfPeriodUs) % 2 != 0) wanted = {};
  if (!(wanted == cursor_)) {
    if (!cursor_.rect.empty()) {
      CopyFromBase(cursor_.rect);
      if (changed.empty()) changed.push_back(cursor_.rect);
    }
    if (!wanted.rect.empty()) {
      DrawCursor(wanted);
      changed.push_back(wanted.rect);
    }
    cursor_ = wanted;
  }
  return changed;
}

int64_t CanvasFrame::NextChangeUs(int64_t now_us) const {
  int64_t next = INT64_MAX;
  if (cursor_shown_) next = (now_us / kCursorBlinkHalfPeriodUs + 1) * kCursorBlinkHalfPeriodUs;
  if (blink_matters_)
    next = std::min(next, (now_us / kTextBlinkHalfPeriodUs + 1) * kTextBlinkHalfPeriodUs);
  return next;
}

void CanvasFrame::CopyFromBase(const FrameRect& rect) {
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    const auto offset = static_cast<std::size_t>((y * kRenderWidth + rect.x) * kBytesPerPixel);
    std::memcpy(&shown_[offset], &base_[offset],
                static_cast<std::size_t>(rect.width * kBytesPerPixel));
  }
}

void CanvasFrame::DrawCursor(const CursorBox& box) {
  const Rgb color = kCgaColors[box.color];
  for (int y = box.rect.y; y < box.rect.y + box.rect.height; ++y) {
    for (int x = box.rect.x; x < box.rect.x + box.rect.width; ++x) {
      uint8_t* p = &shown_[static_cast<std::size_t>((y * kRenderWidth + x) * kBytesPerPixel)];
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
    }
  }
}

}  // namespace pc
