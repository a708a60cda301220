/*
 * Draws boxes on a headless PC and reads the cells back to check frame, interior and shadow. Width
 * and height passed to DrawBox are those of the interior, so the frame adds one cell on each side.
 * Areas are compared as lists of (column, row) pairs: CellsWithAttr collects what is on the
 * screen, Rect builds what is expected, and Sorted brings both into one order.
 */
#include "screen/boxes.h"

#include <gtest/gtest.h>

#include "screen/video_cursor_keys.h"
#include "tests/headless_pc.h"

namespace lm {
namespace {

// Which cells of the screen hold attribute a (columns 1 to width).
std::vector<std::pair<int, int>> CellsWithAttr(int width, Attribute a) {
  std::vector<std::pair<int, int>> cells;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= width; ++col) {
      uint8_t c = 0;
      Attribute attr = 0;
      ReadCell(static_cast<uint8_t>(col), static_cast<uint8_t>(row), c, attr);
      if (attr == a) cells.emplace_back(col, row);
    }
  }
  return cells;
}

std::vector<std::pair<int, int>> Rect(int c1, int r1, int c2, int r2) {
  std::vector<std::pair<int, int>> cells;
  for (int row = r1; row <= r2; ++row)
    for (int col = c1; col <= c2; ++col) cells.emplace_back(col, row);
  return cells;
}

// Orders by row and then column, the reverse of a pair's own order, and drops duplicates, because
// two overlapping strips may name the same cell twice.
std::vector<std::pair<int, int>> Sorted(std::vector<std::pair<int, int>> v) {
  std::sort(v.begin(), v.end(), [](auto a, auto b) {
    return std::tie(a.second, a.first) < std::tie(b.second, b.first);
  });
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

TEST(DrawBox, SolidBoxWithShadowInMode3) {
  lmtest::HeadlessPc pc;
  DrawBox(10, 4, 60, 14, 5, 0x70, 0x7F, 1);
  // Frame in columns 10-71, rows 4-19; interior 11-70 x 5-18.
  EXPECT_EQ(pc.Char(10, 4), 0xDB);
  EXPECT_EQ(pc.Char(11, 4), 0xDF);
  EXPECT_EQ(pc.Char(71, 4), 0xDB);
  EXPECT_EQ(pc.Char(40, 19), 0xDC);
  EXPECT_EQ(pc.Char(71, 19), 0xDB);
  EXPECT_EQ(Sorted(CellsWithAttr(80, 0x70)), Rect(11, 5, 70, 18));
  // The right strip and the bottom strip share columns 72 and 73 of row 20; Sorted removes the
  // repeats.
  auto shadow = Rect(72, 5, 73, 20);
  auto bottom = Rect(12, 20, 73, 20);
  shadow.insert(shadow.end(), bottom.begin(), bottom.end());
  EXPECT_EQ(Sorted(CellsWithAttr(80, 0x08)), Sorted(shadow));
}

TEST(DrawBox, ShadowIsOneColumnInFortyColumnModes) {
  lmtest::HeadlessPc pc;
  SetVideoMode(1);
  // The frame ends at column 2 + 10 + 1 = 13 and row 2 + 3 + 1 = 6, which leaves column 14 and row
  // 7 to the shadow.
  DrawBox(2, 2, 10, 3, 1, 0x70, 0x7F, 1);
  auto shadow = Rect(14, 3, 14, 7);
  auto bottom = Rect(3, 7, 14, 7);
  shadow.insert(shadow.end(), bottom.begin(), bottom.end());
  EXPECT_EQ(Sorted(CellsWithAttr(40, 0x08)), Sorted(shadow));
  uint8_t c = 0;
  Attribute a = 0;
  ReadCell(2, 2, c, a);
  EXPECT_EQ(c, 0xDA);
  ReadCell(13, 6, c, a);
  EXPECT_EQ(c, 0xD9);
}

TEST(DrawBox, FullWidthFrameClipsItsShadowAtColumn80) {
  lmtest::HeadlessPc pc;
  DrawBox(1, 2, 78, 21, 2, 0x1F, 0x1F, 1);
  EXPECT_EQ(pc.Char(1, 2), 0xC9);
  EXPECT_EQ(pc.Char(80, 2), 0xBB);
  EXPECT_EQ(pc.Char(1, 24), 0xC8);
  EXPECT_EQ(pc.Char(80, 24), 0xBC);
  EXPECT_EQ(pc.Char(80, 10), 0xBA);
  // The frame already reaches column 1 + 78 + 1 = 80, so the right strip has no room and just the
  // row below remains.
  EXPECT_EQ(Sorted(CellsWithAttr(80, 0x08)), Rect(3, 25, 80, 25));
}

TEST(DrawBox, StylesAboveFiveDrawDoubleLinesAndZeroSizesStillFrame) {
  lmtest::HeadlessPc pc;
  DrawBox(1, 1, 3, 1, 9, 0x07, 0x1F, 0);
  EXPECT_EQ(pc.Char(1, 1), 0xC9);
  EXPECT_EQ(pc.Char(2, 1), 0xCD);
  // With an empty interior the four corners still meet as a 2 by 2 frame.
  DrawBox(10, 10, 0, 0, 1, 0x07, 0x1F, 0);
  EXPECT_EQ(pc.Row(10, 10, 12), "\xDA\xBF ");
  EXPECT_EQ(pc.Row(11, 10, 12), "\xC0\xD9 ");
}

TEST(DrawBox, ShadowKeepsTheCharactersUnderIt) {
  lmtest::HeadlessPc pc;
  // This cell lies just outside the frame's lower right corner, in its shadow: the attribute
  // changes but the letter stays.
  WriteAt(14, 7, "A", 0x1F);
  DrawBox(2, 2, 10, 3, 0, 0x70, 0x70, 1);
  EXPECT_EQ(pc.Char(14, 7), 'A');
  EXPECT_EQ(pc.Attr(14, 7), 0x08);
}

}  // namespace
}  // namespace lm
