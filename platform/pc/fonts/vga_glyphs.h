// The glyph tables the font tool generates at build time: 256 code page 437
// glyphs each, one byte per scan line, the leftmost pixel in bit 7.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

extern const std::array<uint8_t, 256 * 16> kVgaGlyphs16;
extern const std::array<uint8_t, 256 * 8> kVgaGlyphs8;

}  // namespace pc
