/*
 * Shows that blocks come out of a byte budget held in the settings: reserving lowers what is
 * available by the block's size, releasing with the same size restores it, and the budget can be
 * set from the environment.
 */
#include "support/heap.h"

#include <gtest/gtest.h>

#include "tests/headless_pc.h"

namespace lm {
namespace {

TEST(Heap, ReservesAndReleasesWithinTheBudget) {
  pc::Settings settings = lmtest::TestSettings();
  settings.heap_bytes = 40'000;
  lmtest::HeadlessPc pc(settings);
  EXPECT_EQ(MemAvail(), 40'000);
  uint8_t* picture = ReserveBlock(16384);
  ASSERT_NE(picture, nullptr);
  picture[16383] = 1;  // the whole block is usable
  EXPECT_EQ(MemAvail(), 40'000 - 16384);
  // Only 40,000 - 16,384 = 23,616 bytes are left at this point.
  EXPECT_EQ(ReserveBlock(32768), nullptr);  // does not fit: nothing taken
  EXPECT_EQ(MemAvail(), 40'000 - 16384);
  ReleaseBlock(picture, 16384);
  EXPECT_EQ(MemAvail(), 40'000);
}

TEST(Heap, TheSettingComesFromTheEnvironment) {
  setenv("LOVEMETER_HEAP", "16383", 1);
  std::string error;
  auto settings = pc::SettingsFromEnvironment(&error);
  ASSERT_TRUE(settings.has_value()) << error;
  EXPECT_EQ(settings->heap_bytes, 16383);
  setenv("LOVEMETER_HEAP", "lots", 1);
  EXPECT_FALSE(pc::SettingsFromEnvironment(&error).has_value());
  EXPECT_NE(error.find("LOVEMETER_HEAP"), std::string::npos);
  // The environment belongs to the whole process: left set, the bad value would stay for later
  // tests.
  unsetenv("LOVEMETER_HEAP");
}

}  // namespace
}  // namespace lm
