/*
 * Puts bytes into a simulated PC's colour memory, sets modes, pages and cursors through the BIOS
 * calls, and checks what is read back and drawn from them. ReadActiveScreen turns the memory into
 * an ActiveScreen, whose cells or pixels are compared directly or handed on to RenderScreen and
 * RenderPicture. The BIOS calls take no machine argument, so the PlatformPc is constructed before
 * them in each test that uses them.
 */
#include "platform/video/screen_reader.h"

#include <gtest/gtest.h>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/vga_font.h"
#include "platform/video/screen_render.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

TEST(ScreenReader, ReadsTheActivePageItsCursorAndLook) {
  lmtest::PlatformPc pc;
  bios::SetVideoMode(1);  // 40 columns: pages of 2 KiB
  bios::SelectActivePage(2);
  // Page 2's cursor is set first and page 0's after it, so a reader that took page 0's or the
  // latest position would report 1,1 instead of 4,39.
  bios::SetCursorPosition(2, 4, 39);
  bios::SetCursorPosition(0, 1, 1);
  bios::SetCursorShape(0, 7);
  // Page 2 starts at 2 * 0x0800 = 0x1000, and row 3, column 5 is 250 bytes further on. The low
  // byte 0x41 is the character, the high byte 0x9E its attribute.
  pc.memory().SetWord(kColorSegment, 2 * 0x0800 + (3 * 40 + 5) * 2, 0x9E41);

  const ActiveScreen screen = ReadActiveScreen(pc.memory());
  EXPECT_TRUE(screen.state.text && screen.state.known);
  EXPECT_EQ(screen.state.columns, 40);
  EXPECT_EQ(screen.state.page, 2);
  EXPECT_EQ(screen.state.cursor_column, 39);
  EXPECT_EQ(screen.state.cursor_row, 4);
  EXPECT_EQ(screen.state.cursor_look, CursorLook::kBlock);
  EXPECT_TRUE(screen.state.blink_enabled);
  EXPECT_EQ(screen.Cell(3, 5).character, 'A');
  EXPECT_EQ(screen.Cell(3, 5).attribute, 0x9E);
  EXPECT_EQ(screen.Cell(0, 0).attribute, 0x07);
}

TEST(ScreenReader, CursorShapesGiveTheirLooks) {
  struct Case {
    uint8_t start, end;
    CursorLook look;
  } cases[] = {{6, 7, CursorLook::kUnderline}, {0x0B, 0x0C, CursorLook::kUnderline},
               {0, 7, CursorLook::kBlock},     {2, 7, CursorLook::kBlock},
               {0x20, 7, CursorLook::kHidden}, {7, 6, CursorLook::kHidden}};
  for (const Case& c : cases) {
    EXPECT_EQ(CursorLookOf(c.start, c.end), c.look) << int(c.start) << "," << int(c.end);
  }
}

TEST(ScreenReader, GraphicsModesGiveTheImageAndItsPalette) {
  lmtest::PlatformPc pc;
  bios::SetVideoMode(4);
  // Mode 4 packs four pixels of two bits into a byte, leftmost in the top bits. Byte 1 of the line
  // therefore holds pixels 4 to 7, here with the values 0, 1, 2 and 3.
  pc.memory().SetByte(kColorSegment, CgaScanLineOffset(1) + 1, 0b00011011);
  ActiveScreen screen = ReadActiveScreen(pc.memory());
  ASSERT_FALSE(screen.state.text);
  EXPECT_EQ(screen.width, 320);
  EXPECT_EQ(screen.height, 200);
  // Palette 1 at high intensity: black, light cyan, light magenta, white.
  const uint8_t want[] = {0, 11, 13, 15};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(screen.PixelColor(4 + x, 1), want[x]) << x;
  EXPECT_EQ(screen.PixelColor(4, 0), 0);

  bios::SetVideoMode(6);
  bios::SetColorPalette(0, 1);  // lit pixels blue
  // Mode 6 has one bit per pixel, so bit 0 of byte 79 is pixel 79 * 8 + 7 = 639, the last one of
  // the last line.
  pc.memory().SetByte(kColorSegment, CgaScanLineOffset(199) + 79, 0x01);
  screen = ReadActiveScreen(pc.memory());
  EXPECT_EQ(screen.width, 640);
  EXPECT_EQ(screen.PixelColor(639, 199), 1);
  EXPECT_EQ(screen.PixelColor(638, 199), 0);
}

TEST(ScreenRender, PictureAtItsOwnSizeMatchesTheDoubledScreen) {
  lmtest::PlatformPc pc;
  for (uint8_t mode : {4, 6}) {
    bios::SetVideoMode(mode);
    for (uint16_t i = 0; i < kCgaImageBytes; i += 7) {
      pc.memory().SetByte(kColorSegment, i, static_cast<uint8_t>(i * 37));
    }
    const ActiveScreen screen = ReadActiveScreen(pc.memory());
    RgbImage picture, doubled;
    RenderPicture(screen, picture);
    RenderScreen(screen, true, doubled);
    ASSERT_EQ(picture.width, mode == 4 ? 320 : 640);
    ASSERT_EQ(picture.height, 200);
    ASSERT_EQ(doubled.width, kRenderWidth);
    ASSERT_EQ(doubled.height, kRenderHeight);
    const int sx = kRenderWidth / picture.width;
    // Counted rather than expected pixel by pixel, so a broken rendering gives one number per mode
    // and not a message for each pixel.
    int differences = 0;
    for (int y = 0; y < kRenderHeight; ++y) {
      for (int x = 0; x < kRenderWidth; ++x) {
        differences += !(doubled.At(x, y) == picture.At(x / sx, y / 2));
      }
    }
    EXPECT_EQ(differences, 0) << int(mode);
  }
}

TEST(ScreenRender, DrawsIntoTheCallersImageWithoutReallocating) {
  lmtest::PlatformPc pc;
  RgbImage image;
  RenderScreen(ReadActiveScreen(pc.memory()), true, image);
  // The second drawing has the same size, so the pixel buffer must stay at this address.
  const Rgb* storage = image.pixels.data();
  pc.memory().SetWord(kColorSegment, 0, 0x1FDB);  // a full block, white on blue
  RenderScreen(ReadActiveScreen(pc.memory()), true, image);
  EXPECT_EQ(image.pixels.data(), storage);
  EXPECT_EQ(image.At(0, 0), kCgaColors[15]);
  EXPECT_EQ(image.At(8, 0), kCgaColors[0]);
}

TEST(ScreenRender, TextUsesTheBuiltInFontAndBlinks) {
  lmtest::PlatformPc pc;
  pc.memory().SetWord(kColorSegment, 0, 0x8F41);  // a blinking white A
  const uint8_t* glyph = VgaFont::Vga16().Glyph('A');
  RgbImage shown, hidden;
  RenderScreen(ReadActiveScreen(pc.memory()), true, shown);
  RenderScreen(ReadActiveScreen(pc.memory()), false, hidden);
  int lit = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 of a glyph row is its leftmost pixel: x = 0 tests 0x80, x = 7 tests 0x01.
      const bool on = glyph[y] & (0x80 >> x);
      lit += on;
      EXPECT_EQ(shown.At(x, y), kCgaColors[on ? 15 : 0]) << x << "," << y;
      EXPECT_EQ(hidden.At(x, y), kCgaColors[0]);
    }
  }
  EXPECT_GT(lit, 20);  // the font is there: an A has many lit pixels
}

}  // namespace
}  // namespace pc
