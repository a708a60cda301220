#include "platform/pc/internal/machine.h"

#include <gtest/gtest.h>

#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/bios/bios_video.h"
#include "platform/pc/dos/dos.h"
#include "platform/pc/memory_access.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

TEST(Machine, PollingTheClockWhileIdleLetsVirtualTimeJumpToTheNextTick) {
  lmtest::PlatformPc pc;
  pc.display().Wait(2 * kMicrosPerSecond);
  pc.display().Key('x', pc::UsKeyFor('x').scan);
  const int64_t start = pc.machine().clock().Elapsed();
  int polls = 0;
  for (;;) {
    dos::GetTime();
    ++polls;
    if (bios::PeekKey()) break;
  }
  const int64_t waited = pc.machine().clock().Elapsed() - start;
  EXPECT_GE(waited, 2 * kMicrosPerSecond);
  EXPECT_LT(waited, 2 * kMicrosPerSecond + 60'000);
  EXPECT_LT(polls, 200);  // about one poll per tick, not millions
}

// Remembers what each turn told the display.
class TurnRecorder : public Display {
 public:
  void Turn(Machine& machine, const TurnInfo& turn) override {
    (void)machine;
    last = turn;
  }
  void End(Machine&, int) override {}
  void WriteStdout(std::string_view) override {}
  TurnInfo last;
};

TEST(Machine, TurnsSayWhetherTheProgramCountsTicksOrOnlyReadsTheTime) {
  auto recorder = std::make_unique<TurnRecorder>();
  TurnRecorder* turns = recorder.get();
  Machine machine(lmtest::TestSettings(), std::move(recorder));
  // A wait on the tick count (the intro's pauses): every tick matters.
  PeekWord(kBdaSegment, kBdaTickCount);
  PeekWord(kBdaSegment, kBdaKeyboardHead);
  EXPECT_TRUE(turns->last.counting_ticks);
  // The screen changes and then only the DOS time is read (the form's clock).
  PokeByte(kColorSegment, 0, 'A');
  dos::GetTime();
  PeekWord(kBdaSegment, kBdaKeyboardHead);
  EXPECT_FALSE(turns->last.counting_ticks);
  dos::GetTime();
  PeekWord(kBdaSegment, kBdaKeyboardHead);
  EXPECT_TRUE(turns->last.idle);  // only waiting, and only on the time
  EXPECT_FALSE(turns->last.counting_ticks);
  // A tick read afterwards counts again until the next change.
  PeekWord(kBdaSegment, kBdaTickCount);
  EXPECT_TRUE(turns->last.counting_ticks);
  StoreKey(machine.memory(), UsKeyFor('x'));
  machine.NoteKeyMoved();
  PeekWord(kBdaSegment, kBdaKeyboardHead);
  EXPECT_FALSE(turns->last.counting_ticks);
}

TEST(Machine, ABusyLoopWithoutClockReadsIsChargedItsWorkOnly) {
  lmtest::PlatformPc pc;
  pc.display().Wait(100'000);
  pc.display().Key('x', pc::UsKeyFor('x').scan);
  const int64_t start = pc.machine().clock().Elapsed();
  int polls = 0;
  while (!KeyWaiting(pc.memory())) {
    PeekWord(kBdaSegment, kBdaKeyboardHead);
    ++polls;
  }
  // Each look costs a word read and a poll, nothing more: the loop never
  // reads the clock, so time never jumps ahead of its work.
  const double poll_micros =
      static_cast<double>(2 * kCyclesVideoByte + kCyclesPoll) / pc.machine().settings().speed_mhz;
  const int64_t waited = pc.machine().clock().Elapsed() - start;
  EXPECT_GE(waited, 100'000);
  EXPECT_LE(static_cast<double>(waited), 100'000 + 2 * poll_micros);  // the wait starts at a look
  EXPECT_NEAR(polls, 100'000 / poll_micros, 2);
}

TEST(Machine, ReadingTheTickWordIsAPollPoint) {
  lmtest::PlatformPc pc;
  pc.display().Wait(kMicrosPerSecond);
  pc.display().set_on_script_end([](Machine&) {});
  const uint16_t first = PeekWord(kBdaSegment, kBdaTickCount);
  int changes = 0;
  uint16_t last = first;
  while (changes < 18) {
    const uint16_t now = PeekWord(kBdaSegment, kBdaTickCount);
    if (now != last) ++changes;
    last = now;
  }
  EXPECT_EQ(static_cast<uint16_t>(last - first), 18);
}

TEST(Machine, ModelledWorkPassesEmulatedTimeUnlessUnpaced) {
  {
    lmtest::PlatformPc pc;
    const int64_t start = pc.machine().clock().Elapsed();
    pc.machine().Charge(4'770'000);  // a second of an 8088 at 4.77 MHz
    EXPECT_NEAR(pc.machine().clock().Elapsed() - start, kMicrosPerSecond, 2);
  }
  {
    Settings s = lmtest::TestSettings();
    s.unpaced = true;
    lmtest::PlatformPc pc(s);
    const int64_t start = pc.machine().clock().Elapsed();
    pc.machine().Charge(4'770'000);
    EXPECT_EQ(pc.machine().clock().Elapsed(), start);
  }
}

TEST(Machine, DollarTextGoesToStandardOutputUpToTheDollar) {
  lmtest::PlatformPc pc;
  const std::string text = "\r\nFatal error :\r\nNot enough memory.\r\n$after";
  dos::PrintDollarString(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(pc.display().Output(), "\r\nFatal error :\r\nNot enough memory.\r\n");
}

}  // namespace
}  // namespace pc
