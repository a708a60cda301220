// A graphics-mode picture as Unicode block mosaics, through libchafa: chafa
// picks each cell's symbol and its two colours, and each colour is then
// taken to the nearest colour the picture itself holds, so no grey or blend
// a CGA could not show appears. Only cells that changed since the last
// frame are sent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/terminal/cell_writer.h"
#include "platform/terminal/picture_layout.h"
#include "platform/video/screen_render.h"

namespace pc {

// The symbol sets compared for legibility (the previews in docs/ show
// each); the display uses kBlocks.
enum class MosaicSymbols : uint8_t { kHalves, kBlocks, kSextants };

class MosaicWriter {
 public:
  // median: each colour the median of the cell's pixels (else their mean);
  // either is then taken to the picture's nearest colour.
  MosaicWriter(const WriterOptions& colors, MosaicSymbols symbols = MosaicSymbols::kBlocks,
               bool median = true);
  ~MosaicWriter();
  MosaicWriter(const MosaicWriter&) = delete;
  MosaicWriter& operator=(const MosaicWriter&) = delete;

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

 private:
  struct Chafa;
  static int BandRows(int columns, int rows);
  void Configure(const MosaicPlacement& place, int band_rows);

  WriterOptions colors_;
  MosaicSymbols symbols_;
  bool median_;
  std::unique_ptr<Chafa> chafa_;
  MosaicPlacement place_{};
  int band_rows_ = 0;
  std::vector<Rgb> band_;  // the picture scaled for one band of cells
  std::vector<Cell> cells_;
  std::vector<bool> shown_;  // cells_ is what the terminal shows
};

}  // namespace pc
