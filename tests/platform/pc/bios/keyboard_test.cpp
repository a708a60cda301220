/*
 * Checks the BIOS key buffer from both ends: StoreKey puts keys into the emulated memory, and the
 * bios calls look at them or take them out in order. Those calls are not handed a machine, so a
 * test that uses them first builds its own PlatformPc. The scan code table is a plain lookup and
 * needs none.
 */
#include <gtest/gtest.h>

#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_keyboard.h"
#include "tests/platform/platform_pc.h"

namespace pc {
namespace {

TEST(Keyboard, AFullBufferHoldsFifteenKeysAndDropsTheSixteenth) {
  lmtest::PlatformPc pc;
  Memory& mem = pc.memory();
  for (uint8_t i = 0; i < 15; ++i) EXPECT_TRUE(StoreKey(mem, {static_cast<uint8_t>('a' + i), 1}));
  // Head equal to tail means an empty ring, so one of the sixteen slots must stay free. The
  // refused key must also leave the stored fifteen, 'a' to 'o', as they were.
  EXPECT_FALSE(StoreKey(mem, {'z', 1}));
  EXPECT_EQ(KeysWaiting(mem), 15);
  for (uint8_t i = 0; i < 15; ++i) EXPECT_EQ(bios::ReadKey().character, 'a' + i);
  EXPECT_FALSE(KeyWaiting(mem));
}

TEST(Keyboard, TheRingWrapsAroundItsSixteenSlots) {
  lmtest::PlatformPc pc;
  Memory& mem = pc.memory();
  // Forty rounds of two keys make 80, five full trips round the sixteen slots.
  for (int round = 0; round < 40; ++round) {
    ASSERT_TRUE(StoreKey(mem, {static_cast<uint8_t>(round), 0x10}));
    ASSERT_TRUE(StoreKey(mem, {static_cast<uint8_t>(round + 100), 0x11}));
    EXPECT_EQ(bios::ReadKey(), (KeyCode{static_cast<uint8_t>(round), 0x10}));
    EXPECT_EQ(bios::ReadKey(), (KeyCode{static_cast<uint8_t>(round + 100), 0x11}));
    const uint16_t head = mem.Word(kBdaSegment, kBdaKeyboardHead);
    EXPECT_GE(head, kBdaKeyboardBuffer);
    EXPECT_LT(head, kBdaKeyboardBufferEnd);
  }
}

TEST(Keyboard, PeekLeavesTheKeyAndReportsNoneWhenEmpty) {
  lmtest::PlatformPc pc;
  pc.display().set_on_script_end([](Machine&) {});  // polling on with nothing to type
  EXPECT_FALSE(bios::PeekKey().has_value());
  StoreKey(pc.memory(), keys::kEnter);
  EXPECT_EQ(bios::PeekKey(), keys::kEnter);
  EXPECT_EQ(bios::PeekKey(), keys::kEnter);
  EXPECT_EQ(bios::ReadKey(), keys::kEnter);
}

TEST(Keyboard, UsScanCodesOfTypedText) {
  // Upper and lower case share a scan code, since it names the key and not the character.
  EXPECT_EQ(UsKeyFor('a'), (KeyCode{'a', 0x1E}));
  EXPECT_EQ(UsKeyFor('A'), (KeyCode{'A', 0x1E}));
  EXPECT_EQ(UsKeyFor('1'), (KeyCode{'1', 0x02}));
  EXPECT_EQ(UsKeyFor('!'), (KeyCode{'!', 0x02}));
  EXPECT_EQ(UsKeyFor(' '), (KeyCode{' ', 0x39}));
  EXPECT_EQ(UsKeyFor('/'), (KeyCode{'/', 0x35}));
  EXPECT_EQ(UsKeyFor('m'), (KeyCode{'m', 0x32}));
}

}  // namespace
}  // namespace pc
