// The 16 colours of the CGA's RGBI output (colour 6 is the monitor's brown,
// not dark yellow), and the colours of the graphics modes' palettes.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

inline constexpr std::array<Rgb, 16> kCgaColors = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The four colours of a 320x200 pixel in mode 4 or 5, from the colour-select
// register: bits 0-3 the background, bit 4 intensity, bit 5 the palette
// (0: green, red, brown; 1: cyan, magenta, grey); mode 5's colour burst off
// gives cyan, red, grey.
constexpr std::array<uint8_t, 4> FourColorPalette(uint8_t color_select, bool mode5) {
  const uint8_t bright = (color_select & 0x10) ? 8 : 0;
  const uint8_t bg = color_select & 0x0F;
  if (mode5)
    return {bg, static_cast<uint8_t>(3 + bright), static_cast<uint8_t>(4 + bright),
            static_cast<uint8_t>(7 + bright)};
  if (color_select & 0x20) {
    return {bg, static_cast<uint8_t>(3 + bright), static_cast<uint8_t>(5 + bright),
            static_cast<uint8_t>(7 + bright)};
  }
  return {bg, static_cast<uint8_t>(2 + bright), static_cast<uint8_t>(4 + bright),
          static_cast<uint8_t>(6 + bright)};
}

// The colours a text cell shows: with blinking on, attribute bit 7 blinks
// instead of brightening the background; the monochrome adapter knows only
// normal, bright, reverse and (drawn by the caller) underline.
struct CellColors {
  uint8_t fg, bg;
};
constexpr CellColors TextCellColors(uint8_t attr, bool blink_enabled, bool monochrome) {
  if (monochrome) {
    const bool reverse = (attr & 0x77) == 0x70;
    const uint8_t fg = (attr & 0x07) == 0 ? 0 : ((attr & 0x08) ? 15 : 7);
    return {static_cast<uint8_t>(reverse ? 0 : fg), static_cast<uint8_t>(reverse ? 7 : 0)};
  }
  return {static_cast<uint8_t>(attr & 0x0F),
          static_cast<uint8_t>(blink_enabled ? (attr >> 4) & 0x07 : attr >> 4)};
}

}  // namespace pc
