/*
 * Finds where two frames differ and cuts out those parts as whole cells. ChangedCells scans one
 * row of cells at a time and grows the last box downwards while that is cheap; CropToCells then
 * turns a box back into pixels. Only palette indices are compared, so both pictures need the same
 * size and the same palette order.
 */
#include "platform/terminal/cell_damage.h"

#include <algorithm>
#include <cstring>

namespace pc {
namespace {

// What one more image costs (its header, its colours, the cursor move to
// it), in cells of picture sent: rows are joined while the cells a join
// adds stay fewer.
constexpr int kImageCostCells = 8;

}  // namespace

int CellsAcross(const IndexedPicture& picture, int cell_width) {
  return (picture.width + cell_width - 1) / cell_width;
}

int CellsDown(const IndexedPicture& picture, int cell_height) {
  return (picture.height + cell_height - 1) / cell_height;
}

std::vector<CellBox> ChangedCells(const IndexedPicture& now, const IndexedPicture& before,
                                  int cell_width, int cell_height) {
  std::vector<CellBox> boxes;
  const auto width = static_cast<std::size_t>(now.width);
  const int rows = CellsDown(now, cell_height);
  for (int row = 0; row < rows; ++row) {
    // An empty span: right stays -1 when no pixel line in this row of cells differs.
    int left = now.width, right = -1;
    const int bottom = std::min(now.height, (row + 1) * cell_height);
    for (int y = row * cell_height; y < bottom; ++y) {
      const uint8_t* a = &now.pixels[static_cast<std::size_t>(y) * width];
      const uint8_t* b = &before.pixels[static_cast<std::size_t>(y) * width];
      if (std::memcmp(a, b, width) == 0) continue;
      // The memcmp above found a difference, so both scans stop inside the line without a bounds
      // check.
      int x0 = 0, x1 = now.width - 1;
      while (a[x0] == b[x0]) ++x0;
      while (a[x1] == b[x1]) --x1;
      left = std::min(left, x0);
      right = std::max(right, x1);
    }
    if (right < 0) continue;
    const CellBox span{left / cell_width, row, right / cell_width - left / cell_width + 1, 1};
    if (!boxes.empty() && boxes.back().row + boxes.back().rows == row) {
      CellBox& open = boxes.back();
      const int first = std::min(open.column, span.column);
      const int last = std::max(open.column + open.columns, span.column + span.columns);
      const int joined = (last - first) * (open.rows + 1);
      // Columns 10-19 over columns 12-21 join as 12 x 2 = 24 cells, 4 more than the 20 apart, so
      // they merge; a join adding 9 starts a new box.
      if (joined - open.columns * open.rows - span.columns <= kImageCostCells) {
        open.column = first;
        open.columns = last - first;
        ++open.rows;
        continue;
      }
    }
    boxes.push_back(span);
  }
  return boxes;
}

IndexedPicture CropToCells(const IndexedPicture& picture, const CellBox& box, int cell_width,
                           int cell_height) {
  IndexedPicture out;
  const int x0 = box.column * cell_width, y0 = box.row * cell_height;
  // The last column or row may be a partial cell, so the size is clipped; the box must start
  // inside the picture.
  out.width = std::min(picture.width, x0 + box.columns * cell_width) - x0;
  out.height = std::min(picture.height, y0 + box.rows * cell_height) - y0;
  out.palette = picture.palette;
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(&out.pixels[static_cast<std::size_t>(y * out.width)],
                &picture.pixels[static_cast<std::size_t>((y0 + y) * picture.width + x0)],
                static_cast<std::size_t>(out.width));
  }
  return out;
}

}  // namespace pc
