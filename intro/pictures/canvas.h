// A small paint box for the intro's pictures: indexed pixels (four colours
// for mode 4, two for mode 6), shapes given as inside-tests, text in the VGA
// console fonts, and the CGA memory layout the pictures are stored in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/pc/cga_layout.h"
#include "platform/pc/vga_font.h"

namespace lm::art {

using pc::VgaFont;

using Inside = std::function<bool(double x, double y)>;

class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), pixels_(width * height, 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t Get(int x, int y) const;
  void Set(int x, int y, uint8_t color);

  void Fill(int x0, int y0, int x1, int y1, uint8_t color);  // corners included
  void Frame(int x0, int y0, int x1, int y1, uint8_t color);
  void Line(int x0, int y0, int x1, int y1, uint8_t color);
  // Every pixel whose centre is inside; the outline is the inside pixels
  // with a 4-neighbour outside.
  void FillShape(const Inside& inside, uint8_t color);
  void OutlineShape(const Inside& inside, uint8_t color);
  // A checkerboard of two colours (a 50% dither), or a sparser one with
  // one pixel of `a` in every `every` of a diagonal grid.
  void Dither(const Inside& inside, uint8_t a, uint8_t b, int every = 2);
  // Text in a font, each glyph pixel drawn sx by sy; returns the width.
  int Text(int x, int y, std::string_view text, const VgaFont& font, uint8_t color, int sx = 1,
           int sy = 1);
  // Centred across the canvas, over a shadow `offset` pixels down and right
  // when shadow is a colour (not -1).
  void TextCentered(int y, std::string_view text, const VgaFont& font, uint8_t color, int sx = 1,
                    int sy = 1, int shadow = -1, int offset = 1);
  static int TextWidth(std::string_view text, int sx = 1) {
    return static_cast<int>(text.size()) * 8 * sx;
  }

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
};

Inside Ellipse(double cx, double cy, double rx, double ry);
Inside Rect(double x0, double y0, double x1, double y1);
Inside Polygon(std::vector<std::pair<double, double>> points);
// A heart centred at (cx, cy), w wide and h high.
Inside Heart(double cx, double cy, double w, double h);

// The picture in CGA graphics memory: 2 bits a pixel at 320x200 (mode 4) or
// 1 bit at 640x200 (mode 6), even scan lines in bank 0, odd ones in bank 1,
// the undisplayed bytes zero.
std::array<uint8_t, pc::kCgaImageBytes> ToCgaMemory(const Canvas& canvas);

}  // namespace lm::art
