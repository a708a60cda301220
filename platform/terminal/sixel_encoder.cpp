#include "platform/terminal/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace pc {
namespace {

constexpr int kBandHeight = 6;      // one sixel: six pixels one above the other
constexpr int kShortestRepeat = 4;  // "!4x" is no longer than "xxxx"

void AppendRun(std::string& out, char sixel, int count) {
  if (count >= kShortestRepeat) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "!%d", count);
    out += buf;
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

}  // namespace

std::string EncodeSixel(const IndexedPicture& picture) {
  std::string out;
  char buf[64];
  // P2=1: pixels of no colour keep what is there (every pixel gets one).
  std::snprintf(buf, sizeof buf, "\x1bP0;1;0q\"1;1;%d;%d", picture.width, picture.height);
  out += buf;
  const std::size_t colors = picture.palette.size();
  // Only the registers the picture uses are defined: a part of a larger
  // picture leaves the others as they are.
  std::array<bool, 256> used{};
  for (uint8_t p : picture.pixels) used[p] = true;
  for (std::size_t i = 0; i < colors; ++i) {
    if (!used[i]) continue;
    const Rgb& c = picture.palette[i];
    // Sixel colours are percentages.
    std::snprintf(buf, sizeof buf, "#%zu;2;%d;%d;%d", i, (c.r * 100 + 127) / 255,
                  (c.g * 100 + 127) / 255, (c.b * 100 + 127) / 255);
    out += buf;
  }
  std::string row(static_cast<std::size_t>(picture.width), '\0');
  std::array<int, 256> count{};
  std::array<int, 256> rank{};
  std::vector<uint8_t> order;
  for (int top = 0; top < picture.height; top += kBandHeight) {
    const int rows = std::min(kBandHeight, picture.height - top);
    count.fill(0);
    for (int y = top; y < top + rows; ++y) {
      for (int x = 0; x < picture.width; ++x) ++count[picture.At(x, y)];
    }
    // Painted in layers, the commonest colour first: each colour covers its
    // own pixels and those of every colour painted after it, which paint
    // over them. The first layer is one run; the others run longer than
    // their own pixels would.
    order.clear();
    for (std::size_t color = 0; color < colors; ++color) {
      if (count[color] > 0) order.push_back(static_cast<uint8_t>(color));
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](uint8_t a, uint8_t b) { return count[a] > count[b]; });
    for (std::size_t k = 0; k < order.size(); ++k) rank[order[k]] = static_cast<int>(k);
    for (std::size_t layer = 0; layer < order.size(); ++layer) {
      for (int x = 0; x < picture.width; ++x) {
        int bits = 0;
        for (int dy = 0; dy < rows; ++dy) {
          if (rank[picture.At(x, top + dy)] >= static_cast<int>(layer)) bits |= 1 << dy;
        }
        row[static_cast<std::size_t>(x)] = static_cast<char>('?' + bits);
      }
      // Columns with nothing of this layer at the end need not be sent.
      std::size_t end = row.size();
      while (end > 0 && row[end - 1] == '?') --end;
      if (layer > 0) out += '$';  // back to the band's start for the next colour
      std::snprintf(buf, sizeof buf, "#%d", order[layer]);
      out += buf;
      for (std::size_t x = 0; x < end;) {
        std::size_t run = 1;
        while (x + run < end && row[x + run] == row[x]) ++run;
        AppendRun(out, row[x], static_cast<int>(run));
        x += run;
      }
    }
    if (top + kBandHeight < picture.height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace pc
