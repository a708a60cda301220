/*
 * Turns a decoded screen into RGB pixels, one text cell or one graphics scan line at a time.
 * RenderScreen and RenderPicture first size the caller's image and then draw; the order matters
 * because RenderGraphics takes its scale from the image's size. That lets one routine serve both
 * the 640x400 screen and a picture at the mode's own resolution.
 */
#include "platform/video/screen_render.h"

#include <algorithm>
#include <array>

#include "platform/pc/vga_font.h"
#include "platform/video/screen_reader.h"

namespace pc {
namespace {

constexpr int kMonoUnderlineLine = 14;

void RenderText(const ActiveScreen& screen, bool blink_visible, RgbImage& image) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int col = 0; col < screen.state.columns; ++col)
      RenderTextCell(screen, row, col, blink_visible, image);
  }
}

void RenderGraphics(const ActiveScreen& screen, RgbImage& image) {
  // A 320x200 mode in a 640x400 image gives 2 and 2, a 640x200 mode 1 and 2, and RenderPicture's
  // image 1 and 1.
  const int sx = image.width / screen.width, sy = image.height / screen.height;
  std::array<Rgb, 4> colors{};
  for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = kCgaColors[screen.palette[i]];
  const bool one_bit = screen.bits_per_pixel == 1;
  for (int y = 0; y < screen.height; ++y) {
    const uint8_t* line = screen.image.data() + CgaScanLineOffset(y);
    Rgb* out = &image.At(0, sy * y);
    for (int x = 0; x < screen.width; ++x) {
      // The leftmost pixel sits in the highest bits: at two bits a pixel, x = 5 reads byte 1
      // shifted right by 4.
      const int value =
          one_bit ? (line[x >> 3] >> (7 - (x & 7))) & 1 : (line[x >> 2] >> (6 - 2 * (x & 3))) & 3;
      for (int dx = 0; dx < sx; ++dx) *out++ = colors[static_cast<std::size_t>(value)];
    }
    // The doubled lines repeat the first.
    for (int dy = 1; dy < sy; ++dy) {
      std::copy_n(&image.At(0, sy * y), image.width, &image.At(0, sy * y + dy));
    }
  }
}

}  // namespace

void RenderTextCell(const ActiveScreen& screen, int row, int col, bool blink_visible,
                    RgbImage& image) {
  const AdapterState& s = screen.state;
  const VgaFont& font = VgaFont::Vga16();
  const int cell_width = kRenderWidth / s.columns;
  const TextCell& cell = screen.Cell(row, col);
  const CellColors colors = TextCellColors(cell.attribute, s.blink_enabled, s.monochrome);
  const bool underline = s.monochrome && (cell.attribute & 0x07) == 0x01;
  // A hidden cell is painted wholly in its background, underline included.
  const bool hidden = s.blink_enabled && (cell.attribute & 0x80) && !blink_visible;
  const uint8_t* glyph = font.Glyph(cell.character);
  for (int y = 0; y < kTextCellHeight; ++y) {
    uint8_t bits = glyph[y * font.height() / kTextCellHeight];
    if (underline && y == kMonoUnderlineLine) bits = 0xFF;
    for (int x = 0; x < cell_width; ++x) {
      // In 40 columns a cell is 16 pixels wide, so x = 5 reads font column 2 and each column
      // covers two pixels.
      const int px = x * 8 / cell_width;
      const bool on = !hidden && (bits & (0x80 >> px));
      image.At(col * cell_width + x, row * kTextCellHeight + y) =
          kCgaColors[on ? colors.fg : colors.bg];
    }
  }
}

void RgbImage::Resize(int w, int h) {
  width = w;
  height = h;
  // Old pixels are not cleared, so whoever draws next must cover the whole image.
  pixels.resize(static_cast<std::size_t>(w * h));
}

void RenderScreen(const ActiveScreen& screen, bool blink_visible, RgbImage& image) {
  image.Resize(kRenderWidth, kRenderHeight);
  if (!screen.state.known) {
    std::fill(image.pixels.begin(), image.pixels.end(), kCgaColors[0]);
  } else if (screen.state.text) {
    RenderText(screen, blink_visible, image);
  } else {
    RenderGraphics(screen, image);
  }
}

void RenderPicture(const ActiveScreen& screen, RgbImage& image) {
  if (!screen.state.known || screen.state.text) {
    image.Resize(0, 0);
    return;
  }
  image.Resize(screen.width, screen.height);
  RenderGraphics(screen, image);
}

}  // namespace pc
