/*
 * Writes text to the video memory of a headless PC and checks where it lands, through the screen
 * routines and by reading raw bytes. The address of a cell is built from a segment chosen by the
 * mode, an offset for the active page and an offset within that page. Saving and restoring is
 * checked by comparing whole screen images.
 */
#include "screen/text_output.h"

#include <gtest/gtest.h>

#include "platform/pc/bios/bios_video.h"
#include "screen/video_cursor_keys.h"
#include "tests/headless_pc.h"

namespace lm {
namespace {

TEST(TextOutput, MakeAttribute) {
  EXPECT_EQ(MakeAttribute(15, 1), 0x1F);
  EXPECT_EQ(MakeAttribute(0, 7), 0x70);
  EXPECT_EQ(MakeAttribute(7, 8), 0x87);
  // 15 + 16 * 16 = 271, and 271 - 256 = 15.
  EXPECT_EQ(MakeAttribute(15, 16), 0x0F);  // modulo 256
}

TEST(TextOutput, WriteAtClipsAtTheRightEdgeOnly) {
  lmtest::HeadlessPc pc;
  WriteAt(75, 3, "0123456789", 0x1E);
  // Columns 75 to 80 have room for six of the ten characters.
  EXPECT_EQ(pc.Row(3, 75, 80), "012345");
  EXPECT_EQ(pc.Attr(80, 3), 0x1E);
  EXPECT_EQ(pc.Char(1, 4), ' ');  // nothing wrapped into the next row
  const uint64_t before = pc.memory().VideoGeneration();
  WriteAt(81, 3, "X", 0x1E);
  WriteAt(10, 3, "", 0x1E);
  // An unchanged generation shows that neither call touched video memory, which is stronger than
  // finding the text unchanged.
  EXPECT_EQ(pc.memory().VideoGeneration(), before);
  EXPECT_EQ(pc.Char(1, 4), ' ');
}

TEST(TextOutput, ReadCellGivesBackWhatWriteAtStored) {
  lmtest::HeadlessPc pc;
  WriteAt(40, 12, "A", 0x1E);
  uint8_t c = 0;
  Attribute a = 0;
  ReadCell(40, 12, c, a);
  EXPECT_EQ(c, 0x41);
  EXPECT_EQ(a, 0x1E);
}

TEST(TextOutput, SegmentsAndPageOffsetsFollowModeAndPage) {
  lmtest::HeadlessPc pc;
  struct Case {
    uint8_t mode, page;
    uint16_t segment, page_offset, cell_1_2;
  } cases[] = {
      {3, 0, 0xB800, 0x0000, 160}, {3, 1, 0xB800, 0x1000, 160}, {3, 7, 0xB800, 0x7000, 160},
      {1, 1, 0xB800, 0x0800, 80},  {0, 7, 0xB800, 0x3800, 80},  {7, 0, 0xB000, 0x0000, 160},
  };
  // Pages are 0x1000 bytes apart with 80 columns and 0x800 with 40, so page 7 of mode 0 starts at
  // 7 * 0x800 = 0x3800. CellOffset leaves the page out: row 2 begins 160 or 80 bytes in on any
  // page.
  for (const Case& c : cases) {
    SetVideoMode(c.mode);
    pc::bios::SelectActivePage(c.page);
    EXPECT_EQ(VideoSegment(), c.segment) << int(c.mode);
    EXPECT_EQ(PageOffset(), c.page_offset) << int(c.mode) << "/" << int(c.page);
    EXPECT_EQ(CellOffset(1, 2), c.cell_1_2);
  }
}

TEST(TextOutput, WritesLandOnTheActivePageOfTheMode) {
  lmtest::HeadlessPc pc;
  SetVideoMode(7);
  WriteAt(1, 1, "M", 0x07);
  EXPECT_EQ(pc.memory().Byte(0xB000, 0), 'M');
  SetVideoMode(1);
  pc::bios::SelectActivePage(1);
  WriteAt(2, 2, "P", 0x07);
  // Page 1 starts at 0x0800, row 2 is 80 bytes further, and column 2 another 2.
  EXPECT_EQ(pc.memory().Byte(0xB800, 0x0800 + 80 + 2), 'P');
}

TEST(TextOutput, SaveAndRestoreGiveBackEveryCell) {
  lmtest::HeadlessPc pc;
  for (int row = 1; row <= 25; ++row) {
    // Each row gets its own letter and attribute, so a row restored to the wrong place would show.
    WriteAt(1, static_cast<uint8_t>(row), String255(std::string(80, static_cast<char>('A' + row))),
            static_cast<Attribute>(row));
  }
  ScreenImage saved;
  SaveScreen(saved);
  WriteAt(1, 1, "changed", 0x4F);
  WriteAt(70, 25, "changed", 0x4F);
  RestoreScreen(saved);
  ScreenImage after;
  SaveScreen(after);
  EXPECT_EQ(saved.bytes, after.bytes);
  EXPECT_EQ(pc.Char(80, 25), 'A' + 25);
  EXPECT_EQ(pc.Attr(1, 1), 1);
}

}  // namespace
}  // namespace lm
