// What every display keeps between frames: the frame-rate hold, the blink
// phases, and the pixel display's kept picture with its damage.
#include "platform/video/frame_keeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/pc/bios/bios_video.h"
#include "platform/video/screen_picture.h"
#include "platform/video/screen_render.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

class FrameKeeperTest : public ::testing::Test {
 protected:
  void Cell(int column, int row, uint8_t ch, uint8_t attr) {
    pc_.memory().SetWord(kColorSegment, static_cast<uint16_t>((row * 80 + column) * 2),
                         static_cast<uint16_t>(attr << 8 | ch));
  }
  // One frame as a display makes it, the screen read at now.
  FrameSource Present(int64_t now, bool draws_cursor = false) {
    const FrameSource source = keeper_.Wanted(pc_.memory(), now, draws_cursor);
    keeper_.Presented(source, ReadActiveScreen(pc_.memory()), now);
    return source;
  }

  lmtest::PlatformPc pc_;
  FrameKeeper keeper_;
};

TEST_F(FrameKeeperTest, AFrameWithinItsIntervalIsHeldUntilTheIntervalIsOver) {
  Present(1'000'000);
  EXPECT_TRUE(keeper_.Hold(1'010'000, kCgaFrameMicros, false));
  EXPECT_EQ(keeper_.HeldFrameWait(1'010'000, false), kCgaFrameMicros - 10'000);
  // Waiting only for the host to take the last frame: no deadline.
  EXPECT_EQ(keeper_.HeldFrameWait(1'000'000 + kCgaFrameMicros, true), std::nullopt);
  EXPECT_FALSE(keeper_.Hold(1'010'000, kCgaFrameMicros, /*force=*/true));
  EXPECT_FALSE(keeper_.Hold(1'000'000 + kCgaFrameMicros, kCgaFrameMicros, false));
  EXPECT_EQ(keeper_.HeldFrameWait(1'000'000 + kCgaFrameMicros, false), std::nullopt);
}

TEST_F(FrameKeeperTest, ASourceShownAlreadyIsNothingNewAndHoldsNothing) {
  const FrameSource shown = Present(0);
  keeper_.Hold(1'000, kCgaFrameMicros, false);
  EXPECT_FALSE(keeper_.IsNew(keeper_.Wanted(pc_.memory(), 1'000, false)));
  EXPECT_FALSE(keeper_.held());
  Cell(0, 0, 'A', 0x07);
  EXPECT_TRUE(keeper_.IsNew(keeper_.Wanted(pc_.memory(), 1'000, false)));
  keeper_.Invalidate();
  EXPECT_TRUE(keeper_.IsNew(shown));
}

TEST_F(FrameKeeperTest, TheBlinkPhasesCountOnlyWhereSomethingBlinks) {
  constexpr int64_t kHidden = kCgaBlinkHalfPeriodMicros + 1'000;  // text off, cursor on
  Present(0);
  EXPECT_FALSE(keeper_.something_blinks());
  // No blinking cell: the text phase changes nothing; the cursor's counts
  // for a display that draws it.
  EXPECT_FALSE(keeper_.IsNew(keeper_.Wanted(pc_.memory(), kHidden, false)));
  EXPECT_EQ(keeper_.ToNextBlink(1'000, false), std::nullopt);
  EXPECT_EQ(keeper_.ToNextBlink(1'000, true), kCgaCursorBlinkHalfPeriodMicros - 1'000);
  EXPECT_EQ(keeper_.Wanted(pc_.memory(), kCgaCursorBlinkHalfPeriodMicros, true).cursor_on, false);

  Cell(3, 3, 'X', 0x8F);  // white, blinking
  Present(1'000);
  EXPECT_TRUE(keeper_.something_blinks());
  EXPECT_TRUE(keeper_.IsNew(keeper_.Wanted(pc_.memory(), kHidden, false)));
  EXPECT_EQ(keeper_.ToNextBlink(kHidden, false), kCgaBlinkHalfPeriodMicros - 1'000);
}

TEST_F(FrameKeeperTest, TheKeptPictureReportsOnlyWhatChangedAndFollowsTheCursor) {
  ScreenPicture picture;
  auto update = [&](int64_t now) {
    return picture.Update(pc_.memory(), keeper_.Wanted(pc_.memory(), now, true), now);
  };
  const std::vector<Box> first = update(0);
  EXPECT_EQ(first, (std::vector<Box>{{0, 0, kRenderWidth, kRenderHeight}}));
  EXPECT_TRUE(update(1'000).empty());

  Cell(10, 2, 'A', 0x1E);
  const std::vector<Box> changed = update(2'000);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_GE(changed[0].x, 80);
  EXPECT_LE(changed[0].x + changed[0].width, 88);
  EXPECT_GE(changed[0].y, 32);
  EXPECT_LE(changed[0].y + changed[0].height, 48);

  // A cursor that moves changes no pixel of the picture, but the screen the
  // cursor is drawn from has it where it now stands.
  bios::SetCursorPosition(0, 7, 42);
  EXPECT_TRUE(update(3'000).empty());
  EXPECT_EQ(picture.screen().state.cursor_row, 7);
  EXPECT_EQ(picture.screen().state.cursor_column, 42);

  picture.Invalidate();
  EXPECT_EQ(update(4'000), first);
}

TEST_F(FrameKeeperTest, TheKeptTextPictureDrawnCellByCellIsTheWholeRendering) {
  // Cells change, blinking among them, across the blink's phases: the kept
  // picture is what a whole rendering draws, and every pixel that changed is
  // inside a box it reports.
  ScreenPicture picture;
  std::mt19937 random(7);
  picture.Update(pc_.memory(), keeper_.Wanted(pc_.memory(), 0, false), 0);
  RgbImage whole;
  for (int step = 1; step <= 40; ++step) {
    const int64_t now = step * 100'000;
    for (int k = 0; k < 3; ++k) {
      Cell(static_cast<int>(random() % 80), static_cast<int>(random() % 25),
           static_cast<uint8_t>('A' + random() % 26), static_cast<uint8_t>(random() % 256));
    }
    const RgbImage before = picture.picture();
    const std::vector<Box> boxes =
        picture.Update(pc_.memory(), keeper_.Wanted(pc_.memory(), now, false), now);
    RenderScreen(ReadActiveScreen(pc_.memory()), TextBlinkOn(now), whole);
    ASSERT_TRUE(picture.picture().pixels == whole.pixels) << "step " << step;
    for (int y = 0; y < whole.height; ++y) {
      for (int x = 0; x < whole.width; ++x) {
        if (before.At(x, y) == whole.At(x, y)) continue;
        ASSERT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                                [&](const Box& b) {
                                  return x >= b.x && x < b.x + b.width && y >= b.y &&
                                         y < b.y + b.height;
                                }))
            << "step " << step << ": " << x << "," << y << " changed outside the boxes";
      }
    }
  }
}

// Drawn cell by cell over the last picture, a text screen is what a whole
// drawing gives, with each changed row's pixels boxed: new characters,
// changed colours, and the blinking cells when the phase turns.
TEST_F(FrameKeeperTest, ACellByCellUpdateDrawsWhatAWholeDrawingDraws) {
  ScreenPicture picture;
  RgbImage whole;
  auto update = [&](int64_t now) {
    std::vector<Box> changed =
        picture.Update(pc_.memory(), keeper_.Wanted(pc_.memory(), now, false), now);
    keeper_.Presented(keeper_.Wanted(pc_.memory(), now, false), picture.screen(), now);
    RenderScreen(ReadActiveScreen(pc_.memory()), TextBlinkOn(now), whole);
    EXPECT_EQ(picture.picture().pixels, whole.pixels) << "at " << now;
    return changed;
  };
  update(0);
  Cell(70, 0, '1', 0x70);
  Cell(79, 24, 'Z', 0x1E);
  Cell(5, 24, ' ', 0x4F);  // a blank on a new background
  const std::vector<Box> changed = update(1'000);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].y, 0);
  EXPECT_GE(changed[0].x, 70 * 8);
  EXPECT_LE(changed[0].x + changed[0].width, 71 * 8);
  EXPECT_EQ(changed[1].x, 5 * 8);
  EXPECT_EQ(changed[1].x + changed[1].width, 80 * 8);
  EXPECT_EQ(changed[1].y, 24 * 16);
  // The same character again: nothing to draw.
  Cell(70, 0, '1', 0x70);
  EXPECT_TRUE(update(2'000).empty());

  Cell(40, 12, '9', 0x8F);  // blinking
  update(3'000);
  const std::vector<Box> hidden = update(kCgaBlinkHalfPeriodMicros + 1'000);
  ASSERT_EQ(hidden.size(), 1u);
  EXPECT_EQ(hidden[0].y / 16, 12);
  EXPECT_FALSE(update(2 * kCgaBlinkHalfPeriodMicros + 1'000).empty());

  // A mode change draws the screen whole.
  bios::SetVideoMode(1);
  update(3 * kCgaBlinkHalfPeriodMicros);
}

}  // namespace
}  // namespace pc
