/*
 * Wraps each generated glyph table, without copying it, in a shared font built on first use.
 */
#include "platform/pc/vga_font.h"

#include "platform/pc/fonts/vga_glyphs.h"

namespace pc {

const VgaFont& VgaFont::Vga16() {
  static const VgaFont font(16, kVgaGlyphs16.data());
  return font;
}

const VgaFont& VgaFont::Vga8() {
  static const VgaFont font(8, kVgaGlyphs8.data());
  return font;
}

}  // namespace pc
