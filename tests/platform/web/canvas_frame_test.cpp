#include "platform/web/canvas_frame.h"

#include <gtest/gtest.h>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/video/screen_reader.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

// Real times inside the blink phases: text shown and cursor on; text shown
// and cursor off; text hidden.
constexpr int64_t kCursorOn = 10'000;
constexpr int64_t kCursorOff = kCgaCursorBlinkHalfPeriodMicros + 10'000;
constexpr int64_t kTextHidden = kCgaBlinkHalfPeriodMicros + 10'000;

Rgb PixelAt(const CanvasFrame& frame, int x, int y) {
  const uint8_t* p = frame.rgba() + (y * kRenderWidth + x) * 4;
  return {p[0], p[1], p[2]};
}

class CanvasFrameTest : public ::testing::Test {
 protected:
  void Cell(int column, int row, uint8_t ch, uint8_t attr) {
    pc_.memory().SetWord(kColorSegment, static_cast<uint16_t>((row * 80 + column) * 2),
                         static_cast<uint16_t>(attr << 8 | ch));
  }

  // One frame as the page's display makes it.
  std::vector<Box> Update(int64_t now) {
    const FrameSource source = keeper_.Wanted(pc_.memory(), now, /*draws_cursor=*/false);
    std::vector<Box> changed = frame_.Update(pc_.memory(), source, now);
    keeper_.Presented(source, frame_.screen(), now);
    return changed;
  }

  lmtest::PlatformPc pc_;
  FrameKeeper keeper_;
  CanvasFrame frame_;
};

TEST_F(CanvasFrameTest, TheWholeScreenFirstThenNothingUntilItChanges) {
  auto changed = Update(kCursorOff);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].width, kRenderWidth);
  EXPECT_EQ(changed[0].height, kRenderHeight);
  EXPECT_TRUE(Update(kCursorOff).empty());
  Cell(5, 5, 'A', 0x1E);
  pc_.memory().NoteVideoChanged();
  EXPECT_EQ(Update(kCursorOff).size(), 1u);
  // The picture is the renderer's, opaque.
  RgbImage image;
  RenderScreen(ReadActiveScreen(pc_.memory()), true, image);
  for (int y = 0; y < kRenderHeight; y += 7) {
    for (int x = 0; x < kRenderWidth; x += 5) {
      ASSERT_EQ(PixelAt(frame_, x, y), image.At(x, y)) << x << "," << y;
      ASSERT_EQ(frame_.rgba()[(y * kRenderWidth + x) * 4 + 3], 0xFF);
    }
  }
}

TEST_F(CanvasFrameTest, TheCursorIsItsCellsLinesInTheCellsColourAndNotInThePicture) {
  // Mode 3's underline cursor (lines 6-7 of 8) on a yellow-on-blue cell.
  Cell(10, 3, ' ', 0x1E);
  bios::SetCursorPosition(0, 3, 10);
  Update(kCursorOn);
  ASSERT_TRUE(frame_.cursor());
  const CursorMark box = *frame_.cursor();
  EXPECT_EQ(box.x, 80);
  EXPECT_EQ(box.y, 3 * 16 + 12);
  EXPECT_EQ(box.width, 8);
  EXPECT_EQ(box.height, 4);
  EXPECT_EQ(box.color, 14);
  EXPECT_EQ(PixelAt(frame_, 80, 3 * 16 + 13), kCgaColors[1]);  // the page draws it over

  // Moving it changes no pixel of the picture; the box follows.
  bios::SetCursorPosition(0, 3, 11);
  EXPECT_TRUE(Update(kCursorOff).empty());
  EXPECT_EQ(frame_.cursor()->x, 88);
  EXPECT_EQ(frame_.cursor()->color, 7);  // that cell's own grey
  // A 40-column mode's cells are 16 pixels wide.
  bios::SetVideoMode(1);
  bios::SetCursorPosition(0, 2, 5);
  Update(kCursorOn);
  EXPECT_EQ(frame_.cursor()->x, 80);
  EXPECT_EQ(frame_.cursor()->width, 16);
}

TEST_F(CanvasFrameTest, BlinkingTextFollowsTheBlinkPhase) {
  Cell(0, 0, 'X', 0x8F);  // white, blinking
  Update(kCursorOff);
  RgbImage shown;
  RenderScreen(ReadActiveScreen(pc_.memory()), true, shown);
  const auto hidden = Update(kTextHidden + kCgaCursorBlinkHalfPeriodMicros);
  ASSERT_FALSE(hidden.empty());
  bool differs = false;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) differs |= !(PixelAt(frame_, x, y) == shown.At(x, y));
  EXPECT_TRUE(differs);
  EXPECT_EQ(keeper_.ToNextBlink(kTextHidden, false), kCgaBlinkHalfPeriodMicros - 10'000);
}

TEST_F(CanvasFrameTest, NothingBlinksNothingToWakeFor) {
  Update(kCursorOn);  // a cursor, which the page blinks
  EXPECT_EQ(keeper_.ToNextBlink(kCursorOn, false), std::nullopt);
}

}  // namespace
}  // namespace pc
