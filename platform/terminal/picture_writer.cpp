#include "platform/terminal/picture_writer.h"

#include <chafa.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace pc {

struct PictureWriter::Chafa {
  ChafaTermInfo* term = nullptr;
  ChafaSymbolMap* symbols = nullptr;
  ChafaCanvasConfig* config = nullptr;
  ChafaCanvas* canvas = nullptr;  // one for the whole run: each frame redraws it
  ChafaPixelMode pixel_mode = CHAFA_PIXEL_MODE_SYMBOLS;
};

namespace {

ChafaPixelMode ChoosePixelMode(GraphicsMode mode, ChafaTermInfo* term) {
  switch (mode) {
    case GraphicsMode::kKitty:
      return CHAFA_PIXEL_MODE_KITTY;
    case GraphicsMode::kSixel:
      return CHAFA_PIXEL_MODE_SIXELS;
    case GraphicsMode::kSymbols:
      return CHAFA_PIXEL_MODE_SYMBOLS;
    case GraphicsMode::kAuto:
      break;
  }
  // Inside tmux or screen the pixel protocols do not get through.
  if (std::getenv("TMUX") != nullptr) return CHAFA_PIXEL_MODE_SYMBOLS;
  if (chafa_term_info_have_seq(term, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    return CHAFA_PIXEL_MODE_KITTY;
  }
  if (chafa_term_info_have_seq(term, CHAFA_TERM_SEQ_BEGIN_SIXELS)) return CHAFA_PIXEL_MODE_SIXELS;
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

}  // namespace

PictureWriter::PictureWriter(GraphicsMode mode, bool truecolor, bool colors256, bool utf8)
    : chafa_(std::make_unique<Chafa>()) {
  // One frame is small work; a thread pool per frame would cost more than it saves.
  chafa_set_n_threads(1);
  chafa_->term = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  chafa_->pixel_mode = ChoosePixelMode(mode, chafa_->term);
  chafa_->symbols = chafa_symbol_map_new();
  // Blocks and halves draw pixel art cleanly; no letters or diagonals. A
  // terminal whose character set has no blocks gets ASCII shapes: they exist
  // in every character set and, two colours to a cell, keep more of the
  // picture than plain coloured spaces.
  chafa_symbol_map_add_by_tags(
      chafa_->symbols,
      utf8 ? static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_HALF |
                                          CHAFA_SYMBOL_TAG_QUAD | CHAFA_SYMBOL_TAG_SPACE)
           : static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_ASCII | CHAFA_SYMBOL_TAG_SPACE));
  chafa_->config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(chafa_->config, kPictureColumns, kPictureRows);
  chafa_canvas_config_set_cell_geometry(chafa_->config, 8, 16);
  chafa_canvas_config_set_pixel_mode(chafa_->config, chafa_->pixel_mode);
  chafa_canvas_config_set_symbol_map(chafa_->config, chafa_->symbols);
  chafa_canvas_config_set_canvas_mode(chafa_->config, truecolor   ? CHAFA_CANVAS_MODE_TRUECOLOR
                                                      : colors256 ? CHAFA_CANVAS_MODE_INDEXED_256
                                                                  : CHAFA_CANVAS_MODE_INDEXED_16);
  chafa_canvas_config_set_dither_mode(chafa_->config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_work_factor(chafa_->config, 0.2f);
  chafa_->canvas = chafa_canvas_new(chafa_->config);
}

PictureWriter::~PictureWriter() {
  chafa_canvas_unref(chafa_->canvas);
  chafa_canvas_config_unref(chafa_->config);
  chafa_symbol_map_unref(chafa_->symbols);
  chafa_term_info_unref(chafa_->term);
}

std::string PictureWriter::Draw(const RgbImage& image, int origin_x, int origin_y) {
  ChafaCanvas* canvas = chafa_->canvas;
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8,
                               reinterpret_cast<const guint8*>(image.pixels.data()), image.width,
                               image.height, image.width * 3);
  GString* printed = chafa_canvas_print(canvas, chafa_->term);
  const int left = origin_x + (80 - kPictureColumns) / 2;
  std::string out;
  char move[32];
  int row = 0;
  std::snprintf(move, sizeof move, "\x1b[%d;%dH", origin_y + 1, left + 1);
  out += move;
  for (gsize i = 0; i < printed->len; ++i) {
    if (printed->str[i] == '\n' && chafa_->pixel_mode == CHAFA_PIXEL_MODE_SYMBOLS) {
      std::snprintf(move, sizeof move, "\x1b[%d;%dH", origin_y + 1 + ++row, left + 1);
      out += move;
    } else {
      out += printed->str[i];
    }
  }
  out += "\x1b[0m";
  g_string_free(printed, TRUE);
  return out;
}

}  // namespace pc
