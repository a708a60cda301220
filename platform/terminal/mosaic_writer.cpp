/*
 * Turns a picture into terminal output by matching each character cell against a list of bit-mask
 * shapes. Draw maps the pixels to CGA colour numbers and, unless they are all alike, has CellAt
 * sample 64 points per cell through the tables Configure builds; CellAt calls Choose only when
 * those points differ from the remembered ones. cells_ holds the last choice, seen_ the points
 * behind it and shown_ whether the terminal has it, so the three must stay in step. Cursor and
 * colour sequences go out only where the preceding output left the wrong state.
 */
#include "platform/terminal/mosaic_writer.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "platform/pc/cga_palette.h"

namespace pc {
namespace {

constexpr int kGrid = 8;  // points a cell across and down

// Each row is one byte of the mask, the top row lowest: Rows(7, 8) is 0xFF << 56. last may not
// exceed 8, or the shift would leave the 64 bits.
constexpr uint64_t Rows(int first, int last) {  // rows first..last-1, all columns
  uint64_t mask = 0;
  for (int row = first; row < last; ++row) mask |= uint64_t{0xFF} << (row * kGrid);
  return mask;
}

constexpr uint64_t Columns(int first, int last) {  // columns first..last-1, all rows
  uint64_t row = 0;
  // Bit 0 is the leftmost column, so Columns(0, 4) repeats 0x0F in all eight bytes.
  for (int column = first; column < last; ++column) row |= uint64_t{1} << column;
  uint64_t mask = 0;
  for (int r = 0; r < kGrid; ++r) mask |= row << (r * kGrid);
  return mask;
}

constexpr uint64_t Box(int left, int right, int top, int bottom) {
  return Columns(left, right) & Rows(top, bottom);
}

// Quadrants by their bits: top-left 8, top-right 4, bottom-left 2, bottom-right 1.
constexpr uint64_t Quadrants(int bits) {
  return (bits & 8 ? Box(0, 4, 0, 4) : 0) | (bits & 4 ? Box(4, 8, 0, 4) : 0) |
         (bits & 2 ? Box(0, 4, 4, 8) : 0) | (bits & 1 ? Box(4, 8, 4, 8) : 0);
}

// Sextants by their bits, 1 top-left, 2 top-right, 4 middle-left ... 32
// bottom-right; the thirds of eight rows are 3, 2 and 3 high.
constexpr uint64_t Sextants(int bits) {
  constexpr int kThird[] = {0, 3, 5, 8};
  uint64_t mask = 0;
  for (int bit = 0; bit < 6; ++bit) {
    if (!(bits >> bit & 1)) continue;
    // Even bits are the left half, odd ones the right, and bit / 2 picks the third: bit 3 gives
    // columns 4 to 7 of rows 3 and 4.
    const int left = bit % 2 == 0 ? 0 : 4;
    mask |= Box(left, left + 4, kThird[bit / 2], kThird[bit / 2 + 1]);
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
  if (!utf8) {
    // ASCII: a few characters whose strokes lie where their mask says.
    shapes = {{'-', Rows(3, 5)},
              {'_', Rows(7, 8)},
              {'|', Columns(3, 5)},
              {'=', Rows(2, 3) | Rows(5, 6)},
              {'.', Box(3, 5, 6, 8)},
              {'\'', Box(3, 5, 0, 2)},
              {':', Box(3, 5, 1, 3) | Box(3, 5, 5, 7)},
              {'[', Columns(2, 4) | Box(2, 6, 0, 1) | Box(2, 6, 7, 8)},
              {']', Columns(4, 6) | Box(2, 6, 0, 1) | Box(2, 6, 7, 8)},
              {'"', Box(1, 3, 0, 2) | Box(5, 7, 0, 2)}};
    return shapes;
  }
  AddHalves(shapes);
  switch (symbols) {
    case MosaicSymbols::kHalves:
      break;
    case MosaicSymbols::kSextants:
      // 0 and 63 would be an empty and a full cell, which a space in one colour already shows.
      for (int bits = 1; bits < 63; ++bits) {
        if (bits == 21 || bits == 42) continue;  // the left and right halves
        // The code points run on without a gap for the two patterns left out, so later ones move
        // down: 22 becomes index 20, and 62 becomes 59, the last.
        const int index = bits - 1 - (bits > 21) - (bits > 42);
        shapes.push_back({0x1FB00 + static_cast<uint32_t>(index), Sextants(bits)});
      }
      break;
    case MosaicSymbols::kBlocks:
      // In the order of the code points from 0x2596 on; the position in this table is added to
      // that base, so entries can't be rearranged.
      static constexpr int kQuadrantBits[] = {0b0010, 0b0001, 0b1000, 0b1011, 0b1001,
                                              0b1110, 0b1101, 0b0100, 0b0110, 0b0111};
      for (uint32_t i = 0; i < 10; ++i) shapes.push_back({0x2596 + i, Quadrants(kQuadrantBits[i])});
      // Eighths: lower 1/8 to 7/8 (▁ to ▇), left 7/8 to 1/8 (▉ to ▏), and
      // the upper and right eighths.
      for (int n = 1; n <= 7; ++n) {
        // The lower half, n = 4, is already in from AddHalves. n = 1 gives 0x2581 with only row 7
        // set.
        if (n != 4) shapes.push_back({0x2580 + static_cast<uint32_t>(n), Rows(8 - n, 8)});
      }
      for (int n = 7; n >= 1; --n) {
        // Counts down as the code points go up: n = 7 gives 0x2589, n = 1 gives 0x258F.
        if (n != 4) shapes.push_back({0x2590 - static_cast<uint32_t>(n), Columns(0, n)});
      }
      shapes.push_back({0x2594, Rows(0, 1)});
      shapes.push_back({0x2595, Columns(7, 8)});
      break;
  }
  return shapes;
}

// Writes UTF-8, six bits to each continuation byte: 0x2580 becomes E2 96 80. The ASCII shapes all
// take the first branch, so a terminal without UTF-8 gets single bytes.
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

// Squared, since only the order of distances matters; the largest, 3 * 255 * 255, fits an int
// easily.
int Distance(const Rgb& a, const Rgb& b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// The nearest palette entry; where two are equally near, min_element keeps the lower number.
uint8_t CgaNumber(const Rgb& c) {
  return static_cast<uint8_t>(std::min_element(kCgaColors.begin(), kCgaColors.end(),
                                               [&](const Rgb& a, const Rgb& b) {
                                                 return Distance(a, c) < Distance(b, c);
                                               }) -
                              kCgaColors.begin());
}

// The picture as CGA colour numbers, into a buffer kept from frame to frame.
void ToCgaNumbers(const RgbImage& image, std::vector<uint8_t>& out) {
  out.resize(image.pixels.size());
  Rgb last{0, 0, 0};
  // Neighbouring pixels are often equal, so the palette is searched only when the colour changes.
  // The number is worked out for black up front so that a first pixel of black finds it ready.
  uint8_t last_number = CgaNumber(last);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgb& c = image.pixels[i];
    if (!(c == last)) {
      last = c;
      last_number = CgaNumber(c);
    }
    out[i] = last_number;
  }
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
    // The centre of point x is (x + 1/2) * width / across, doubled to stay in integers. With 640
    // points over 320 pixels, x = 0 gives 0 and x = 639 gives 319, so the result stays below
    // width. The products are 64-bit to keep them from overflowing.
    point_x_[static_cast<std::size_t>(x)] =
        static_cast<int>((int64_t{2} * x + 1) * width / (int64_t{2} * across));
  }
  for (int y = 0; y < down; ++y) {
    point_y_[static_cast<std::size_t>(y)] =
        static_cast<int>((int64_t{2} * y + 1) * height / (int64_t{2} * down));
  }
  const std::size_t cells = static_cast<std::size_t>(place.columns) * place.rows;
  // Old cells mean nothing in a new layout: with shown_ and seen_valid_ all false, the next pass
  // chooses and sends every cell.
  cells_.assign(cells, Cell{});
  shown_.assign(cells, false);
  seen_.assign(cells, {});
  seen_valid_.assign(cells, false);
}

void MosaicWriter::Invalidate() {
  // seen_ and cells_ are kept, so the next frame is sent whole but unchanged cells need no new
  // choice.
  std::fill(shown_.begin(), shown_.end(), false);
}

// Each of the 64 points lies in exactly one plane, so a score is the number of points shown in
// their own colour, 64 at best.
MosaicWriter::Cell MosaicWriter::Choose(const std::array<uint64_t, 16>& planes) const {
  uint8_t present[16];
  int count = 0;
  for (int c = 0; c < 16; ++c) {
    if (planes[static_cast<std::size_t>(c)] != 0) present[count++] = static_cast<uint8_t>(c);
  }
  Cell best;
  best.glyph = ' ';
  // A space in the cell's most common colour.
  int best_hits = -1;
  for (int i = 0; i < count; ++i) {
    const int hits = std::popcount(planes[present[i]]);
    if (hits > best_hits) {
      best_hits = hits;
      best.fg = best.bg = present[i];
    }
  }
  if (count <= 1) return best;
  for (const Shape& shape : shapes_) {
    int fg_hits = -1, bg_hits = -1;
    uint8_t fg = 0, bg = 0;
    // For a given mask the best foreground is the colour most common inside it, and the best
    // background the one most common outside. With colour 1 in the top four rows and 4 below, a
    // space scores 32 and the upper half 32 + 32.
    for (int i = 0; i < count; ++i) {
      const uint64_t plane = planes[present[i]];
      const int in = std::popcount(plane & shape.mask);
      const int out = std::popcount(plane & ~shape.mask);
      if (in > fg_hits) {
        fg_hits = in;
        fg = present[i];
      }
      if (out > bg_hits) {
        bg_hits = out;
        bg = present[i];
      }
    }
    // One colour on both sides scores no more than a space in it. An equal score doesn't replace
    // the earlier choice, which is what makes the order of shapes_ a preference.
    if (fg == bg || fg_hits + bg_hits <= best_hits) continue;
    best_hits = fg_hits + bg_hits;
    best = Cell{shape.glyph, fg, bg};
    if (best_hits == kGrid * kGrid) break;  // exact: nothing can do better
  }
  return best;
}

// Doesn't store its result: the caller must put it in cells_[i], because the next call with the
// same points returns that entry.
MosaicWriter::Cell MosaicWriter::CellAt(int x, std::size_t i, int width, const int* rows) {
  // The cell's 64 points, four bits each, and where each colour lies.
  std::array<uint64_t, 16> planes;
  std::array<uint64_t, 4> seen{};
  planes.fill(0);
  const int* columns = &point_x_[static_cast<std::size_t>(x * kGrid)];
  for (int gy = 0; gy < kGrid; ++gy) {
    const uint8_t* row = &indices_[static_cast<std::size_t>(rows[gy]) * width];
    uint64_t packed = 0;
    for (int gx = 0; gx < kGrid; ++gx) {
      // The mask keeps the number within the 16 planes and the four bits it is packed into.
      const uint8_t c = row[columns[gx]] & 15;
      planes[c] |= uint64_t{1} << (gy * kGrid + gx);
      packed |= uint64_t{c} << (gx * 4);
    }
    // A grid row packs into 32 bits, so two share a word: rows 0 and 1 fill seen[0], the odd one
    // in the upper half.
    seen[static_cast<std::size_t>(gy / 2)] |= packed << (gy % 2 * 32);
  }
  if (seen_valid_[i] && seen_[i] == seen) return cells_[i];
  seen_[i] = seen;
  seen_valid_[i] = true;
  return Choose(planes);
}

std::string MosaicWriter::Draw(const RgbImage& image, const MosaicPlacement& place) {
  if (place.columns != place_.columns || place.rows != place_.rows ||
      place.column != place_.column || place.row != place_.row || image.width != image_width_ ||
      image.height != image_height_ || cells_.empty()) {
    Configure(place, image.width, image.height);
  }
  std::string out;
  if (image.pixels.empty()) return out;
  ToCgaNumbers(image, indices_);
  // A picture of one colour (the black before the first picture) is
  // spaces in that colour: no points to look at.
  const bool one_colour = std::all_of(indices_.begin(), indices_.end(),
                                      [&](uint8_t c) { return c == indices_.front(); });
  // Nothing is assumed about cursor or colours between calls, so the first cell sent sets its
  // position and background itself.
  int at_x = -1, at_y = -1, fg = -1, bg = -1;
  char buf[32];
  for (int y = 0; y < place.rows; ++y) {
    const int* rows = &point_y_[static_cast<std::size_t>(y * kGrid)];
    for (int x = 0; x < place.columns; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * place.columns + x);
      Cell cell;
      if (one_colour) {
        cell = Cell{' ', indices_.front(), indices_.front()};
        // cells_[i] is about to hold a space that wasn't chosen from seen_[i]. Left valid, the old
        // points coming back would make CellAt return that space.
        seen_valid_[i] = false;
      } else {
        cell = CellAt(x, i, image.width, rows);
      }
      if (shown_[i] && cells_[i] == cell) continue;
      cells_[i] = cell;
      shown_[i] = true;
      // Writing a glyph moves the cursor one column on, so neighbours in a row need no move; a
      // skipped cell or a new row does. Terminal positions count from 1, hence the + 1.
      if (at_x != x || at_y != y) {
        std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", place.row + y + 1, place.column + x + 1);
        out += buf;
      }
      // A space shows no foreground, so a difference there alone sends nothing, and fg keeps what
      // the terminal really has.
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
  }
  return out;
}

}  // namespace pc
