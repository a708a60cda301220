// The pictures a terminal is sent, read back as a terminal would: a sixel
// decoder drawing each image at the cursor over what earlier images left
// (with its registers shared among the images, as a VT340 has them, or
// each image's own, as most terminals now keep them), and an indexed PNG
// inflated. Enough of each for what the program sends; anything else it
// reads as a failure.
#pragma once

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/indexed_picture.h"

namespace picture_readers {

// A colour as a sixel register holds it: percentages.
struct Percent {
  int r = 0, g = 0, b = 0;
  bool operator==(const Percent&) const = default;
};

inline Percent ToPercent(const pc::Rgb& c) {
  return {(c.r * 100 + 127) / 255, (c.g * 100 + 127) / 255, (c.b * 100 + 127) / 255};
}

// A terminal's pixels: the cells' area, every pixel a colour or none yet.
class SixelScreen {
 public:
  SixelScreen(int columns, int rows, int cell_width, int cell_height)
      : width_(columns * cell_width),
        height_(rows * cell_height),
        cell_width_(cell_width),
        cell_height_(cell_height),
        own_(static_cast<std::size_t>(width_ * height_)),
        shared_(static_cast<std::size_t>(width_ * height_), -1) {}

  // Takes what the program wrote: cursor moves and sixel images; false
  // where an image is malformed or reaches outside the screen.
  bool Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes.compare(i, 2, "\x1b[") == 0) {
        int row = 0, column = 0, used = 0;
        if (std::sscanf(bytes.c_str() + i + 2, "%d;%dH%n", &row, &column, &used) == 2 && used > 0) {
          cursor_column_ = column - 1;
          cursor_row_ = row - 1;
          i += 1 + static_cast<std::size_t>(used);
        }
      } else if (bytes.compare(i, 2, "\x1bP") == 0) {
        const std::size_t end = bytes.find("\x1b\\", i);
        if (end == std::string::npos || !Image(bytes.substr(i, end - i))) return false;
        ++images_;
        i = end + 1;
      }
    }
    return true;
  }

  // The pixel as a terminal keeping each image's registers shows it, and as
  // one sharing them does (the registers' colours now); nothing where no
  // image has drawn.
  std::optional<Percent> OwnAt(int x, int y) const { return own_[Index(x, y)]; }
  std::optional<Percent> SharedAt(int x, int y) const {
    const int reg = shared_[Index(x, y)];
    if (reg < 0 || !registers_[static_cast<std::size_t>(reg)]) return std::nullopt;
    return registers_[static_cast<std::size_t>(reg)];
  }
  int images() const { return images_; }
  // The size of the last image.
  int last_width() const { return last_width_; }
  int last_height() const { return last_height_; }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y * width_ + x); }

  bool Image(const std::string& s) {
    std::size_t i = s.find('"');
    if (i == std::string::npos || s.find('q') > i) return false;
    int pan = 0, pad = 0, width = 0, height = 0;
    if (std::sscanf(s.c_str() + i, "\"%d;%d;%d;%d", &pan, &pad, &width, &height) != 4) return false;
    const int left = cursor_column_ * cell_width_, top = cursor_row_ * cell_height_;
    if (left < 0 || top < 0 || left + width > width_ || top + height > height_) return false;
    last_width_ = width;
    last_height_ = height;
    i = s.find_first_not_of("0123456789;", i + 1) - 1;
    std::array<std::optional<Percent>, 256> defined{};  // this image's own
    int color = 0, x = 0, band = 0;
    while (++i < s.size()) {
      const char c = s[i];
      if (c == '#') {
        int n = 0, used = 0;
        if (std::sscanf(s.c_str() + i + 1, "%d%n", &n, &used) != 1 || n < 0 || n > 255)
          return false;
        i += static_cast<std::size_t>(used);
        color = n;
        if (i + 1 < s.size() && s[i + 1] == ';') {
          int kind = 0;
          Percent p;
          if (std::sscanf(s.c_str() + i + 1, ";%d;%d;%d;%d%n", &kind, &p.r, &p.g, &p.b, &used) !=
                  4 ||
              kind != 2)
            return false;
          i += static_cast<std::size_t>(used);
          defined[static_cast<std::size_t>(n)] = p;
          registers_[static_cast<std::size_t>(n)] = p;
        }
      } else if (c == '$') {
        x = 0;
      } else if (c == '-') {
        x = 0;
        band += 6;
      } else if (c == '!' || (c >= '?' && c <= '~')) {
        int count = 1, used = 0;
        if (c == '!') {
          if (std::sscanf(s.c_str() + i + 1, "%d%n", &count, &used) != 1) return false;
          i += static_cast<std::size_t>(used) + 1;
        }
        const int bits = s[i] - '?';
        if (bits < 0 || bits > 63 || !defined[static_cast<std::size_t>(color)]) return false;
        for (int k = 0; k < count; ++k, ++x) {
          for (int dy = 0; dy < 6; ++dy) {
            if (!(bits >> dy & 1)) continue;
            if (x >= width || band + dy >= height) return false;  // outside its raster
            own_[Index(left + x, top + band + dy)] = defined[static_cast<std::size_t>(color)];
            shared_[Index(left + x, top + band + dy)] = color;
          }
        }
      } else {
        return false;
      }
    }
    return true;
  }

  int width_, height_, cell_width_, cell_height_;
  int cursor_column_ = 0, cursor_row_ = 0;
  int images_ = 0, last_width_ = 0, last_height_ = 0;
  std::vector<std::optional<Percent>> own_;
  std::vector<int> shared_;
  std::array<std::optional<Percent>, 256> registers_{};
};

