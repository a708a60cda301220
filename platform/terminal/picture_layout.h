// Where the picture of a graphics mode goes on the terminal, kept at the 4:3
// of the monitor: in pixels, as large as fits in the cells the 80x25 text
// screen takes; in mosaics, as large as fits in the whole terminal. Pure.
#pragma once

#include <string>

namespace pc {

struct TerminalGeometry {
  int columns = 80;
  int rows = 25;
  int cell_width = 0;  // pixels; 0 when not known
  int cell_height = 0;
};

// A pixel picture: drawn from the top-left corner of cell (column, row),
// 0-based, with the picture itself offset_x, offset_y pixels into it.
struct PixelPlacement {
  int column = 0;
  int row = 0;
  int offset_x = 0;
  int offset_y = 0;
  int width = 0;  // the picture, in pixels
  int height = 0;
  bool operator==(const PixelPlacement&) const = default;
};

// A picture the terminal scales to whole cells: columns x rows of them
// from cell (column, row), offset_x, offset_y pixels into that cell.
struct CellPlacement {
  int column = 0;
  int row = 0;
  int offset_x = 0;
  int offset_y = 0;
  int columns = 0;
  int rows = 0;
};

struct MosaicPlacement {
  int column = 0;
  int row = 0;
  int columns = 0;
  int rows = 0;
};

// Cell sizes outside PlausibleCell are taken as not known.
// keep_last_row: an image that reaches the terminal's last row scrolls it
// (sixel), so the picture stays off it. max_width/max_height: the largest
// image the terminal takes, 0 for no limit.
PixelPlacement PlacePixels(const TerminalGeometry& terminal, bool keep_last_row, int max_width,
                           int max_height);
// The cells nearest the 4:3 picture PlacePixels gives (all 25 rows kept),
// centred as it is: within half a cell of 4:3, at any picture size.
CellPlacement PlaceInCells(const TerminalGeometry& terminal);
// The cursor moved to a cell (0-based), where a picture is placed.
std::string CursorToCell(int column, int row);
MosaicPlacement PlaceMosaic(const TerminalGeometry& terminal);

// The cell size to assume where the terminal told none: the VGA's 8x16.
inline constexpr int kAssumedCellWidth = 8;
inline constexpr int kAssumedCellHeight = 16;

// The largest cell a real screen has room for: 80x25 of them on an 8K
// screen (7680x4320). A terminal that reports more is not believed.
inline constexpr int kLargestCellWidth = 7680 / 80;
inline constexpr int kLargestCellHeight = 4320 / 25;
bool PlausibleCell(int width, int height);

// A picture is at most as wide as a 4K screen: a CGA pixel is then six
// screen pixels wide, and a frame stays a few megabytes to make and send.
inline constexpr int kLargestPictureWidth = 3840;
inline constexpr int kLargestPictureHeight = kLargestPictureWidth * 3 / 4;

}  // namespace pc
