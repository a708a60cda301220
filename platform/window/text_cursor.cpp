#include "platform/window/text_cursor.h"

#include <algorithm>

#include "platform/bios_data_area.h"
#include "platform/bios_video.h"
#include "platform/memory.h"

namespace pc {
namespace {

constexpr int kCellRows = 16;
constexpr int kScreenRows = 25;
constexpr uint8_t kCursorOff = 0x20;  // the CRT controller's "no cursor" bit
constexpr uint8_t kLineMask = 0x1F;
constexpr uint8_t kModeControlBlink = 0x20;  // mode control register: bit 5, blink (not intensity)

}  // namespace

std::optional<CursorLines> CursorRows(uint16_t shape) {
  const int start_byte = shape >> 8;
  if (start_byte & kCursorOff) return std::nullopt;
  const int start = start_byte & kLineMask, end = shape & kLineMask;
  if (start > end) return std::nullopt;
  if (end < 8) return CursorLines{start * 2, end * 2 + 1};
  return CursorLines{std::min(start, kCellRows - 1), std::min(end, kCellRows - 1)};
}

std::optional<Box> DrawTextCursor(const Memory& mem, RgbImage& image) {
  const uint8_t mode = mem.Byte(kBdaSegment, kBdaVideoMode);
  const VideoModeInfo info = DescribeVideoMode(mode);
  if (!info.known || !info.text) return std::nullopt;
  const auto rows = CursorRows(mem.Word(kBdaSegment, kBdaCursorShape));
  if (!rows) return std::nullopt;
  const uint8_t page = mem.Byte(kBdaSegment, kBdaActivePage) & 7;
  const uint16_t position =
      mem.Word(kBdaSegment, static_cast<uint16_t>(kBdaCursorPositions + 2 * page));
  const int column = position & 0xFF, row = position >> 8;
  if (column >= info.columns || row >= kScreenRows) return std::nullopt;  // parked off the screen
  const auto offset = static_cast<uint16_t>(mem.Word(kBdaSegment, kBdaPageStart) +
                                            (row * info.columns + column) * 2 + 1);
  const uint8_t attr = mem.Byte(info.segment, offset);
  const bool blink_enabled = mem.Byte(kBdaSegment, kBdaModeControl) & kModeControlBlink;
  const Rgb color = kCgaColors[TextCellColors(attr, blink_enabled, mode == 7).fg];
  const int cell_width = image.width / info.columns;
  for (int y = rows->first; y <= rows->last; ++y) {
    for (int x = 0; x < cell_width; ++x)
      image.At(column * cell_width + x, row * kCellRows + y) = color;
  }
  return Box{column * cell_width, row * kCellRows + rows->first, cell_width,
             rows->last - rows->first + 1};
}

}  // namespace pc
