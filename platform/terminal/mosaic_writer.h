// A graphics-mode picture as Unicode block mosaics, made for the CGA's
// pictures: each cell is looked at on an 8x8 grid of the picture's own
// colours (at most four in mode 4, two in mode 6), and the symbol and the
// two colours chosen are the ones that match the most of its 64 points;
// every colour shown is one the picture holds, and a cell a symbol can
// show exactly is shown exactly. The words the picture holds in the
// built-in fonts are written as characters in their colours, on one row of
// the cells they cover (centred across them where the picture centres the
// word, from their first cell otherwise); the cells around them show
// the picture without the words' pixels. The work follows what changed:
// only cells over changed pixels (or a word that came or went) are looked
// at again, and only cells that differ from what the terminal shows are
// sent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/terminal/cell_writer.h"
#include "platform/terminal/picture_layout.h"
#include "platform/terminal/picture_words.h"
#include "platform/video/pixel_damage.h"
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
  // A word written as characters: its text on `row` from `column` on.
  struct PlacedWord {
    PictureWord word;
    int row = 0;
    int column = 0;
  };

  // Where the grid's points fall in a picture of this size, for this place.
  void Configure(const MosaicPlacement& place, int width, int height);
  // The picture changed in `changed`: its colour numbers, its words and the
  // cells to look at again.
  void Update(const RgbImage& image, const std::vector<Box>& changed);
  void PlaceWords();
  // Marks the cells whose points fall in the box as to be looked at again.
  void MarkPixels(const Box& box);
  void MarkCells(int row, int first_column, int last_column);
  // The cells whose points fall in pixels first..last of one axis.
  static bool CellsOver(const std::vector<int>& points, int first, int last, int* from, int* to);
  Cell Choose(const std::array<uint64_t, 16>& planes) const;
  // The mosaic for the cell in column x of row y (index i); chosen anew
  // only when its points changed.
  Cell MosaicAt(int x, int y, std::size_t i);

  WriterOptions colors_;
  std::vector<Shape> shapes_;
  MosaicPlacement place_{};
  int image_width_ = 0;
  int image_height_ = 0;
  std::vector<int> point_x_;  // per grid column across the place: picture column
  std::vector<int> point_y_;  // per grid row down the place: picture row
  // Per cell column (row), up to 8 by 8: the picture columns (rows) its
  // points fall on, each with the points' bits.
  struct Span {
    int pixel = 0;
    uint64_t mask = 0;
  };
  std::vector<Span> column_spans_;
  std::vector<int> column_span_count_;
  std::vector<Span> row_spans_;
  std::vector<int> row_span_count_;
  RgbImage previous_;             // the last picture, to see what changed
  std::vector<uint8_t> indices_;  // the picture as CGA colour numbers
  std::vector<uint8_t> sampled_;  // the same with the words' pixels painted over
  WordFinder finder_;
  std::vector<PlacedWord> placed_;
  std::vector<Cell> letters_;  // per cell: a word's character, glyph 0 where none
  std::vector<Cell> cells_;
  std::vector<bool> shown_;                    // cells_ is what the terminal shows
  bool unsent_ = true;                         // some cell is not shown
  std::vector<std::array<int, 2>> dirty_;      // per row: the columns to look at again
  std::vector<Cell> mosaic_;                   // each cell's mosaic as last chosen
  std::vector<std::array<uint64_t, 4>> seen_;  // ... and the points it was chosen from
  std::vector<bool> seen_valid_;
};

}  // namespace pc
