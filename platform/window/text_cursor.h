// The text cursor the CRT controller lays over the picture: the cursor
// shape's scan lines of the cursor's cell, in that cell's foreground colour.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/screen_render.h"
#include "platform/window/window_layout.h"

namespace pc {

class Memory;

// The CGA blinks the cursor every 8 of its 59.92 Hz frames.
inline constexpr int64_t kCursorBlinkHalfPeriodUs = 133'511;

struct CursorLines {
  int first = 0;  // pixel rows within the 16-row cell
  int last = 0;
  bool operator==(const CursorLines&) const = default;
};

// The rows a cursor shape (start line high byte, end line low byte, as in
// the BIOS data area) covers in a 16-row cell; nothing when hidden. Shapes
// of the CGA's 8-line cell are doubled, as a VGA BIOS does for them.
std::optional<CursorLines> CursorRows(uint16_t shape);

// Draws the active page's cursor into a picture of the screen in a text
// mode; the pixels it covered, or nothing when there is no cursor to draw.
std::optional<Box> DrawTextCursor(const Memory& memory, RgbImage& image);

}  // namespace pc
