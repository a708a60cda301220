#include "intro/pictures/icon_art.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lm::art {
namespace {

constexpr uint8_t kWhite = 3, kMagenta = 2;

// At every size the icon must still read as the monitor with its heart: the
// bezel white, the heart magenta on the screen, and the heart a heart, its
// notch open at the top (a blob loses it first as a size shrinks). Cut out,
// the white case never meets the clear background but through a dark edge,
// or it would melt into a light desktop.
TEST(Icon, EverySizeShowsTheMonitorAndAHeartWithItsNotch) {
  const Fonts fonts = BuiltInFonts();
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const Canvas icon = DrawIcon(size, fonts);
    ASSERT_EQ(icon.width(), size);
    ASSERT_EQ(icon.height(), size);
    EXPECT_EQ(icon.Get(size / 16 + 1, size / 2), kWhite) << "bezel";
    EXPECT_EQ(icon.Get(size / 2, size * 2 / 5), kMagenta) << "heart";
    EXPECT_EQ(icon.Get(0, 0), kClear);
    EXPECT_EQ(icon.Get(size - 1, size - 1), kClear);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (icon.Get(x, y) != kWhite) continue;
        const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
        ASSERT_FALSE(edge || icon.Get(x - 1, y) == kClear || icon.Get(x + 1, y) == kClear ||
                     icon.Get(x, y - 1) == kClear || icon.Get(x, y + 1) == kClear)
            << "white meets the background at " << x << "," << y;
      }
    }

    int top = -1;  // the heart's first row
    for (int y = 0; y < size && top < 0; ++y) {
      for (int x = size / 4; x < size * 3 / 4; ++x) {
        if (icon.Get(x, y) == kMagenta) top = y;
      }
    }
    ASSERT_GE(top, 0);
    int left = size, right = -1;
    for (int x = 0; x < size; ++x) {
      if (icon.Get(x, top) != kMagenta) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
    const int middle = (left + right) / 2;
    EXPECT_NE(icon.Get(middle, top), kMagenta) << "no notch between " << left << " and " << right;
    EXPECT_NE(icon.Get(middle + (right - left) % 2, top), kMagenta);
  }
}

}  // namespace
}  // namespace lm::art