inline uint32_t BigEndian(const std::string& s, std::size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 8 |
         static_cast<uint8_t>(s[at + 3]);
}

// An indexed PNG with one IDAT, filters None and Up: its pixels and
// palette; nothing when it is not one.
inline std::optional<pc::IndexedPicture> ReadPng(const std::string& png) {
  if (png.size() < 33 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
  pc::IndexedPicture out;
  out.width = static_cast<int>(BigEndian(png, 16));
  out.height = static_cast<int>(BigEndian(png, 20));
  const int depth = static_cast<uint8_t>(png[24]);
  if (png[25] != 3 || (depth != 1 && depth != 2 && depth != 4 && depth != 8)) return std::nullopt;
  if (out.width <= 0 || out.height <= 0 || out.width > 8192 || out.height > 8192)
    return std::nullopt;
  const std::size_t plte = png.find("PLTE"), idat = png.find("IDAT");
  if (plte == std::string::npos || idat == std::string::npos) return std::nullopt;
  const uint32_t colours = BigEndian(png, plte - 4) / 3;
  for (uint32_t i = 0; i < colours; ++i) {
    const std::size_t at = plte + 4 + 3 * i;
    out.palette.push_back({static_cast<uint8_t>(png[at]), static_cast<uint8_t>(png[at + 1]),
                           static_cast<uint8_t>(png[at + 2])});
  }
  const std::size_t row_bytes = (static_cast<std::size_t>(out.width) * depth + 7) / 8;
  std::string raw((row_bytes + 1) * static_cast<std::size_t>(out.height), '\0');
  uLongf size = raw.size();
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                 reinterpret_cast<const Bytef*>(png.data() + idat + 4),
                 BigEndian(png, idat - 4)) != Z_OK ||
      size != raw.size())
    return std::nullopt;
  std::string previous(row_bytes, '\0');
  for (int y = 0; y < out.height; ++y) {
    const char* row = raw.data() + static_cast<std::size_t>(y) * (row_bytes + 1);
    std::string line(row + 1, row_bytes);
    if (row[0] == 2) {
      for (std::size_t i = 0; i < row_bytes; ++i)
        line[i] = static_cast<char>(line[i] + previous[i]);
    } else if (row[0] != 0) {
      return std::nullopt;
    }
    for (int x = 0; x < out.width; ++x) {
      const int bit = x * depth;
      out.pixels.push_back(static_cast<uint8_t>(
          (static_cast<uint8_t>(line[static_cast<std::size_t>(bit / 8)]) >> (8 - depth - bit % 8)) &
          ((1 << depth) - 1)));
    }
    previous = line;
  }
  return out;
}

}  // namespace picture_readers
