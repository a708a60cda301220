/*
 * Turns a terminal's size in cells into positions for a 4:3 picture, in integer arithmetic and
 * without state. Each placement first settles on a cell size, fits the largest 4:3 rectangle into
 * its area, then centres it. The pixel and cell placements share the 80x25 area, the second
 * rounding the first's result to whole cells, while the mosaic placement fits the whole terminal.
 */
#include "platform/terminal/picture_layout.h"

#include <algorithm>
#include <cstdio>

namespace pc {
namespace {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// The largest 4:3 rectangle in width x height (in units of the same size).
void Fit43(int width, int height, int* out_width, int* out_height) {
  *out_width = std::min(width, height * 4 / 3);
  *out_height = *out_width * 3 / 4;
}

// The cell size to lay out with: the terminal's where it is believable.
void CellSize(const TerminalGeometry& terminal, int* width, int* height) {
  // One bad dimension discards both, so width and height always come from the same source and are
  // above zero for the divisions that follow.
  const bool known = PlausibleCell(terminal.cell_width, terminal.cell_height);
  *width = known ? terminal.cell_width : kAssumedCellWidth;
  *height = known ? terminal.cell_height : kAssumedCellHeight;
}

}  // namespace

// The limits are inclusive: 96x172 passes, 97x172 does not.
bool PlausibleCell(int width, int height) {
  return width > 0 && height > 0 && width <= kLargestCellWidth && height <= kLargestCellHeight;
}

PixelPlacement PlacePixels(const TerminalGeometry& terminal, bool keep_last_row, int max_width,
                           int max_height) {
  int cw = 0, ch = 0;
  CellSize(terminal, &cw, &ch);
  const int first_column = std::max(0, (terminal.columns - kTextColumns) / 2);
  const int first_row = std::max(0, (terminal.rows - kTextRows) / 2);
  // True only for terminals of 25 rows or fewer: with 27, first_row is 1 and the area ends a row
  // short of the last.
  const bool area_on_last_row = first_row + kTextRows >= terminal.rows;
  const int rows = kTextRows - (keep_last_row && area_on_last_row ? 1 : 0);
  int area_width = kTextColumns * cw;
  int area_height = rows * ch;
  if (max_width > 0) area_width = std::min(area_width, max_width);
  if (max_height > 0) area_height = std::min(area_height, max_height);
  // All limits apply before the 4:3 fit; cutting a side afterwards would distort the picture.
  area_width = std::min(area_width, kLargestPictureWidth);
  area_height = std::min(area_height, kLargestPictureHeight);

  PixelPlacement place;
  Fit43(area_width, area_height, &place.width, &place.height);
  // Centred in the 80x25 area, to the pixel: the cell it starts in and how
  // far into that cell.
  const int left = first_column * cw + (kTextColumns * cw - place.width) / 2;
  const int top = first_row * ch + (rows * ch - place.height) / 2;
  // With 80x25 cells of 8x16 the picture is 533x399 and left is 53: column 6, 5 pixels in.
  place.column = left / cw;
  place.row = top / ch;
  place.offset_x = left % cw;
  place.offset_y = top % ch;
  return place;
}

CellPlacement PlaceInCells(const TerminalGeometry& terminal) {
  int cw = 0, ch = 0;
  CellSize(terminal, &cw, &ch);
  const PixelPlacement pixels = PlacePixels(terminal, false, 0, 0);
  CellPlacement place;
  // Rounds to the nearest cell: 533 pixels at 8 per cell give 67 columns.
  place.columns = std::clamp((pixels.width + cw / 2) / cw, 1, kTextColumns);
  place.rows = std::clamp((pixels.height + ch / 2) / ch, 1, kTextRows);
  const int first_column = std::max(0, (terminal.columns - kTextColumns) / 2);
  const int first_row = std::max(0, (terminal.rows - kTextRows) / 2);
  // Multiplying by cw before halving keeps the half cell: 13 spare columns give 52 pixels, so
  // column 6, offset 4.
  const int left = first_column * cw + (kTextColumns - place.columns) * cw / 2;
  const int top = first_row * ch + (kTextRows - place.rows) * ch / 2;
  place.column = left / cw;
  place.row = top / ch;
  place.offset_x = left % cw;
  place.offset_y = top % ch;
  return place;
}

MosaicPlacement PlaceMosaic(const TerminalGeometry& terminal) {
  int cw = 0, ch = 0;
  CellSize(terminal, &cw, &ch);
  const int columns = std::max(terminal.columns, kTextColumns);
  const int rows = std::max(terminal.rows, kTextRows);
  int width = 0, height = 0;
  Fit43(columns * cw, rows * ch, &width, &height);
  MosaicPlacement place;
  place.columns = std::clamp((width + cw / 2) / cw, 1, columns);
  place.rows = std::clamp((height + ch / 2) / ch, 1, rows);
  // A terminal smaller than 80x25 gets the notice instead; a larger one
  // centres the mosaic in all of it.
  place.column = (std::min(terminal.columns, columns) - place.columns) / 2;
  place.row = (std::min(terminal.rows, rows) - place.rows) / 2;
  // Negative when the terminal is narrower than the mosaic.
  place.column = std::max(0, place.column);
  place.row = std::max(0, place.row);
  return place;
}

std::string CursorToCell(int column, int row) {
  char buf[32];
  // The escape sequence counts from 1 and takes the row first.
  std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", row + 1, column + 1);
  return buf;
}

}  // namespace pc
