// The text cursor the CRT controller lays over the picture: the cursor
// shape's scan lines of the cursor's cell, in that cell's foreground colour.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/cga_layout.h"
#include "platform/screen_reader.h"
#include "platform/screen_render.h"
#include "platform/window/window_layout.h"

namespace pc {

// The CRT controller blinks the cursor twice as fast as blinking text: 8
// frames on, 8 off.
inline constexpr int64_t kCursorBlinkHalfPeriodUs = kCgaBlinkHalfPeriodMicros / 2;

struct CursorLines {
  int first = 0;  // pixel rows within the 16-row cell
  int last = 0;
  bool operator==(const CursorLines&) const = default;
};

// The rows a cursor shape (its start and end scan lines) covers in a
// 16-row cell; nothing when hidden. Shapes of the CGA's 8-line cell are
// doubled, as a VGA BIOS does for them.
std::optional<CursorLines> CursorRows(uint8_t start_line, uint8_t end_line);

// Whether the adapter shows a cursor at all (a text mode, a visible shape,
// a position on the screen).
bool CursorShown(const AdapterState& state);

// Draws the cursor into the screen's picture at the adapter's cursor
// position, over that cell of `screen`; the pixels it covered, or nothing.
std::optional<Box> DrawTextCursor(const AdapterState& state, const ActiveScreen& screen,
                                  RgbImage& image);

}  // namespace pc
