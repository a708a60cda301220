/*
 * Draws the emulated screen from video memory and the BIOS data area without changing either. The
 * BIOS mode byte selects the text or the graphics path, and both fill the same 640x400 image. The
 * caller supplies the blink phase, so the same memory can give two different pictures.
 */
#include "platform/screen_render.h"

#include "platform/bios_data_area.h"
#include "platform/bios_video.h"
#include "platform/memory.h"
#include "platform/vga_font.h"

namespace pc {
namespace {

constexpr uint8_t kModeControlBlink = 0x20;

void RenderText(const Memory& mem, const VgaFont& font, const VideoModeInfo& info, uint8_t mode,
                bool blink_visible, RgbImage& image) {
  const int columns = info.columns;
  // 80 columns give cells 8 pixels wide; 40 columns give 16, with each glyph pixel drawn twice.
  const int cell_width = kRenderWidth / columns;
  const uint16_t start = mem.Word(kBdaSegment, kBdaPageStart);
  const bool blink_enabled = mem.Byte(kBdaSegment, kBdaModeControl) & kModeControlBlink;
  const bool mono = mode == 7;
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < columns; ++col) {
      const auto offset = static_cast<uint16_t>(start + (row * columns + col) * 2);
      const uint8_t ch = mem.Byte(info.segment, offset);
      const uint8_t attr = mem.Byte(info.segment, static_cast<uint16_t>(offset + 1));
      const CellColors colors = TextCellColors(attr, blink_enabled, mono);
      const uint8_t fg = colors.fg, bg = colors.bg;
      const bool underline = mono && (attr & 0x07) == 0x01;
      // A hidden character still paints its cell, in the background colour alone, and its
      // underline disappears with it.
      const bool hidden = blink_enabled && (attr & 0x80) && !blink_visible;
      const uint8_t* glyph = font.Glyph(ch);
      for (int y = 0; y < 16; ++y) {
        // Stretches the font to 16 lines: an 8-line font shows each line twice, a 16-line font
        // maps one to one.
        const int line = y * font.height() / 16;
        uint8_t bits = glyph[line];
        if (underline && y == 14) bits = 0xFF;
        for (int x = 0; x < cell_width; ++x) {
          const int px = x * 8 / cell_width;
          const bool on = !hidden && (bits & (0x80 >> px));
          image.At(col * cell_width + x, row * 16 + y) = kCgaColors[on ? fg : bg];
        }
      }
    }
  }
}

void RenderGraphics(const Memory& mem, uint8_t mode, RgbImage& image) {
  const auto video = mem.Bytes(kColorSegment, 0, 0x4000);
  const uint8_t select = mem.Byte(kBdaSegment, kBdaColorSelect);
  const auto palette = FourColorPalette(select, mode == 5);
  for (int y = 0; y < 200; ++y) {
    const uint8_t* line = &video[static_cast<std::size_t>((y % 2) * 8192 + (y / 2) * 80)];
    for (int x = 0; x < 640; ++x) {
      Rgb color;
      if (mode == 6) {
        const bool lit = line[x / 8] & (0x80 >> (x % 8));
        // In mode 6 a lit pixel takes its colour from the low four bits of the colour select byte;
        // an unlit one takes colour 0.
        color = kCgaColors[lit ? (select & 0x0F) : 0];
      } else {
        const int pixel = x / 2;
        // Four pixels share a byte, the leftmost in the top two bits: 1Bh holds the values 0, 1, 2
        // and 3. Each covers two columns of the image.
        const int value = (line[pixel / 4] >> (6 - 2 * (pixel % 4))) & 3;
        color = kCgaColors[palette[static_cast<std::size_t>(value)]];
      }
      image.At(x, 2 * y) = color;
      image.At(x, 2 * y + 1) = color;
    }
  }
}

}  // namespace

RgbImage RenderScreen(const Memory& memory, const VgaFont& font, bool blink_visible) {
  RgbImage image{kRenderWidth, kRenderHeight,
                 std::vector<Rgb>(static_cast<std::size_t>(kRenderWidth * kRenderHeight))};
  const uint8_t mode = memory.Byte(kBdaSegment, kBdaVideoMode);
  const VideoModeInfo info = DescribeVideoMode(mode);
  if (!info.known) return image;  // a mode this adapter lacks shows black
  if (info.text) {
    RenderText(memory, font, info, mode, blink_visible, image);
  } else {
    RenderGraphics(memory, mode, image);
  }
  return image;
}

}  // namespace pc
