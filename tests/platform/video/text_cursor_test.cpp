#include "platform/video/text_cursor.h"

#include <gtest/gtest.h>

#include "platform/pc/bios/bios_video.h"
#include "platform/pc/segments.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

// The pixel rows of the 16-row cell a cursor shape covers: the CGA's cell
// has 8 scan lines, the monochrome adapter's 14.
TEST(TextCursor, ShapesCoverTheirScanLinesOfTheCell) {
  struct Case {
    uint8_t mode;
    uint16_t shape;
    int first_row;  // -1: no cursor
    int rows;
  } cases[] = {
      {3, 0x0607, 12, 4},  // the CGA underline
      {3, 0x0007, 0, 16},  // a block
      {3, 0x000C, 0, 16},  // a block asked for past the cell's last line
      {3, 0x0D0E, -1, 0},  // lines the CGA's cell does not have
      {7, 0x0B0C, 12, 2},  // the monochrome underline
      {3, 0x2607, -1, 0},  // the "no cursor" bit
      {3, 0x0C00, -1, 0},  // start below end
      {4, 0x0607, -1, 0},  // graphics modes have no cursor
  };
  for (const Case& c : cases) {
    lmtest::PlatformPc pc;
    bios::SetVideoMode(c.mode);
    bios::SetCursorShape(static_cast<uint8_t>(c.shape >> 8), static_cast<uint8_t>(c.shape & 0xFF));
    bios::SetCursorPosition(0, 2, 5);
    const auto mark = CursorMarkOf(ReadActiveScreen(pc.memory()));
    if (c.first_row < 0) {
      EXPECT_FALSE(mark) << std::hex << c.shape << " mode " << int{c.mode};
      continue;
    }
    ASSERT_TRUE(mark) << std::hex << c.shape;
    EXPECT_EQ(mark->y, 2 * 16 + c.first_row) << std::hex << c.shape;
    EXPECT_EQ(mark->height, c.rows) << std::hex << c.shape;
    EXPECT_EQ(mark->x, 5 * 8);
  }
}

TEST(TextCursor, DrawnInTheForegroundOfItsCell) {
  lmtest::PlatformPc pc;
  pc.memory().SetWord(kColorSegment, (2 * 80 + 5) * 2, 0x1E00 | ' ');  // yellow on blue
  bios::SetCursorPosition(0, 2, 5);
  const ActiveScreen screen = ReadActiveScreen(pc.memory());
  RgbImage image;
  RenderScreen(screen, true, image);
  const auto mark = CursorMarkOf(screen);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->color, 14);
  EXPECT_EQ(image.At(mark->x, mark->y), kCgaColors[1]);  // the picture has no cursor
  DrawCursorMark(*mark, image);
  EXPECT_EQ(image.At(mark->x, mark->y), kCgaColors[14]);
  EXPECT_EQ(image.At(mark->x + 7, mark->y + mark->height - 1), kCgaColors[14]);
  EXPECT_EQ(image.At(mark->x + 8, mark->y), kCgaColors[0]);  // the next cell, black, untouched
  EXPECT_EQ(image.At(mark->x, mark->y - 1), kCgaColors[1]);
}

}  // namespace
}  // namespace pc
