/*
 * Draws a framed box straight into video memory, one cell at a time through WriteAt, and then
 * darkens the cells its shadow falls on. The shadow keeps the characters already on the screen, so
 * whatever lies behind the box must be drawn first.
 */
#include "screen/boxes.h"

#include "screen/video_cursor_keys.h"
#include "support/text_helpers.h"

namespace lm {

const std::array<std::array<uint8_t, 8>, 6> FrameStyles = {{
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},  // blank
    {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3},  // single line
    {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA},  // double line
    {0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC4, 0xD3, 0xBA},  // double sides
    {0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xCD, 0xD4, 0xB3},  // double top and bottom
    {0xDB, 0xDF, 0xDB, 0xDB, 0xDB, 0xDC, 0xDB, 0xDB},  // solid blocks
}};

namespace {

// These index a row of FrameStyles, so their order must match the clockwise order of its
// characters.
enum FramePart { kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft };

void Put(int column, int row, uint8_t character, Attribute attribute) {
  WriteAt(static_cast<uint8_t>(column), static_cast<uint8_t>(row), RepeatChar(character, 1),
          attribute);
}

// Reads the cell back and rewrites its character with the shadow attribute. Darkening a cell twice
// changes nothing more, so the two strips of a shadow may overlap.
void Darken(int column, int row) {
  uint8_t character = 0;
  Attribute attribute = 0;
  ReadCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row), character, attribute);
  Put(column, row, character, kShadowAttribute);
}

}  // namespace

void DrawBox(uint8_t column, uint8_t row, uint8_t innerWidth, uint8_t innerHeight, uint8_t style,
             Attribute fillAttr, Attribute frameAttr, uint8_t shadow) {
  const auto& frame = FrameStyles[style > 5 ? 2 : style];
  const int x = column;
  const int y = row;
  const int w = innerWidth;
  const int h = innerHeight;
  const String255 fill = RepeatChar(' ', w);

  Put(x, y, frame[kTopLeft], frameAttr);
  for (int k = 1; k <= w; ++k) Put(x + k, y, frame[kTop], frameAttr);
  Put(x + w + 1, y, frame[kTopRight], frameAttr);
  for (int r = 1; r <= h; ++r) {
    Put(x, y + r, frame[kLeft], frameAttr);
    WriteAt(static_cast<uint8_t>(x + 1), static_cast<uint8_t>(y + r), fill, fillAttr);
    Put(x + w + 1, y + r, frame[kRight], frameAttr);
  }
  Put(x, y + h + 1, frame[kBottomLeft], frameAttr);
  for (int k = 1; k <= w; ++k) Put(x + k, y + h + 1, frame[kBottom], frameAttr);
  Put(x + w + 1, y + h + 1, frame[kBottomRight], frameAttr);

  if (shadow == 0) return;
  // 40-column modes have cells twice as wide, so one column of shadow does.
  const uint8_t mode = GetVideoMode();
  const int sw = (mode == 0 || mode == 1) ? 1 : 2;
  // The shadow starts one row down and sw columns in. A box at (10, 5) with inner size 20x3 ends
  // at column 31, row 9. With sw 2, its shadow takes columns 32-33 of rows 6-10, then columns
  // 12-33 of row 10.
  for (int r = y + 1; r <= y + h + 2; ++r) {
    for (int c = x + w + 2; c <= x + w + 1 + sw; ++c) Darken(c, r);
  }
  for (int c = x + sw; c <= x + w + 1 + sw; ++c) Darken(c, y + h + 2);
}

}  // namespace lm
