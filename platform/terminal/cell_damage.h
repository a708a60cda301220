// Which cells of a pixel picture laid over the terminal's cells changed
// between two frames: rectangles of whole cells, few and tight, what a
// terminal that draws an image at the cursor is sent. Pure.
#pragma once

#include <vector>

#include "platform/terminal/indexed_picture.h"

namespace pc {

// A rectangle of cells, counted from the picture's first cell.
struct CellBox {
  int column = 0;
  int row = 0;
  int columns = 0;
  int rows = 0;
  bool operator==(const CellBox&) const = default;
};

// The boxes covering every pixel that differs between two pictures of one
// size whose top-left corner is a cell's: for each row of cells the span
// from its first to its last changed cell, and neighbouring rows joined
// into one box where the cells that adds cost less than another image.
std::vector<CellBox> ChangedCells(const IndexedPicture& now, const IndexedPicture& before,
                                  int cell_width, int cell_height);

// How many cells the picture covers, a part of one counting whole.
int CellsAcross(const IndexedPicture& picture, int cell_width);
int CellsDown(const IndexedPicture& picture, int cell_height);

// The pixels of `picture` under `box`, cut at the picture's edges.
IndexedPicture CropToCells(const IndexedPicture& picture, const CellBox& box, int cell_width,
                           int cell_height);

}  // namespace pc
