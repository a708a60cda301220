/*
 * Checks cursor position, cursor shape and key reading against the emulated BIOS beneath them.
 * Positions here count from 1 while the BIOS counts from 0, and each page keeps its own cursor.
 * Keys reach the program from the keyboard buffer or from the display's script: PeekKey looks
 * without taking, ReadKeyEvent waits and takes.
 */
#include "screen/video_cursor_keys.h"

#include <gtest/gtest.h>

#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/bios/bios_video.h"
#include "tests/headless_pc.h"

namespace lm {
namespace {

std::pair<int, int> Shape() {
  uint8_t start = 0, end = 0;
  GetCursorShape(start, end);
  return {start, end};
}

TEST(Cursor, PositionsAreOneBased) {
  lmtest::HeadlessPc pc;
  SetCursorPos(1, 1);
  EXPECT_EQ(pc::bios::ReadCursor(0).row, 0);
  EXPECT_EQ(pc::bios::ReadCursor(0).column, 0);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  SetCursorPos(52, 13);
  EXPECT_EQ(CursorColumn(), 52);
  EXPECT_EQ(CursorRow(), 13);
}

TEST(Cursor, PositionFollowsTheActivePage) {
  lmtest::HeadlessPc pc;
  SetCursorPos(5, 5);
  pc::bios::SelectActivePage(1);
  SetCursorPos(10, 20);
  EXPECT_EQ(pc::bios::ReadCursor(1).column, 9);
  // Moving the cursor on page 1 leaves page 0 where it was, at column 5 - 1 = 4.
  EXPECT_EQ(pc::bios::ReadCursor(0).column, 4);
  EXPECT_EQ(CursorRow(), 20);
}

TEST(Cursor, StylesBeforeAndAfterAModeChange) {
  lmtest::HeadlessPc pc;
  // Must come before InitTextScreen, which remembers this shape; kCursorStartup brings it back
  // later in whatever mode is set.
  SetCursorShape(5, 7);  // what DOS left
  InitTextScreen();
  struct Case {
    uint8_t mode, style;
    std::pair<int, int> shape;
  } cases[] = {
      {3, kCursorUnderline, {6, 7}}, {7, kCursorUnderline, {11, 12}}, {3, kCursorStartup, {5, 7}},
      {4, kCursorStartup, {5, 7}},   {7, kCursorStartup, {5, 7}},     {3, kCursorHidden, {12, 0}},
      {3, kCursorBlock, {0, 12}},
  };
  for (const Case& c : cases) {
    SetVideoMode(c.mode);
    SelectCursor(c.style);
    EXPECT_EQ(Shape(), c.shape) << "mode " << int(c.mode) << " style " << int(c.style);
  }
  // Styles 4 and 255 are unknown and must leave the shape alone.
  SetCursorShape(1, 2);
  SelectCursor(4);
  SelectCursor(255);
  EXPECT_EQ(Shape(), std::make_pair(1, 2));
}

TEST(Keys, PeekWithAnEmptyAndAWaitingBuffer) {
  lmtest::HeadlessPc pc;
  // The script is empty from the start; this handler does nothing, so that peeking can simply
  // report no key.
  pc.display().set_on_script_end([](pc::Machine&) {});
  // Marker values, to show that a failed peek does not write to its argument.
  KeyEvent key{0x55, 0x66};
  EXPECT_FALSE(PeekKey(key));
  EXPECT_EQ(key.character, 0x55);
  EXPECT_EQ(key.scan, 0x66);

  pc::StoreKey(pc.memory(), pc::keys::kEnter);
  ASSERT_TRUE(PeekKey(key));
  EXPECT_EQ(key.character, pc::keys::kCharEnter);
  EXPECT_EQ(key.scan, pc::keys::kScanEnter);
  // Reading after the peek gives the same key and empties the buffer.
  KeyEvent taken;
  ReadKeyEvent(taken);
  EXPECT_EQ(taken.character, pc::keys::kCharEnter);
  EXPECT_EQ(taken.scan, pc::keys::kScanEnter);
  EXPECT_FALSE(pc::KeyWaiting(pc.memory()));
}

TEST(Keys, ReadKeyEventWaitsForTheScriptsKey) {
  lmtest::HeadlessPc pc;
  pc.display().Wait(500'000);
  pc.display().Key(0, pc::keys::kScanF1);
  KeyEvent key;
  ReadKeyEvent(key);
  EXPECT_EQ(key.character, 0);
  EXPECT_EQ(key.scan, pc::keys::kScanF1);
  // The emulated clock must have moved past the scripted wait before the key came.
  EXPECT_GE(pc.machine().clock().Elapsed(), 500'000);
}

}  // namespace
}  // namespace lm
