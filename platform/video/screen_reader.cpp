/*
 * Turns the BIOS data area and video memory into a snapshot of what the adapter shows.
 * ReadActiveScreen starts from ReadAdapterState and adds either copied text cells or a view of the
 * graphics image, which PixelColor decodes. PictureState and AnyCellBlinks then work on snapshots
 * alone, without going back to memory.
 */
#include "platform/video/screen_reader.h"

#include <algorithm>
#include <span>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/cga_palette.h"
#include "platform/pc/internal/memory.h"

namespace pc {
namespace {

constexpr uint8_t kModeControlBlink = 0x20;  // bit 5 of port 3D8h
constexpr uint8_t kMonochromeMode = 7;
constexpr uint8_t kTwoColorMode = 6;
constexpr uint8_t kNoBurstGraphicsMode = 5;

}  // namespace

AdapterState ReadAdapterState(const Memory& mem) {
  AdapterState s;
  s.mode = mem.Byte(kBdaSegment, kBdaVideoMode);
  const VideoModeInfo info = DescribeVideoMode(s.mode);
  s.known = info.known;
  s.text = info.text;
  s.monochrome = s.mode == kMonochromeMode;
  s.columns = info.columns;
  s.page = mem.Byte(kBdaSegment, kBdaActivePage);
  s.page_start = mem.Word(kBdaSegment, kBdaPageStart);
  // There is one cursor word per page, and the mask keeps the index within eight whatever the page
  // byte holds. The row is in the high byte: 0x0518 means row 5, column 24.
  const uint16_t cursor =
      mem.Word(kBdaSegment, static_cast<uint16_t>(kBdaCursorPositions + 2 * (s.page & 7)));
  s.cursor_column = cursor & 0xFF;
  s.cursor_row = cursor >> 8;
  const uint16_t shape = mem.Word(kBdaSegment, kBdaCursorShape);
  s.cursor_start = static_cast<uint8_t>(shape >> 8);
  s.cursor_end = static_cast<uint8_t>(shape & 0xFF);
  s.cursor_look = CursorLookOf(s.cursor_start, s.cursor_end);
  s.blink_enabled = mem.Byte(kBdaSegment, kBdaModeControl) & kModeControlBlink;
  s.color_select = mem.Byte(kBdaSegment, kBdaColorSelect);
  return s;
}

ActiveScreen ReadActiveScreen(const Memory& mem) {
  ActiveScreen screen;
  screen.state = ReadAdapterState(mem);
  const AdapterState& s = screen.state;
  // An unknown mode returns blank default cells and an empty image, so state.known must be checked
  // before PixelColor is used.
  if (!s.known) return screen;
  if (s.text) {
    const uint16_t segment = DescribeVideoMode(s.mode).segment;
    const std::size_t count = static_cast<std::size_t>(s.columns) * kTextRows;
    // An 80 by 25 page takes 4000 bytes, so it can be read in one run while page_start is at most
    // 61536.
    if (s.page_start + 2 * count <= 0x10000) {
      // The whole page in one run (a screen is read at every change).
      const std::span<const uint8_t> page = mem.Bytes(segment, s.page_start, 2 * count);
      for (std::size_t i = 0; i < count; ++i) screen.cells[i] = {page[2 * i], page[2 * i + 1]};
      return screen;
    }
    for (std::size_t i = 0; i < count; ++i) {
      // The cast wraps at 64 KiB, so a page that runs off the end of the segment continues at
      // offset 0.
      const auto offset = static_cast<uint16_t>(s.page_start + 2 * i);
      screen.cells[i] = {mem.Byte(segment, offset),
                         mem.Byte(segment, static_cast<uint16_t>(offset + 1))};
    }
    return screen;
  }
  // Graphics modes are read from the start of the segment; page_start plays no part.
  screen.image = mem.Bytes(kColorSegment, 0, kCgaImageBytes);
  screen.height = kCgaScanLines;
  if (s.mode == kTwoColorMode) {
    // The lit pixels take the colour-select register's colour.
    screen.width = 640;
    screen.bits_per_pixel = 1;
    screen.palette = {0, static_cast<uint8_t>(s.color_select & 0x0F), 0, 0};
  } else {
    screen.width = 320;
    screen.bits_per_pixel = 2;
    screen.palette = FourColorPalette(s.color_select, s.mode == kNoBurstGraphicsMode);
  }
  return screen;
}

// The leftmost pixel sits in the highest bits. At two bits a pixel, x = 5 reads byte 1 shifted
// right by 4; at one bit, it reads byte 0 shifted right by 2.
uint8_t ActiveScreen::PixelColor(int x, int y) const {
  const uint8_t* line = image.data() + CgaScanLineOffset(y);
  if (bits_per_pixel == 1) return palette[(line[x / 8] >> (7 - x % 8)) & 1];
  return palette[(line[x / 4] >> (6 - 2 * (x % 4))) & 3];
}

AdapterState PictureState(AdapterState state) {
  // Fixed values replace the cursor fields so that two states differing only there compare equal;
  // the parameter is a copy, so the caller's state keeps its cursor.
  state.cursor_column = state.cursor_row = 0;
  state.cursor_start = state.cursor_end = 0;
  state.cursor_look = CursorLook::kHidden;
  return state;
}

bool AnyCellBlinks(const ActiveScreen& screen) {
  const AdapterState& state = screen.state;
  if (!state.known || !state.text || !state.blink_enabled) return false;
  // Only the cells in use are searched: a 40-column screen fills just the first half of the array.
  const auto count = static_cast<std::ptrdiff_t>(state.columns * kTextRows);
  return std::any_of(screen.cells.begin(), screen.cells.begin() + count,
                     [](const TextCell& cell) { return (cell.attribute & 0x80) != 0; });
}

}  // namespace pc
