// The hardware cursor as the CRT controller lays it over the picture: the
// shape's scan lines of the cursor's cell, in that cell's foreground colour,
// blinking 8 refreshes on, 8 off (its phase is the frame keeper's). The
// renderer's picture leaves it out (the headless pictures show none); the
// pixel displays put it on with this.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/video/screen_reader.h"
#include "platform/video/screen_render.h"

namespace pc {

// Where the cursor stands in the 640x400 picture, and its colour (0-15).
struct CursorMark {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  uint8_t color = 0;
  bool operator==(const CursorMark&) const = default;
};

// Whether the adapter shows a cursor at all: a text mode, a shape with scan
// lines inside the cell, a position on the screen.
bool CursorShown(const AdapterState& state);
// The cursor's pixels; nothing when it is not shown.
std::optional<CursorMark> CursorMarkOf(const ActiveScreen& screen);
void DrawCursorMark(const CursorMark& mark, RgbImage& image);

}  // namespace pc
