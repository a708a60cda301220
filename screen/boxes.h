// Framed boxes with an optional drop shadow.
#pragma once

#include <array>
#include <cstdint>

#include "screen/text_output.h"

namespace lm {

// Eight code page 437 characters per style, clockwise from the top-left
// corner: corner, top, corner, right, corner, bottom, corner, left.
extern const std::array<std::array<uint8_t, 8>, 6> FrameStyles;
inline constexpr Attribute kShadowAttribute = 0x08;

// The frame covers innerWidth + 2 columns and innerHeight + 2 rows from
// (column, row); a style above 5 draws style 2.
void DrawBox(uint8_t column, uint8_t row, uint8_t innerWidth, uint8_t innerHeight, uint8_t style,
             Attribute fillAttr, Attribute frameAttr, uint8_t shadow);

}  // namespace lm
