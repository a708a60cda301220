// The paced loop every display on a real host runs, over a host of the
// test's own that records what the loop asks of it (and never sleeps).
#include "platform/video/display_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/pc/cga_layout.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

class RecordingHost : public DisplayAdapter {
 public:
  bool BeginTurn(Machine&) override { return true; }
  void TakeInput(Machine&) override { ++inputs; }
  void WaitForEvents(Machine&, int64_t timeout_us) override { waits.push_back(timeout_us); }
  bool CanDraw() const override { return can_draw; }
  Drawn DrawFrame(Machine& machine, const FrameSource&, int64_t, bool) override {
    screen = ReadActiveScreen(machine.memory());
    ++frames;
    return {.outcome = Drawn::Outcome::kShown, .screen = &screen};
  }
  std::optional<int64_t> InputDeadline(int64_t) const override { return input_deadline; }
  std::optional<int64_t> LongestBusyUs() const override { return longest_busy; }
  void WaitBegins(Machine&, const TurnInfo&) override { ++waits_begun; }

  bool can_draw = true;
  std::optional<int64_t> input_deadline;
  std::optional<int64_t> longest_busy;
  int inputs = 0;
  int frames = 0;
  int waits_begun = 0;
  std::vector<int64_t> waits;
  ActiveScreen screen;
};

constexpr TurnInfo kBusy{.kind = PollKind::kKeyboard, .idle = false};
constexpr TurnInfo kWaiting{.kind = PollKind::kKeyboard, .idle = true, .counting_ticks = true};

class DisplayLoopTest : public ::testing::Test {
 protected:
  // A change on the screen, so that the next frame is a new one.
  void ChangeScreen() {
    pc_.memory().SetWord(kColorSegment, 0, static_cast<uint16_t>(0x0700 | ++character_));
  }
  // Busy turns for at least `ms` of real time; the milliseconds they took.
  int64_t BusyFor(int ms) {
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) loop_.Turn(pc_.machine(), kBusy);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
  }

  lmtest::PlatformPc pc_;
  RecordingHost host_;
  DisplayLoop loop_{host_};
  uint8_t character_ = 'A';
};

TEST_F(DisplayLoopTest, AFrameHeldWhenTheHostCanNoLongerDrawNeverCutsTheWaitForThePcShort) {
  // A terminal made too small with a frame held: were the frame's deadline
  // kept, the program would run unpaced and far ahead of real time.
  loop_.Present(pc_.machine(), true);
  ChangeScreen();
  loop_.Present(pc_.machine(), false);
  ASSERT_TRUE(loop_.frames().held());
  host_.can_draw = false;
  pc_.machine().AdvanceTime(80'000);  // the modelled PC 80 ms ahead
  loop_.Turn(pc_.machine(), kBusy);
  ASSERT_FALSE(host_.waits.empty());
  EXPECT_GT(host_.waits.back(), 40'000);
  EXPECT_EQ(host_.frames, 1);
}

TEST_F(DisplayLoopTest, AWaitingTurnShowsTheScreenAtOnceAndSleepsToTheNearestDeadline) {
  loop_.Present(pc_.machine(), true);
  ChangeScreen();
  loop_.Present(pc_.machine(), false);  // held by the frame rate
  host_.input_deadline = 3'000;
  loop_.Turn(pc_.machine(), kWaiting);
  EXPECT_EQ(host_.frames, 2) << "the held frame goes out as the program starts waiting";
  ASSERT_EQ(host_.waits.size(), 1u);
  EXPECT_LE(host_.waits[0], 3'000);
  host_.input_deadline.reset();
  loop_.Turn(pc_.machine(), kWaiting);
  ASSERT_EQ(host_.waits.size(), 2u);
  EXPECT_LE(host_.waits[1], pacing::kLongestTickWaitUs);
  EXPECT_EQ(host_.waits_begun, 1) << "one wait, begun once";
  loop_.Turn(pc_.machine(), kBusy);
  loop_.Turn(pc_.machine(), kWaiting);
  EXPECT_EQ(host_.waits_begun, 2);
}

TEST_F(DisplayLoopTest, ABusyProgramsTurnsLookAtTheHostAtMostOnceAMillisecond) {
  for (int i = 0; i < 1000; ++i)
    loop_.Turn(pc_.machine(), {.kind = PollKind::kTimer, .idle = false});
  EXPECT_EQ(host_.inputs, 0) << "a read of the tick count is no look at the keyboard";
  const int64_t ms = BusyFor(20);
  EXPECT_GE(host_.inputs, 1);
  EXPECT_LE(host_.inputs, ms + 1);
  EXPECT_TRUE(host_.waits.empty()) << "a host that needs no turn of its own gets none";
}

TEST_F(DisplayLoopTest, AHostThatNeedsATurnGetsOneWhenTheProgramIsBusyTooLong) {
  host_.longest_busy = 2'000;
  const int64_t ms = BusyFor(20);
  ASSERT_GE(host_.waits.size(), 2u);
  EXPECT_LE(static_cast<int64_t>(host_.waits.size()), ms / 2 + 1);
  for (const int64_t wait : host_.waits) EXPECT_EQ(wait, 0);
}

}  // namespace
}  // namespace pc
