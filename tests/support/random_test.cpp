/*
 * Holds the generator to a fixed sequence: the state alone decides the draws, so restoring it
 * repeats them, and seeding builds it from the machine's clock.
 */
#include "support/random.h"

#include <gtest/gtest.h>

#include "tests/headless_pc.h"

namespace lm {
namespace {

TEST(NextRandom, KnownSequenceFromASetState) {
  SetRandomState(0);
  const uint16_t ranges[] = {100, 100, 100, 100, 100, 12, 12, 12};
  const uint16_t expected[] = {0, 3, 86, 20, 27, 8, 3, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(NextRandom(ranges[i]), expected[i]) << "draw " << i;
  EXPECT_EQ(RandomState(), 0x296B6D78u);
}

TEST(NextRandom, StaysBelowNAndZeroForZero) {
  SetRandomState(0xFFFFFFFF);
  for (int i = 0; i < 1000; ++i) EXPECT_LT(NextRandom(9), 9);
  // No value lies below zero, so an empty range has to give 0.
  EXPECT_EQ(NextRandom(0), 0);
}

TEST(NextRandom, RestoringTheStateRepeatsTheDraws) {
  SetRandomState(kInitialRandomState);
  const uint32_t saved = RandomState();
  const uint16_t a = NextRandom(16384), b = NextRandom(16384);
  SetRandomState(saved);
  EXPECT_EQ(NextRandom(16384), a);
  EXPECT_EQ(NextRandom(16384), b);
}

TEST(NextRandom, SeedsFromTheDosTimeOfDay) {
  lmtest::HeadlessPc pc;              // 14:03:07.00
  pc.machine().AdvanceTime(450'000);  // 14:03:07.45
  SeedRandomFromClock();
  // From the top byte down: second 7, hundredths 45, hour 14, minute 3, which makes 0x072D0E03.
  EXPECT_EQ(RandomState(), (7u << 24) | (45u << 16) | (14u << 8) | 3u);
}

}  // namespace
}  // namespace lm
