/*
 * Drives the emulated video BIOS through its calls and checks what they leave in the BIOS data
 * area and in screen memory. The bios calls take no machine, so a PlatformPc must exist before the
 * first one. Text cells are read as character and attribute pairs, graphics as packed pixels in
 * interleaved banks. The tests rely on a fresh machine standing in 80-column text with blank cells
 * of attribute 0x07.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_video.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

uint16_t BdaWord(lmtest::PlatformPc& pc, uint16_t offset) {
  return pc.memory().Word(kBdaSegment, offset);
}

TEST(VideoBios, ModeSetFillsTheDataAreaAndClears) {
  struct Case {
    uint8_t mode;
    // Text modes clear to 0x0720, a space (0x20) in attribute 0x07, while graphics modes clear to
    // zero pixels.
    uint16_t columns, page_size, segment, clear_word, cursor;
  } cases[] = {
      {3, 80, 0x1000, kColorSegment, 0x0720, 0x0607},
      {1, 40, 0x0800, kColorSegment, 0x0720, 0x0607},
      {4, 40, 0x4000, kColorSegment, 0x0000, 0x0607},
      {6, 80, 0x4000, kColorSegment, 0x0000, 0x0607},
      {7, 80, 0x1000, kMonoTextSegment, 0x0720, 0x0B0C},
  };
  for (const Case& c : cases) {
    lmtest::PlatformPc pc;
    // The screen, page 2's cursor and the active page are all disturbed first, so the values
    // checked below can only come from the mode set.
    pc.memory().SetWord(c.segment, 0x0100, 0x4141);
    bios::SetCursorPosition(2, 5, 5);
    bios::SelectActivePage(2);
    bios::SetVideoMode(c.mode);
    EXPECT_EQ(pc.memory().Byte(kBdaSegment, kBdaVideoMode), c.mode);
    EXPECT_EQ(BdaWord(pc, kBdaColumns), c.columns);
    EXPECT_EQ(BdaWord(pc, kBdaPageSize), c.page_size);
    EXPECT_EQ(pc.memory().Byte(kBdaSegment, kBdaActivePage), 0);
    // Each page's cursor takes one word, so page 2's lies 4 bytes in.
    EXPECT_EQ(BdaWord(pc, kBdaCursorPositions + 4), 0);
    EXPECT_EQ(BdaWord(pc, kBdaCursorShape), c.cursor);
    EXPECT_EQ(pc.memory().Word(c.segment, 0x0100), c.clear_word) << int(c.mode);
    // This is the last word of 16 KB, far past the first text page, so the clear must cover every
    // page and not just the visible one.
    EXPECT_EQ(pc.memory().Word(c.segment, 0x3FFE), c.clear_word) << int(c.mode);
  }
}

TEST(VideoBios, ModeFourStartsOnTheBrightPaletteAndTheIntrosCallsMakeModeSixBlue) {
  lmtest::PlatformPc pc;
  bios::SetVideoMode(4);
  EXPECT_EQ(pc.memory().Byte(kBdaSegment, kBdaColorSelect), 0x30);  // palette 1, intense
  bios::SetVideoMode(6);
  EXPECT_EQ(pc.memory().Byte(kBdaSegment, kBdaColorSelect) & 0x0F, 15);  // white pixels
  bios::SetColorPalette(0, 1);
  bios::SetColorPalette(1, 0);
  // The first call puts colour 1 in the low bits, the second selects palette 0. Comparing the
  // whole byte also proves that the bits for palette 1 and intensity are off.
  EXPECT_EQ(pc.memory().Byte(kBdaSegment, kBdaColorSelect), 0x01);  // blue, palette 0
  EXPECT_EQ(bios::GetVideoState().mode, 6);
}

// Each row of the mode table is the mode its name says: a swapped row would
// give a mode another's width, memory or kind.
TEST(VideoBios, EachModeIsTheModeItsNameSays) {
  for (uint8_t mode = 0; mode < 8; ++mode) {
    const VideoModeInfo info = DescribeVideoMode(mode);
    const std::string name = info.name;
    SCOPED_TRACE(std::to_string(mode) + ": " + name);
    EXPECT_TRUE(info.known);
    // Comparing the two truths catches both errors: a text mode not flagged as text, and a
    // graphics mode that is.
    EXPECT_EQ(info.text, name.find("text") != std::string::npos);
    EXPECT_EQ(info.segment == kMonoTextSegment, name.find("monochrome") != std::string::npos);
    const bool burst_off = name.find("no colour burst") != std::string::npos;
    // Bit 2 of the mode-control register turns the colour burst off; the
    // two-colour mode has it set but no colours to lose.
    if (info.text || info.columns == 40) {
      EXPECT_EQ(burst_off, (info.mode_control & 0x04) != 0);
    }
    if (info.text) {
      EXPECT_EQ(name.substr(0, 5), std::to_string(info.columns) + "x25");
    } else {
      // A character is 8 pixels wide, so 40 columns make 320 pixels and 80 make 640.
      EXPECT_EQ(name.substr(0, 7), info.columns == 40 ? "320x200" : "640x200");
    }
  }
  EXPECT_FALSE(DescribeVideoMode(0x12).known);
}

TEST(VideoBios, CursorIsKeptPerPage) {
  lmtest::PlatformPc pc;
  bios::SetCursorPosition(0, 3, 4);
  bios::SetCursorPosition(1, 10, 20);
  // The shape is set without a page number, unlike the positions: one shape serves all pages.
  bios::SetCursorShape(1, 2);
  EXPECT_EQ(bios::ReadCursor(0).row, 3);
  EXPECT_EQ(bios::ReadCursor(0).column, 4);
  EXPECT_EQ(bios::ReadCursor(1).row, 10);
  EXPECT_EQ(bios::ReadCursor(1).column, 20);
  EXPECT_EQ(bios::ReadCursor(1).start_line, 1);
  EXPECT_EQ(bios::ReadCursor(1).end_line, 2);
  bios::SelectActivePage(1);
  EXPECT_EQ(bios::GetVideoState().active_page, 1);
  // Page 1 starts one page size into screen memory, 0x1000 bytes for 80-column text.
  EXPECT_EQ(BdaWord(pc, kBdaPageStart), 0x1000);
}

TEST(VideoBios, AnUnknownModeIsRecordedAndShowsNothing) {
  lmtest::PlatformPc pc;
  pc.memory().SetWord(kColorSegment, 0, 0x1F41);
  bios::SetVideoMode(0x12);
  EXPECT_EQ(bios::GetVideoState().mode, 0x12);
  // A known text mode would have cleared this cell to 0x0720.
  EXPECT_EQ(pc.memory().Word(kColorSegment, 0), 0x1F41);
}

class Teletype : public ::testing::Test {
 protected:
  void Type(std::string_view text, uint8_t page = 0) {
    // The 3 is a colour for graphics modes. In text the cell keeps the attribute it has.
    for (char c : text) bios::TeletypeOutput(static_cast<uint8_t>(c), page, 3);
  }
  uint8_t CharAt(int row, int column, uint16_t page_start = 0) {
    // Two bytes a cell, character first: row 1, column 1 is at (80 + 1) * 2 = 162, its attribute
    // at 163.
    return pc_.memory().Byte(kColorSegment,
                             static_cast<uint16_t>(page_start + (row * 80 + column) * 2));
  }
  uint8_t AttrAt(int row, int column) {
    return pc_.memory().Byte(kColorSegment, static_cast<uint16_t>((row * 80 + column) * 2 + 1));
  }
  lmtest::PlatformPc pc_;
};

TEST_F(Teletype, ControlCharacters) {
  // Backspace moves without erasing, so X lands on the b in column 1. After the return Y replaces
  // the a, the line feed goes down in column 1, and Z leaves the cursor in column 2. The bell
  // moves nothing.
  Type("ab\bX\rY\nZ\a");
  EXPECT_EQ(CharAt(0, 0), 'Y');
  EXPECT_EQ(CharAt(0, 1), 'X');
  EXPECT_EQ(CharAt(1, 1), 'Z');  // LF keeps the column
  EXPECT_EQ(pc_.display().bells(), 1);
  EXPECT_EQ(bios::ReadCursor(0).row, 1);
  EXPECT_EQ(bios::ReadCursor(0).column, 2);
  Type("\r\b");  // backspace at column 0 stays there
  EXPECT_EQ(bios::ReadCursor(0).column, 0);
}

TEST_F(Teletype, WrapsAtTheLastColumnAndScrollsAtTheLastRow) {
  bios::SetCursorPosition(0, 24, 78);
  pc_.memory().SetByte(kColorSegment, 0, 'T');  // the top row scrolls away
  pc_.memory().SetByte(kColorSegment, 160, 'S');
  // The last cell gets an attribute of its own, so 0x07 on the new row shows that the fill comes
  // from column 0, where the cursor has wrapped to, and not from the cell just written.
  pc_.memory().SetByte(kColorSegment, static_cast<uint16_t>((24 * 80 + 79) * 2 + 1), 0x1E);
  // The 2 fills column 79 and the wrap scrolls at once, without waiting for another character, so
  // both digits end on row 23.
  Type("12");
  EXPECT_EQ(bios::ReadCursor(0).row, 24);
  EXPECT_EQ(bios::ReadCursor(0).column, 0);
  EXPECT_EQ(CharAt(0, 0), 'S');
  EXPECT_EQ(CharAt(23, 78), '1');
  EXPECT_EQ(CharAt(23, 79), '2');
  EXPECT_EQ(CharAt(24, 0), ' ');
  EXPECT_EQ(AttrAt(24, 0), 0x07);  // the attribute found at the cursor
  Type("\n");
  EXPECT_EQ(CharAt(22, 79), '2');
}

TEST_F(Teletype, WritesOnTheGivenPage) {
  bios::SetCursorPosition(1, 2, 3);
  Type("P", 1);
  EXPECT_EQ(CharAt(2, 3, 0x1000), 'P');
  EXPECT_EQ(CharAt(2, 3), ' ');
  EXPECT_EQ(bios::ReadCursor(1).column, 4);
  EXPECT_EQ(bios::ReadCursor(0).column, 0);
}

}  // namespace
}  // namespace pc

namespace pc {
namespace {

TEST(VideoBios, TeletypeInGraphicsModesDrawsTheRomShapes) {
  lmtest::PlatformPc pc;
  bios::SetVideoMode(6);
  bios::SetCursorPosition(0, 1, 2);
  bios::TeletypeOutput(0xDB, 0, 1);  // a full block: every pixel of the cell lit
  for (int line = 0; line < 8; ++line) {
    const int y = 8 + line;
    EXPECT_EQ(
        pc.memory().Byte(kColorSegment, static_cast<uint16_t>((y % 2) * 8192 + (y / 2) * 80 + 2)),
        0xFF);
  }
  EXPECT_EQ(bios::ReadCursor(0).column, 3);
  bios::SetVideoMode(4);
  // The mode set has sent the cursor home, so the block goes to the top left. At two bits a pixel
  // its 8 pixels take two bytes.
  bios::TeletypeOutput(0xDB, 0, 2);  // colour 2 in every pixel: 10 10 10 10
  EXPECT_EQ(pc.memory().Byte(kColorSegment, 0), 0xAA);
  EXPECT_EQ(pc.memory().Byte(kColorSegment, 1), 0xAA);
  bios::SetCursorPosition(0, 24, 0);
  bios::TeletypeOutput('\n', 0, 2);  // the last row scrolls eight scan lines
  EXPECT_EQ(pc.memory().Byte(kColorSegment, 0), 0x00);
}

}  // namespace
}  // namespace pc
