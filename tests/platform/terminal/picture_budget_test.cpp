// Pixel pictures held to a byte rate: after what was sent is paid off, or
// the picture interval, whichever is later; at once when the held picture
// has stopped changing; a short burst allowed after a still.
#include "platform/terminal/picture_budget.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc {
namespace {

constexpr int64_t kInterval = 33'000;

// What happens at a moment: a picture of `bytes` goes out, or (bytes 0)
// the display asks whether the picture of `generation` may go yet.
struct Step {
  int64_t at_us;
  uint64_t generation;
  std::size_t bytes;
  int64_t deadline_us;  // when the picture asked about may go, were nothing to change
};

struct Case {
  const char* name;
  int64_t bytes_per_second;
  int64_t burst_us;
  std::vector<Step> steps;
};

TEST(PictureBudget, HoldsThePictureUntilTheLastIsPaidForOrItStandsStill) {
  const Case cases[] = {
      {"no rate: the picture interval only", 0, 0, {{0, 1, 500'000, 0}, {1'000, 2, 0, 33'000}}},
      {"a small picture: the picture interval is the later",
       100'000,
       0,
       {{0, 1, 1'000, 0}, {1'000, 2, 0, 33'000}}},
      {"a large picture holds the next while it changes, until paid for (rounded up)",
       300'000,
       0,
       {{0, 1, 30'001, 0},
        {10'000, 2, 0, 43'000},  // should it stand still from here on
        {80'000, 3, 0, 100'004},
        {100'004, 3, 100, 0},
        {101'000, 4, 0, 133'004}}},
      {"a picture unchanged for an interval goes then, not at the budget's deadline",
       100'000,
       0,
       {{0, 1, 50'000, 0}, {20'000, 2, 0, 53'000}, {40'000, 3, 0, 73'000}, {60'000, 3, 0, 73'000}}},
      {"still before the last went out: a picture interval after it",
       100'000,
       0,
       {{0, 1, 1'000, 0},
        {5'000, 2, 0, 33'000},
        {10'000, 2, 50'000, 0},  // sent late, as when the terminal was busy
        {11'000, 2, 0, 43'000}}},
      {"what a picture sent before its deadline owes adds up",
       100'000,
       0,
       {{0, 1, 50'000, 0},
        {73'000, 2, 50'000, 0},  // 7,300 paid: 92,700 owed
        {990'000, 3, 0, 1'000'000}}},
      {"after a still the burst is spent first, then the rate holds",
       100'000,
       200'000,  // 20,000 bytes
       {{0, 1, 15'000, 0},
        {10'000, 2, 0, 33'000},
        {40'000, 2, 10'000, 0},  // 4,000 more paid: 1,000 owed
        {45'000, 3, 0, 73'000},
        {73'000, 3, 10'000, 0},  // 3,300 paid: 7,700 owed
        {120'000, 4, 0, 150'000},
        // A long still fills the allowance, never beyond it: 10,000 owed.
        {10'000'000, 4, 30'000, 0},
        {10'090'000, 5, 0, 10'100'000}}},
  };
  for (const Case& c : cases) {
    PictureBudget budget(kInterval, c.bytes_per_second, c.burst_us);
    int64_t last_sent = 0;
    for (const Step& step : c.steps) {
      if (step.bytes > 0) {
        budget.Sent(step.at_us, step.bytes);
        last_sent = step.at_us;
      } else {
        EXPECT_EQ(last_sent + budget.Interval(step.at_us, step.generation), step.deadline_us)
            << c.name << ", asked at " << step.at_us;
      }
    }
  }
}

TEST(PictureBudget, MosaicsHaveNoBudgetAndPixelsDo) {
  for (PictureKind kind : {PictureKind::kMosaic, PictureKind::kSixel, PictureKind::kKitty}) {
    PictureBudget budget = PictureBudget::For(kind, kInterval);
    budget.Sent(0, 1'000'000);
    const int64_t interval = budget.Interval(1'000, 2);
    if (kind == PictureKind::kMosaic) {
      EXPECT_EQ(interval, kInterval);
    } else {
      EXPECT_GT(interval, kInterval) << PictureKindName(kind);
    }
  }
}

}  // namespace
}  // namespace pc
