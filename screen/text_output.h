// Coloured text stored straight into the video memory of the active page.
#pragma once

#include <array>
#include <cstdint>

#include "support/counted_string.h"

namespace lm {

// Foreground in bits 0-3, background in bits 4-6, blink in bit 7.
using Attribute = uint8_t;
inline constexpr Attribute kBlink = 0x80;

// The 80x25 cells of a page in video-memory order, character then attribute.
struct ScreenImage {
  std::array<uint8_t, 4000> bytes{};
};

Attribute MakeAttribute(uint8_t foreground, uint8_t background);
// Never wraps: characters right of column ScreenWidth are dropped.
void WriteAt(uint8_t column, uint8_t row, const String255& text, Attribute attribute);
void ReadCell(uint8_t column, uint8_t row, uint8_t& character, Attribute& attribute);
void SaveScreen(ScreenImage& image);
void RestoreScreen(const ScreenImage& image);

uint16_t ScreenWidth();
uint16_t VideoSegment();
uint16_t PageOffset();
uint16_t CellOffset(uint8_t column, uint8_t row);

}  // namespace lm
