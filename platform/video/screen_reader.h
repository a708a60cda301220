// What the adapter shows, read once from the BIOS data area and video memory:
// the one reader every display, the screen dumps and the renderer use.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/pc/cga_layout.h"

namespace pc {

class Memory;

enum class CursorLook : uint8_t { kHidden, kUnderline, kBlock };

// The cursor's look from its shape (start and end scan line): start below
// end, or the CRT controller's "no cursor" bit, hides it.
constexpr CursorLook CursorLookOf(uint8_t start_line, uint8_t end_line) {
  if ((start_line & 0x20) || start_line > end_line) return CursorLook::kHidden;
  return start_line <= 2 && end_line - start_line >= 5 ? CursorLook::kBlock
                                                       : CursorLook::kUnderline;
}

// The registers and data-area fields that decide what the screen shows.
// Together with the video memory's change count they say whether a frame
// drawn earlier still stands.
struct AdapterState {
  uint8_t mode = 0;
  bool known = false;       // a mode this adapter has; others show black
  bool text = false;        // text or graphics
  bool monochrome = false;  // mode 7's attribute rules
  int columns = kTextColumns;
  uint8_t page = 0;         // the active page (text modes)
  uint16_t page_start = 0;  // its byte offset in the adapter's memory
  int cursor_column = 0;    // 0-based, as the data area holds it
  int cursor_row = 0;
  uint8_t cursor_start = 0;  // the shape's scan lines
  uint8_t cursor_end = 0;
  CursorLook cursor_look = CursorLook::kUnderline;
  bool blink_enabled = false;  // attribute bit 7 blinks rather than brightening
  uint8_t color_select = 0;    // the colour-select register (graphics colours)
  bool operator==(const AdapterState&) const = default;
};

struct TextCell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
};

struct ActiveScreen {
  AdapterState state;
  // Text modes: the shown page, row by row, state.columns cells a row.
  std::array<TextCell, kTextColumns * kTextRows> cells{};
  // Graphics modes: the 16 KiB image (a view into video memory, valid while
  // the memory is unchanged), its size in pixels, the bits a pixel takes
  // and the CGA colour (0-15) of each pixel value.
  std::span<const uint8_t> image;
  int width = 0;
  int height = 0;
  int bits_per_pixel = 0;
  std::array<uint8_t, 4> palette{};

  const TextCell& Cell(int row, int column) const {
    return cells[static_cast<std::size_t>(row * state.columns + column)];
  }
  // The CGA colour of a graphics pixel.
  uint8_t PixelColor(int x, int y) const;
};

AdapterState ReadAdapterState(const Memory& memory);
ActiveScreen ReadActiveScreen(const Memory& memory);

// The state without the cursor: what the renderer's picture depends on
// (the pixel displays lay the cursor over the picture themselves).
AdapterState PictureState(AdapterState state);

// A text screen with blinking cells changes with the blink phase; one
// without does not, so a display need not wake for it.
bool AnyCellBlinks(const ActiveScreen& screen);

}  // namespace pc
