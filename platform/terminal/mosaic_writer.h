// A graphics-mode picture as Unicode block mosaics, made for the CGA's
// pictures: each cell is looked at on an 8x8 grid of the picture's own
// colours (at most four in mode 4, two in mode 6), and the symbol and the
// two colours chosen are the ones that match the most of its 64 points;
// every colour shown is one the picture holds, and a cell a symbol can
// show exactly is shown exactly. Only cells that changed since the last
// frame are sent, and only cells whose points changed are chosen anew.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/cell_writer.h"
#include "platform/terminal/picture_layout.h"
#include "platform/video/screen_render.h"

namespace pc {

// The symbol sets compared for legibility (the previews in docs/ show
// each); the display uses kBlocks. A terminal without UTF-8 gets ASCII
// shapes whatever the set.
enum class MosaicSymbols : uint8_t { kHalves, kBlocks, kSextants };

class MosaicWriter {
 public:
  explicit MosaicWriter(const WriterOptions& colors,
                        MosaicSymbols symbols = MosaicSymbols::kBlocks);

  // The bytes that bring the terminal from the last frame to this one.
  std::string Draw(const RgbImage& image, const MosaicPlacement& place);
  // What the terminal shows is no longer known.
  void Invalidate();

  struct Cell {
    uint32_t glyph = 0;  // a Unicode code point
    uint8_t fg = 0;      // CGA colour numbers
    uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
  };
  // The cells of the last frame drawn, row by row.
  const std::vector<Cell>& cells() const { return cells_; }

  // A symbol's shape on the 8x8 grid: bit (row * 8 + column) is foreground.
  struct Shape {
    uint32_t glyph;
    uint64_t mask;
  };

 private:
  // Where the grid's points fall in a picture of this size, for this place.
  void Configure(const MosaicPlacement& place, int width, int height);
  Cell Choose(const std::array<uint64_t, 16>& planes) const;
  // The cell in column x (index i) of a picture this wide, its row's points
  // in `rows`; chosen anew only when its points changed.
  Cell CellAt(int x, std::size_t i, int width, const int* rows);

  WriterOptions colors_;
  std::vector<Shape> shapes_;
  MosaicPlacement place_{};
  int image_width_ = 0;
  int image_height_ = 0;
  std::vector<int> point_x_;      // per grid column across the place: picture column
  std::vector<int> point_y_;      // per grid row down the place: picture row
  std::vector<uint8_t> indices_;  // the picture as palette indices, kept from frame to frame
  std::vector<Cell> cells_;
  std::vector<bool> shown_;                    // cells_ is what the terminal shows
  std::vector<std::array<uint64_t, 4>> seen_;  // each cell's points as last chosen from
  std::vector<bool> seen_valid_;
};

}  // namespace pc
