// The headless display delivers a script's token at the poll a person's key
// would reach in a real terminal: a key pressed while the program waits
// arrives during that wait's poll, and is seen by that same look.
#include <gtest/gtest.h>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/dos/dos.h"
#include "platform/pc/emulated_clock.h"
#include "platform/pc/memory_access.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

constexpr int64_t kMicrosPerTick = kPitPulsesPerTick * kMicrosPerSecond / kPitHz + 1;

// The shape of the field editor's first-key stage: the clock is shown, then
// two looks at the keyboard; which look first sees the key decides the road
// the key takes.
TEST(HeadlessTiming, AKeyAfterAWaitReachesTheFirstLookAfterTheWait) {
  for (int64_t wait : {int64_t{250'000}, int64_t{4'000'000}, int64_t{54'925}}) {
    lmtest::PlatformPc pc;
    pc.display().Wait(wait);
    pc.display().Key(0, pc::keys::kScanF1);
    const int64_t start = pc.machine().clock().Elapsed();
    char seen_by = '?';
    for (int turns = 0; turns < 1'000'000 && seen_by == '?'; ++turns) {
      dos::GetTime();
      if (bios::PeekKey())
        seen_by = 'A';
      else if (bios::PeekKey())
        seen_by = 'B';
    }
    EXPECT_EQ(seen_by, 'A') << wait;
    const int64_t waited = pc.machine().clock().Elapsed() - start;
    EXPECT_GE(waited, wait);
    EXPECT_LT(waited, wait + 1'000) << "the key came late";
  }
}

// The intro's pause between pictures: counted tick changes with a key test
// between reads of the tick count. A key due inside the pause is seen there,
// within a tick of its time, not only when the pause is over.
TEST(HeadlessTiming, AKeyDueInsideATickWaitIsSeenThere) {
  for (int64_t due : {int64_t{100'000}, int64_t{500'000}, int64_t{1'234'567}}) {
    lmtest::PlatformPc pc;
    pc.display().Wait(due);
    pc.display().Key(pc::keys::kCharEnter, pc::keys::kScanEnter);
    const int64_t start = pc.machine().clock().Elapsed();
    bool stopped = false;
    for (int change = 0; change <= 38 && !stopped; ++change) {
      const uint16_t ticks = PeekWord(kBdaSegment, kBdaTickCount);
      while (!stopped && PeekWord(kBdaSegment, kBdaTickCount) == ticks) {
        stopped =
            PeekWord(kBdaSegment, kBdaKeyboardHead) != PeekWord(kBdaSegment, kBdaKeyboardTail);
      }
    }
    ASSERT_TRUE(stopped) << due;
    const int64_t at = pc.machine().clock().Elapsed() - start;
    EXPECT_GE(at, due);
    EXPECT_LT(at, due + kMicrosPerTick) << "the key waited for the end of the pause";
  }
}

}  // namespace
}  // namespace pc
