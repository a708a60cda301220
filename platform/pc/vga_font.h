// The VGA fonts built into the program (made at build time from Debian's
// console-setup fonts by platform/pc/fonts/font_tool), arranged by code page
// 437: the 8x16 shapes the text modes are drawn with, and the 8x8 shapes of
// the PC's character ROM that the graphics modes draw text from.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

class VgaFont {
 public:
  static const VgaFont& Vga16();
  static const VgaFont& Vga8();

  int height() const { return height_; }
  // One byte per scan line, the leftmost pixel in bit 7.
  const uint8_t* Glyph(uint8_t cp437) const {
    return bits_ + static_cast<std::size_t>(cp437) * static_cast<std::size_t>(height_);
  }

 private:
  constexpr VgaFont(int height, const uint8_t* bits) : height_(height), bits_(bits) {}

  int height_;
  const uint8_t* bits_;
};

}  // namespace pc
