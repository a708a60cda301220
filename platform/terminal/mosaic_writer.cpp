/*
 * Draws a picture as coloured characters and returns escape text only for the cells that need
 * writing. Draw finds the changed boxes; Update turns them into CGA colour numbers, places the
 * words found and marks the cells to look at again. Each marked cell then takes a word's letter or
 * the shape that best fits its 8 by 8 points. indices_ holds the picture as it is, sampled_ the
 * same with placed words erased, and the mosaic reads sampled_. cells_ and shown_ record what was
 * last written. A new size or placement resets all of this in Configure.
 */
#include "platform/terminal/mosaic_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/pc/cga_palette.h"

namespace pc {
namespace {

constexpr int kGrid = 8;  // points a cell across and down
// A word whose middle is this near the picture's (in twice its pixels) is
// centred in it.
constexpr int kCentredWithin = 8;

// A mask has one bit a point, bit row * 8 + column, so the top row is the lowest byte: Rows(0, 4)
// is 0x00000000FFFFFFFF.
constexpr uint64_t Rows(int first, int last) {  // rows first..last-1, all columns
  uint64_t mask = 0;
  for (int row = first; row < last; ++row) mask |= uint64_t{0xFF} << (row * kGrid);
  return mask;
}

// Builds the byte of one row and repeats it in all eight: Columns(0, 4) has 0x0F in every byte.
constexpr uint64_t Columns(int first, int last) {  // columns first..last-1, all rows
  uint64_t row = 0;
  for (int column = first; column < last; ++column) row |= uint64_t{1} << column;
  uint64_t mask = 0;
  for (int r = 0; r < kGrid; ++r) mask |= row << (r * kGrid);
  return mask;
}

// The arguments run left, right, top, bottom, with right and bottom exclusive.
constexpr uint64_t Block(int left, int right, int top, int bottom) {
  return Columns(left, right) & Rows(top, bottom);
}

// Quadrants by their bits: top-left 8, top-right 4, bottom-left 2, bottom-right 1.
constexpr uint64_t Quadrants(int bits) {
  return (bits & 8 ? Block(0, 4, 0, 4) : 0) | (bits & 4 ? Block(4, 8, 0, 4) : 0) |
         (bits & 2 ? Block(0, 4, 4, 8) : 0) | (bits & 1 ? Block(4, 8, 4, 8) : 0);
}

// Sextants by their bits, 1 top-left, 2 top-right, 4 middle-left ... 32
// bottom-right; the thirds of eight rows are 3, 2 and 3 high.
constexpr uint64_t Sextants(int bits) {
  constexpr int kThird[] = {0, 3, 5, 8};
  uint64_t mask = 0;
  // Even bits lie left and odd ones right, and bit / 2 picks the third: bit 3 is Block(4, 8, 3,
  // 5).
  for (int bit = 0; bit < 6; ++bit) {
    if (!(bits >> bit & 1)) continue;
    const int left = bit % 2 == 0 ? 0 : 4;
    mask |= Block(left, left + 4, kThird[bit / 2], kThird[bit / 2 + 1]);
  }
  return mask;
}

void AddHalves(std::vector<MosaicWriter::Shape>& shapes) {
  shapes.push_back({0x2580, Rows(0, 4)});     // ▀
  shapes.push_back({0x2584, Rows(4, 8)});     // ▄
  shapes.push_back({0x258C, Columns(0, 4)});  // ▌
  shapes.push_back({0x2590, Columns(4, 8)});  // ▐
}

// The shapes to choose from, in order of preference where two match as
// well: the plainest first.
std::vector<MosaicWriter::Shape> ShapesFor(MosaicSymbols symbols, bool utf8) {
  std::vector<MosaicWriter::Shape> shapes;
  // Without UTF-8 the choice of symbols has no effect.
  if (!utf8) {
    // ASCII: a few characters whose strokes lie where their mask says.
    shapes = {{'-', Rows(3, 5)},
              {'_', Rows(7, 8)},
              {'|', Columns(3, 5)},
              {'=', Rows(2, 3) | Rows(5, 6)},
              {'.', Block(3, 5, 6, 8)},
              {'\'', Block(3, 5, 0, 2)},
              {':', Block(3, 5, 1, 3) | Block(3, 5, 5, 7)},
              {'[', Columns(2, 4) | Block(2, 6, 0, 1) | Block(2, 6, 7, 8)},
              {']', Columns(4, 6) | Block(2, 6, 0, 1) | Block(2, 6, 7, 8)},
              {'"', Block(1, 3, 0, 2) | Block(5, 7, 0, 2)}};
    return shapes;
  }
  AddHalves(shapes);
  switch (symbols) {
    case MosaicSymbols::kHalves:
      break;
    case MosaicSymbols::kSextants:
      // 0 and 63 are left out: an empty or full cell is a space in one colour.
      for (int bits = 1; bits < 63; ++bits) {
        if (bits == 21 || bits == 42) continue;  // the left and right halves
        // The code points have no gap where the two halves are skipped, so later patterns move
        // down: 22 gives index 20, and 62 gives 59, which is U+1FB3B.
        const int index = bits - 1 - (bits > 21) - (bits > 42);
        shapes.push_back({0x1FB00 + static_cast<uint32_t>(index), Sextants(bits)});
      }
      break;
    case MosaicSymbols::kBlocks:
      // In code point order from U+2596: entry 3, 0b1011, is U+2599, all but the top-right
      // quarter.
      static constexpr int kQuadrantBits[] = {0b0010, 0b0001, 0b1000, 0b1011, 0b1001,
                                              0b1110, 0b1101, 0b0100, 0b0110, 0b0111};
      for (uint32_t i = 0; i < 10; ++i) shapes.push_back({0x2596 + i, Quadrants(kQuadrantBits[i])});
      // Eighths: lower 1/8 to 7/8 (▁ to ▇), left 7/8 to 1/8 (▉ to ▏), and
      // the upper and right eighths.
      for (int n = 1; n <= 7; ++n) {
        // The 4/8 block is the lower half, already added; likewise the left half below.
        if (n != 4) shapes.push_back({0x2580 + static_cast<uint32_t>(n), Rows(8 - n, 8)});
      }
      for (int n = 7; n >= 1; --n) {
        // Code points fall as the width grows: 7/8 is U+2589 and 1/8 is U+258F.
        if (n != 4) shapes.push_back({0x2590 - static_cast<uint32_t>(n), Columns(0, n)});
      }
      shapes.push_back({0x2594, Rows(0, 1)});
      shapes.push_back({0x2595, Columns(7, 8)});
      break;
  }
  return shapes;
}

// Plain UTF-8 by length: U+2580 takes three bytes, E2 96 80.
void AppendCodePoint(std::string& out, uint32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | u >> 6);
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | u >> 12);
    out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | u >> 18);
    out += static_cast<char>(0x80 | (u >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

int Distance(const Rgb& a, const Rgb& b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// The nearest colour by squared RGB distance; on a tie min_element keeps the first, so the lower
// number wins.
uint8_t CgaNumber(const Rgb& c) {
  return static_cast<uint8_t>(std::min_element(kCgaColors.begin(), kCgaColors.end(),
                                               [&](const Rgb& a, const Rgb& b) {
                                                 return Distance(a, c) < Distance(b, c);
                                               }) -
                              kCgaColors.begin());
}

// Bits set in a byte: a table, as the baseline x86-64 has no instruction
// for it and the compiler's builtin would be a library call.
constexpr std::array<uint8_t, 256> kBitsSet = [] {
  std::array<uint8_t, 256> table{};
  // Each entry builds on that of i / 2, which is already filled: 13 is 1 + table[6] = 3.
  for (int i = 1; i < 256; ++i)
    table[static_cast<std::size_t>(i)] =
        static_cast<uint8_t>((i & 1) + table[static_cast<std::size_t>(i / 2)]);
  return table;
}();

int BitsSet(uint64_t v) {
  int n = 0;
  for (int byte = 0; byte < 8; ++byte, v >>= 8) n += kBitsSet[v & 0xFF];
  return n;
}

// The box of the picture as CGA colour numbers, into `out` (the picture's
// size). A picture holds a few colours, each looked up once.
void ToCgaNumbers(const RgbImage& image, const Box& box, std::vector<uint8_t>& out) {
  std::array<uint32_t, 16> known{};
  std::array<uint8_t, 16> number{};
  std::size_t count = 0;
  const auto key = [](const Rgb& c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; };
  // No 24-bit key equals this value, so the first pixel is always looked up.
  uint32_t last = ~uint32_t{0};
  uint8_t last_number = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    const auto row = static_cast<std::size_t>(y * image.width);
    for (int x = box.x; x < box.x + box.width; ++x) {
      const uint32_t k = key(image.pixels[row + static_cast<std::size_t>(x)]);
      if (k != last) {
        last = k;
        std::size_t i = 0;
        while (i < count && known[i] != k) ++i;
        if (i < count) {
          last_number = number[i];
        } else {
          last_number = CgaNumber(image.pixels[row + static_cast<std::size_t>(x)]);
          // Past 16 different colours the table stays as it is; further ones are still converted,
          // only searched for anew each time their run starts.
          if (count < known.size()) {
            known[count] = k;
            number[count++] = last_number;
          }
        }
      }
      out[row + static_cast<std::size_t>(x)] = last_number;
    }
  }
}

// Both buffers share the picture's coordinates and nothing is clipped here, so the box must lie
// inside the picture; Update passes word bounds through Clip first.
void CopyBox(const std::vector<uint8_t>& from, int width, const Box& box,
             std::vector<uint8_t>& to) {
  for (int y = box.y; y < box.y + box.height; ++y) {
    const auto at = static_cast<std::size_t>(y * width + box.x);
    std::copy_n(&from[at], box.width, &to[at]);
  }
}

// The box clipped to a picture of width x height.
Box Clip(const Box& box, int width, int height) {
  const int left = std::max(0, box.x), top = std::max(0, box.y);
  const int right = std::min(width, box.x + box.width);
  const int bottom = std::min(height, box.y + box.height);
  // A box wholly outside gets a width or height of 0, which MarkPixels ignores. One with x = -2
  // and width 5 keeps 3 columns.
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

MosaicWriter::MosaicWriter(const WriterOptions& colors, MosaicSymbols symbols)
    : colors_(colors), shapes_(ShapesFor(symbols, colors.utf8)) {}

void MosaicWriter::Configure(const MosaicPlacement& place, int width, int height) {
  place_ = place;
  image_width_ = width;
  image_height_ = height;
  // Each point at the centre of its share of the picture.
  const int across = place.columns * kGrid, down = place.rows * kGrid;
  point_x_.resize(static_cast<std::size_t>(across));
  point_y_.resize(static_cast<std::size_t>(down));
  for (int x = 0; x < across; ++x) {
    // With one cell over 4 pixels the points fall on 0,0,1,1,2,2,3,3; over 16 pixels they fall on
    // 1,3,5 up to 15. The values never decrease, which CellsOver needs for its binary searches,
    // and stay below the width. The 64-bit product keeps the arithmetic from overflowing.
    point_x_[static_cast<std::size_t>(x)] =
        static_cast<int>((int64_t{2} * x + 1) * width / (int64_t{2} * across));
  }
  for (int y = 0; y < down; ++y) {
    point_y_[static_cast<std::size_t>(y)] =
        static_cast<int>((int64_t{2} * y + 1) * height / (int64_t{2} * down));
  }
  // Each cell's points by the pixel they fall on: the runs of equal
  // picture columns (rows) among its 8 grid columns (rows).
  const auto spans = [](const std::vector<int>& points, int cells, bool across,
                        std::vector<Span>& out, std::vector<int>& counts) {
    out.assign(static_cast<std::size_t>(cells * kGrid), Span{});
    counts.assign(static_cast<std::size_t>(cells), 0);
    for (int cell = 0; cell < cells; ++cell) {
      Span* first = &out[static_cast<std::size_t>(cell * kGrid)];
      int& count = counts[static_cast<std::size_t>(cell)];
      for (int g = 0; g < kGrid; ++g) {
        const int pixel = points[static_cast<std::size_t>(cell * kGrid + g)];
        // A new run starts at the cell's first point or when the pixel changes: the points
        // 0,0,1,1,2,2,3,3 make four spans of two columns each. MosaicAt then reads 4 pixels across
        // instead of 8.
        if (count == 0 || first[count - 1].pixel != pixel) first[count++] = Span{pixel, 0};
        first[count - 1].mask |= across ? Columns(g, g + 1) : Rows(g, g + 1);
      }
    }
  };
  spans(point_x_, place.columns, true, column_spans_, column_span_count_);
  spans(point_y_, place.rows, false, row_spans_, row_span_count_);
  const std::size_t cells = static_cast<std::size_t>(place.columns) * place.rows;
  const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // An empty previous picture makes Draw treat the whole next one as changed, which refills the
  // buffers cleared below.
  previous_ = RgbImage{};
  indices_.assign(pixels, 0);
  sampled_.assign(pixels, 0);
  finder_.Clear();
  placed_.clear();
  letters_.assign(cells, Cell{0, 0, 0});
  cells_.assign(cells, Cell{});
  shown_.assign(cells, false);
  unsent_ = true;
  // First column past the end and last column -1 mean an empty range: MarkCells can widen it with
  // min and max, and Draw's loop over it does nothing.
  dirty_.assign(static_cast<std::size_t>(place.rows), {place.columns, -1});
  mosaic_.assign(cells, Cell{});
  seen_.assign(cells, {});
  seen_valid_.assign(cells, false);
}

// Forgets what the terminal shows but keeps the cells worked out so far, so the next Draw writes
// all of them even if the picture has not changed.
void MosaicWriter::Invalidate() {
  std::fill(shown_.begin(), shown_.end(), false);
  unsent_ = true;
}

// Finds the cells whose points fall on pixels first to last, both included. It returns false and
// leaves the outputs alone when no point does, as happens when the picture has more pixels than
// points: with points 1,3,5 up to 15, pixel 4 belongs to no cell.
bool MosaicWriter::CellsOver(const std::vector<int>& points, int first, int last, int* from,
                             int* to) {
  const auto begin = std::lower_bound(points.begin(), points.end(), first);
  const auto end = std::upper_bound(points.begin(), points.end(), last);
  if (begin >= end) return false;
  *from = static_cast<int>(begin - points.begin()) / kGrid;
  *to = static_cast<int>(end - points.begin() - 1) / kGrid;
  return true;
}

void MosaicWriter::MarkCells(int row, int first_column, int last_column) {
  auto& range = dirty_[static_cast<std::size_t>(row)];
  range[0] = std::min(range[0], first_column);
  range[1] = std::max(range[1], last_column);
}

// Pixels that no point samples cannot alter a cell, so such a box marks nothing.
void MosaicWriter::MarkPixels(const Box& box) {
  int column0 = 0, column1 = 0, row0 = 0, row1 = 0;
  if (box.width <= 0 || box.height <= 0 ||
      !CellsOver(point_x_, box.x, box.x + box.width - 1, &column0, &column1) ||
      !CellsOver(point_y_, box.y, box.y + box.height - 1, &row0, &row1)) {
    return;
  }
  for (int row = row0; row <= row1; ++row) MarkCells(row, column0, column1);
}

// The order matters: indices_ takes all the changes first, old words are then put back into
// sampled_ from it, the finder reads the new picture, and PlaceWords erases and places words
// afresh.
void MosaicWriter::Update(const RgbImage& image, const std::vector<Box>& changed) {
  const int w = image.width, h = image.height;
  for (const Box& box : changed) {
    ToCgaNumbers(image, box, indices_);
    CopyBox(indices_, w, box, sampled_);
    MarkPixels(box);
  }
  // The words that were: their pixels as the picture has them, their cells
  // to look at again.
  for (const PlacedWord& placed : placed_) {
    const Box bounds = Clip(placed.word.Bounds(), w, h);
    // Copied only after every changed box is converted; earlier, this could bring stale pixels
    // back into sampled_.
    CopyBox(indices_, w, bounds, sampled_);
    MarkPixels(bounds);
    const int last = placed.column + static_cast<int>(placed.word.text.size()) - 1;
    MarkCells(placed.row, placed.column, last);
    // Glyph 0 means no letter. PlaceWords takes any other value as occupied, so old letters must
    // go before words are placed again, even those that have not moved.
    for (int x = placed.column; x <= last; ++x) {
      letters_[static_cast<std::size_t>(placed.row * place_.columns + x)].glyph = 0;
    }
  }
  // The finder is given indices_, since placed words are missing from sampled_.
  finder_.Update(ColorPicture{w, h, indices_.data()}, changed);
  PlaceWords();
}

// Words are taken in the finder's order, and the first to claim a cell keeps it. A word passed
// over is not erased from sampled_, so it still shows as part of the mosaic.
void MosaicWriter::PlaceWords() {
  placed_.clear();
  for (const PictureWord& word : finder_.words()) {
    const int letters = static_cast<int>(word.text.size());
    int column0 = 0, column1 = 0, row0 = 0, row1 = 0;
    if (!CellsOver(point_x_, word.x, word.x + word.width() - 1, &column0, &column1) ||
        !CellsOver(point_y_, word.y, word.y + word.height - 1, &row0, &row1) ||
        column1 - column0 + 1 < letters) {
      continue;  // too small a mosaic to write it in
    }
    // The row over the middle of the glyphs; a word centred in the picture
    // is centred in its cells, any other starts where it does (the lines
    // of a list stay lined up).
    int above = 0, row = row0;
    // Takes the last row with a point between the picture's top and the word's middle. If no point
    // lies in the word's upper half, that row may be above the word, so the next line holds it at
    // row0 or below.
    CellsOver(point_y_, 0, word.y + word.height / 2 - 1, &above, &row);
    row = std::max(row, row0);
    // Compares twice the centres to avoid halves: x = 100 and width 120 in a picture 320 wide give
    // 200 + 120 - 320 = 0, centred.
    const bool centred = std::abs(2 * word.x + word.width() - image_width_) <= kCentredWithin;
    // A centred word of 9 letters over 12 cells starts (12 - 9) / 2 = 1 cell in.
    const int column = column0 + (centred ? (column1 - column0 + 1 - letters) / 2 : 0);
    Cell* first = &letters_[static_cast<std::size_t>(row * place_.columns + column)];
    if (std::any_of(first, first + letters, [](const Cell& c) { return c.glyph != 0; })) {
      continue;  // another word's letters are there
    }
    for (int i = 0; i < letters; ++i) {
      first[i] = Cell{static_cast<uint8_t>(word.text[static_cast<std::size_t>(i)]), word.color,
                      word.background};
    }
    // Erased from sampled_ only, so the cells around the letters do not draw the word a second
    // time; the marks below make them be looked at again.
    EraseWord(word, image_width_, image_height_, sampled_.data());
    MarkPixels(Clip(word.Bounds(), image_width_, image_height_));
    MarkCells(row, column, column + letters - 1);
    placed_.push_back({word, row, column});
  }
}

// Scores each shape by the points it gets right: the commonest colour under the mask becomes the
// foreground, the commonest outside it the background. With the top half in colour 4 and the
// bottom in colour 1, a space scores 32 and the upper half block 64. The planes must not overlap,
// as the points outside are counted by subtraction.
MosaicWriter::Cell MosaicWriter::Choose(const std::array<uint64_t, 16>& planes) const {
  uint8_t present[16];
  int total[16];
  int count = 0;
  for (int c = 0; c < 16; ++c) {
    const uint64_t plane = planes[static_cast<std::size_t>(c)];
    if (plane == 0) continue;
    present[count] = static_cast<uint8_t>(c);
    total[count++] = BitsSet(plane);
  }
  Cell best;
  best.glyph = ' ';
  // A space in the cell's most common colour.
  int best_hits = -1;
  for (int i = 0; i < count; ++i) {
    if (total[i] > best_hits) {
      best_hits = total[i];
      best.fg = best.bg = present[i];
    }
  }
  if (count <= 1) return best;
  for (const Shape& shape : shapes_) {
    int fg_hits = -1, bg_hits = -1;
    uint8_t fg = 0, bg = 0;
    for (int i = 0; i < count; ++i) {
      const int in = BitsSet(planes[present[i]] & shape.mask);
      const int out = total[i] - in;
      if (in > fg_hits) {
        fg_hits = in;
        fg = present[i];
      }
      if (out > bg_hits) {
        bg_hits = out;
        bg = present[i];
      }
    }
    // One colour for both is no better than the space already held. An equal score does not
    // replace the best either, which is what gives the order of shapes_ its meaning.
    if (fg == bg || fg_hits + bg_hits <= best_hits) continue;
    best_hits = fg_hits + bg_hits;
    best = Cell{shape.glyph, fg, bg};
    if (best_hits == kGrid * kGrid) break;  // exact: nothing can do better
  }
  return best;
}

MosaicWriter::Cell MosaicWriter::MosaicAt(int x, int y, std::size_t i) {
  // The cell's points fall on a few pixels (all 64 on different ones only
  // where a cell is 8x8 pixels or more): each pixel's colour is read once,
  // set over its points in its colour's plane and packed into `seen`.
  std::array<uint64_t, 16> planes;
  std::array<uint64_t, 4> seen{};
  planes.fill(0);
  const Span* rows = &row_spans_[static_cast<std::size_t>(y * kGrid)];
  const Span* columns = &column_spans_[static_cast<std::size_t>(x * kGrid)];
  const int row_count = row_span_count_[static_cast<std::size_t>(y)];
  const int column_count = column_span_count_[static_cast<std::size_t>(x)];
  int n = 0;
  for (int r = 0; r < row_count; ++r) {
    const uint8_t* row = &sampled_[static_cast<std::size_t>(rows[r].pixel) * image_width_];
    for (int c = 0; c < column_count; ++c, ++n) {
      const uint8_t color = row[columns[c].pixel] & 15;
      planes[color] |= rows[r].mask & columns[c].mask;
      // Sixteen colours of 4 bits fill each word, so the 64 pixels a cell can have at most fit in
      // four: pixel 17 goes to word 1 at bit 4.
      seen[static_cast<std::size_t>(n / 16)] |= uint64_t{color} << (n % 16 * 4);
    }
  }
  // The spans change only in Configure, which also clears seen_valid_, so equal colours in the
  // same order mean equal planes and Choose can be skipped.
  if (seen_valid_[i] && seen_[i] == seen) return mosaic_[i];
  seen_[i] = seen;
  seen_valid_[i] = true;
  mosaic_[i] = Choose(planes);
  return mosaic_[i];
}

std::string MosaicWriter::Draw(const RgbImage& image, const MosaicPlacement& place) {
  if (place.columns != place_.columns || place.rows != place_.rows ||
      place.column != place_.column || place.row != place_.row || image.width != image_width_ ||
      image.height != image_height_ || cells_.empty()) {
    Configure(place, image.width, image.height);
  }
  std::string out;
  if (image.pixels.empty()) return out;
  std::vector<Box> changed;
  // True after Configure, which empties previous_; otherwise only the differing boxes are
  // converted and copied.
  if (previous_.pixels.size() != image.pixels.size()) {
    previous_ = image;
    changed.push_back({0, 0, image.width, image.height});
  } else {
    changed = ChangedBoxes(image, previous_);
    CopyBoxes(image, changed, previous_);
  }
  if (!changed.empty()) Update(image, changed);
  // With no change in the picture there is still work after Invalidate, when unsent_ is set.
  if (changed.empty() && !unsent_) return out;
  // No cell or colour matches -1, so each call sets the position and colours itself before its
  // first character and relies on nothing left from the last call.
  int at_x = -1, at_y = -1, fg = -1, bg = -1;
  char buf[32];
  for (int y = 0; y < place.rows; ++y) {
    auto& dirty = dirty_[static_cast<std::size_t>(y)];
    const int first = unsent_ ? 0 : dirty[0];
    const int last = unsent_ ? place.columns - 1 : dirty[1];
    for (int x = first; x <= last; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * place.columns + x);
      Cell cell = cells_[i];
      // When everything is resent, cells outside the dirty range are written from cells_ without
      // being worked out again.
      if (x >= dirty[0] && x <= dirty[1]) {
        cell = letters_[i].glyph != 0 ? letters_[i] : MosaicAt(x, y, i);
      }
      if (shown_[i] && cells_[i] == cell) continue;
      cells_[i] = cell;
      shown_[i] = true;
      // Writing a character moves the cursor one cell right, so neighbours in a row need no move.
      // Terminal positions count from 1: with the mosaic at row 0 and column 0, the cell x = 5, y
      // = 2 is at 3;6.
      if (at_x != x || at_y != y) {
        std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", place.row + y + 1, place.column + x + 1);
        out += buf;
      }
      // A space shows no foreground, so a change in that alone sends nothing, and fg keeps the
      // colour the terminal really has.
      if (bg != cell.bg || (cell.glyph != ' ' && fg != cell.fg)) {
        out += "\x1b[";
        if (cell.glyph != ' ' && fg != cell.fg) {
          out += ColorParameters(cell.fg, false, colors_);
          fg = cell.fg;
          if (bg != cell.bg) out += ';';
        }
        if (bg != cell.bg) {
          out += ColorParameters(cell.bg, true, colors_);
          bg = cell.bg;
        }
        out += 'm';
      }
      AppendCodePoint(out, cell.glyph);
      at_x = x + 1;
      at_y = y;
    }
    // Emptied only once the row is written; cells marked from here on belong to the next Draw.
    dirty = {place.columns, -1};
  }
  unsent_ = false;
  return out;
}

}  // namespace pc
