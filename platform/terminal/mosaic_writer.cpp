#include "platform/terminal/mosaic_writer.h"

#include <chafa.h>

#include <algorithm>
#include <cstdio>

#include "platform/pc/cga_palette.h"
#include "platform/terminal/indexed_picture.h"

namespace pc {

struct MosaicWriter::Chafa {
  ChafaSymbolMap* symbols = nullptr;
  ChafaCanvasConfig* config = nullptr;
  ChafaCanvas* canvas = nullptr;
  ~Chafa() {
    if (canvas != nullptr) chafa_canvas_unref(canvas);
    if (config != nullptr) chafa_canvas_config_unref(config);
    if (symbols != nullptr) chafa_symbol_map_unref(symbols);
  }
};

namespace {

constexpr int kWorkCell = 8;  // chafa matches symbols on 8x8 pixels a cell

int Distance(const Rgb& a, const Rgb& b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

// The CGA colour number of the picture's colour nearest to a packed RGB.
uint8_t NearestHeld(int packed, const std::vector<Rgb>& held) {
  const Rgb c{static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8),
              static_cast<uint8_t>(packed)};
  const Rgb& best = *std::min_element(held.begin(), held.end(), [&](const Rgb& a, const Rgb& b) {
    return Distance(a, c) < Distance(b, c);
  });
  return static_cast<uint8_t>(std::min_element(kCgaColors.begin(), kCgaColors.end(),
                                               [&](const Rgb& a, const Rgb& b) {
                                                 return Distance(a, best) < Distance(b, best);
                                               }) -
                              kCgaColors.begin());
}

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

ChafaSymbolTags TagsFor(MosaicSymbols symbols, bool utf8) {
  // A terminal whose character set has no blocks gets ASCII shapes: two
  // colours to a cell keep more of the picture than coloured spaces.
  if (!utf8) return static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_ASCII | CHAFA_SYMBOL_TAG_SPACE);
  switch (symbols) {
    case MosaicSymbols::kHalves:
      return static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_HALF | CHAFA_SYMBOL_TAG_SPACE |
                                          CHAFA_SYMBOL_TAG_SOLID);
    case MosaicSymbols::kSextants:
      return static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SEXTANT | CHAFA_SYMBOL_TAG_HALF |
                                          CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID);
    case MosaicSymbols::kBlocks:
      break;
  }
  return static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_HALF |
                                      CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_SPACE);
}

}  // namespace

MosaicWriter::MosaicWriter(const WriterOptions& colors, MosaicSymbols symbols, bool median)
    : colors_(colors), symbols_(symbols), median_(median) {
  // One frame is small work; a thread pool per frame would cost more than it saves.
  chafa_set_n_threads(1);
}

MosaicWriter::~MosaicWriter() = default;

// Rows of cells drawn at a time: chafa's work memory grows with the cells
// of its canvas (about 0.5 KiB each), and a mosaic over a large terminal
// would need megabytes; even one 80x25 canvas (about 1 MiB) is most of what
// the program holds besides its code, so a band is a few rows. Each band is handed to chafa already
// scaled to its own work resolution (8x8 pixels a cell, nearest pixel: a CGA picture has no
// blends), so bands give the same cells as one canvas would.
int MosaicWriter::BandRows(int columns, int rows) {
  constexpr int kMostBandCells = 400;
  for (int band = rows; band > 1; --band) {
    if (rows % band == 0 && band * columns <= kMostBandCells) return band;
  }
  return 1;
}

