/*
 * Draws into an array of colour indexes and converts the result to CGA memory. Ellipse, Rect,
 * Polygon and Heart return tests that FillShape, OutlineShape and Dither ask about pixel centres,
 * so new shapes need no drawing code. The drawing methods end in Set, which drops pixels off the
 * canvas, so callers may draw across the edges. Later drawing covers earlier, and ToCgaMemory
 * comes last.
 */
#include "intro/pictures/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lm::art {

uint8_t Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Canvas::Set(int x, int y, uint8_t color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y * width_ + x)] = color;
}

void Canvas::Fill(int x0, int y0, int x1, int y1, uint8_t color) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Set(x, y, color);
}

void Canvas::Frame(int x0, int y0, int x1, int y1, uint8_t color) {
  Line(x0, y0, x1, y0, color);
  Line(x0, y1, x1, y1, color);
  Line(x0, y0, x0, y1, color);
  Line(x1, y0, x1, y1, color);
}

// Bresenham's line, both ends included; dy is kept negative so one error term serves both axes.
// From (0,0) to (3,1) it sets (0,0), (1,0), (2,1) and (3,1).
void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t color) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, color);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::FillShape(const Inside& inside, uint8_t color) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (inside(x + 0.5, y + 0.5)) Set(x, y, color);
}

void Canvas::OutlineShape(const Inside& inside, uint8_t color) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      if (!inside(cx, cy)) continue;
      // Neighbours are tested against the shape, not the canvas, so a shape cut off by the canvas
      // edge gets no outline along the cut.
      if (!inside(cx + 1, cy) || !inside(cx - 1, cy) || !inside(cx, cy + 1) ||
          !inside(cx, cy - 1)) {
        Set(x, y, color);
      }
    }
  }
}

void Canvas::Dither(const Inside& inside, uint8_t a, uint8_t b, int every) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (!inside(x + 0.5, y + 0.5)) continue;
      // With every 6, row 0 has colour a at x 0, 6, 12, row 2 at 2, 8, 14 and row 4 at 4, 10, 16;
      // odd rows are all b. Both colours are written, so nothing underneath shows through.
      const bool on = every == 2 ? (x + y) % 2 == 0 : ((x + 2 * y) % every == 0 && y % 2 == 0);
      Set(x, y, on ? a : b);
    }
  }
}

int Canvas::Text(int x, int y, std::string_view text, const VgaFont& font, uint8_t color, int sx,
                 int sy) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast keeps characters above 127 from becoming negative where char is signed.
    const uint8_t* glyph = font.Glyph(static_cast<uint8_t>(text[i]));
    for (int row = 0; row < font.height(); ++row) {
      for (int col = 0; col < 8; ++col) {
        if (!(glyph[row] & (0x80 >> col))) continue;
        // The top bit is the leftmost pixel. With x 10 and sx 2, column 3 of the second character
        // starts at 10 + (8 + 3) * 2 = 32.
        const int px = x + (static_cast<int>(i) * 8 + col) * sx;
        Fill(px, y + row * sy, px + sx - 1, y + row * sy + sy - 1, color);
      }
    }
  }
  return TextWidth(text, sx);
}

void Canvas::TextCentered(int y, std::string_view text, const VgaFont& font, uint8_t color, int sx,
                          int sy, int shadow, int offset) {
  // Nine characters at sx 3 are 216 wide, so on a 320 canvas they start at 52.
  const int x = (width_ - TextWidth(text, sx)) / 2;
  // Drawn first, so the text covers the shadow where they overlap.
  if (shadow >= 0) Text(x + offset, y + offset, text, font, static_cast<uint8_t>(shadow), sx, sy);
  Text(x, y, text, font, color, sx, sy);
}

Inside Ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  };
}

Inside Rect(double x0, double y0, double x1, double y1) {
  return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Inside Polygon(std::vector<std::pair<double, double>> points) {
  return [points = std::move(points)](double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      // Even-odd rule: each edge crossed to the right of the point flips the answer. A horizontal
      // edge fails the first test, so the division never sees yj equal to yi.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
}

Inside Heart(double cx, double cy, double w, double h) {
  return [=](double x, double y) {
    // Canvas y grows downward, so cy - y puts the lobes on top; the scale and shift fit the curve
    // roughly into the w by h box.
    const double u = (x - cx) / (w / 2) * 1.15, v = (cy - y) / (h / 2) * 1.15 + 0.2;
    const double a = u * u + v * v - 1;
    return a * a * a - u * u * v * v * v <= 0;
  };
}

std::array<uint8_t, pc::kCgaImageBytes> ToCgaMemory(const Canvas& canvas) {
  std::array<uint8_t, pc::kCgaImageBytes> memory{};
  const bool four_colors = canvas.width() == 320;
  for (int y = 0; y < pc::kCgaScanLines; ++y) {
    const int line = pc::CgaScanLineOffset(y);
    for (int x = 0; x < canvas.width(); ++x) {
      const uint8_t c = canvas.Get(x, y);
      if (four_colors) {
        // Leftmost pixel in the highest bits: x 5 with colour 2 goes to byte 1 of the line as 2 <<
        // 4. The OR relies on the memory starting as zeros.
        memory[static_cast<std::size_t>(line + x / 4)] |=
            static_cast<uint8_t>((c & 3) << (6 - 2 * (x % 4)));
      } else if (c != 0) {
        // Eight pixels share a byte here: x 10 sets 0x20 in byte 1.
        memory[static_cast<std::size_t>(line + x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return memory;
}

}  // namespace lm::art