void MosaicWriter::Configure(const MosaicPlacement& place, int band_rows) {
  place_ = place;
  band_rows_ = band_rows;
  chafa_ = std::make_unique<Chafa>();
  chafa_->symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_tags(chafa_->symbols, TagsFor(symbols_, colors_.utf8));
  chafa_->config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(chafa_->config, place.columns, band_rows);
  chafa_canvas_config_set_cell_geometry(chafa_->config, 8, 16);
  chafa_canvas_config_set_pixel_mode(chafa_->config, CHAFA_PIXEL_MODE_SYMBOLS);
  chafa_canvas_config_set_symbol_map(chafa_->config, chafa_->symbols);
  // Colours are chosen in full RGB and then taken to the picture's own.
  chafa_canvas_config_set_canvas_mode(chafa_->config, CHAFA_CANVAS_MODE_TRUECOLOR);
  // The median takes a colour the cell holds; the average would mix two
  // into a grey the picture never had.
  chafa_canvas_config_set_color_extractor(
      chafa_->config, median_ ? CHAFA_COLOR_EXTRACTOR_MEDIAN : CHAFA_COLOR_EXTRACTOR_AVERAGE);
  chafa_canvas_config_set_dither_mode(chafa_->config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_work_factor(chafa_->config, 0.2f);
  chafa_->canvas = chafa_canvas_new(chafa_->config);
  cells_.assign(static_cast<std::size_t>(place.columns) * place.rows, Cell{});
  shown_.assign(cells_.size(), false);
}

void MosaicWriter::Invalidate() {
  std::fill(shown_.begin(), shown_.end(), false);
}

std::string MosaicWriter::Draw(const RgbImage& image, const MosaicPlacement& place) {
  const int band_rows = BandRows(place.columns, place.rows);
  if (!chafa_ || place.columns != place_.columns || place.rows != place_.rows ||
      place.column != place_.column || place.row != place_.row || band_rows != band_rows_) {
    Configure(place, band_rows);
  }
  const std::vector<Rgb> held = IndexColors(image).palette;
  // A picture of one colour (the black before the first picture) is
  // coloured spaces: no symbols to choose.
  const bool one_colour = std::all_of(image.pixels.begin(), image.pixels.end(),
                                      [&](const Rgb& c) { return c == image.pixels.front(); });
  std::string out;
  int at_x = -1, at_y = -1, fg = -1, bg = -1;
  char buf[32];
  const int work_width = place.columns * kWorkCell, work_height = band_rows * kWorkCell;
  for (int y = 0; y < place.rows; ++y) {
    if (!one_colour && y % band_rows == 0) {
      band_.resize(static_cast<std::size_t>(work_width) * work_height);
      const int first = y * kWorkCell, all = place.rows * kWorkCell;
      for (int wy = 0; wy < work_height; ++wy) {
        const int sy = (first + wy) * image.height / all;
        for (int wx = 0; wx < work_width; ++wx) {
          band_[static_cast<std::size_t>(wy * work_width + wx)] =
              image.pixels[static_cast<std::size_t>(sy * image.width +
                                                    wx * image.width / work_width)];
        }
      }
      chafa_canvas_draw_all_pixels(chafa_->canvas, CHAFA_PIXEL_RGB8,
                                   reinterpret_cast<const guint8*>(band_.data()), work_width,
                                   work_height, work_width * 3);
    }
    for (int x = 0; x < place.columns; ++x) {
      Cell cell;
      if (one_colour) {
        const Rgb& c = image.pixels.empty() ? held.front() : image.pixels.front();
        cell.glyph = ' ';
        cell.fg = cell.bg = NearestHeld(c.r << 16 | c.g << 8 | c.b, held);
      } else {
        cell.glyph = chafa_canvas_get_char_at(chafa_->canvas, x, y % band_rows);
        int raw_fg = 0, raw_bg = 0;
        chafa_canvas_get_raw_colors_at(chafa_->canvas, x, y % band_rows, &raw_fg, &raw_bg);
        cell.fg = NearestHeld(raw_fg, held);
        cell.bg = NearestHeld(raw_bg, held);
      }
      if (cell.fg == cell.bg) cell.glyph = ' ';
      if (cell.glyph == ' ') cell.fg = cell.bg;
      if (cell.glyph == 0x2588) {  // a full block is its foreground as a space
        cell.glyph = ' ';
        cell.bg = cell.fg;
      }
      const std::size_t i = static_cast<std::size_t>(y * place.columns + x);
      if (shown_[i] && cells_[i] == cell) continue;
      cells_[i] = cell;
      shown_[i] = true;
      if (at_x != x || at_y != y) {
        std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", place.row + y + 1, place.column + x + 1);
        out += buf;
      }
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
