/*
 * Runs the intro on an emulated PC with a headless display and judges it by memory, flags and
 * video mode. Stored pictures are unpacked from pairs into a buffer, an effect moves that buffer
 * to the colour segment, and the two are compared. The fixture tests call single steps on buffers
 * of their own, while the RunIntro tests let the intro reserve its blocks from the emulated heap.
 * Keys reach the code either straight through the BIOS keyboard buffer or through the display's
 * script, which is played while the intro runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "intro/intro_sequence.h"
#include "intro/picture_store.h"
#include "intro/pictures/packer.h"
#include "intro/pictures/pictures.h"
#include "intro/transition_effects.h"
#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_video.h"
#include "support/command_line.h"
#include "support/exit_chain.h"
#include "support/heap.h"
#include "support/random.h"
#include "tests/headless_pc.h"
#include "tests/keys.h"

namespace lm {
namespace {

using lmtest::HeadlessPc;

// Built on the first call and then shared, so the tests that draw reference pictures do not build
// the fonts again.
const art::Fonts& Fonts() {
  static const art::Fonts fonts = art::BuiltInFonts();
  return fonts;
}

// A picture buffer of the test's own, as the intro reserves one.
class WithPictureBuffer : public ::testing::Test {
 protected:
  // The pc_ member has been constructed by now and its constructor has reset the intro's state, so
  // the globals are aimed at this test's arrays after that reset.
  void SetUp() override {
    PictureBuffer = buffer_.data();
    OffsetTable = offsets_.data();
    pc_.display().set_on_script_end([](pc::Machine&) {});  // effects poll on
  }
  // Returns a copy of display memory rather than a view, so what an effect left there can still be
  // compared after the screen changes.
  std::vector<uint8_t> Screen() {
    const auto v = pc_.memory().Bytes(pc::kColorSegment, 0, kPictureBytes);
    return {v.begin(), v.end()};
  }
  // Puts the key straight into the BIOS buffer, where it waits at once. A key given to
  // pc_.display() belongs to the script instead and arrives while the code under test waits.
  void Key(pc::KeyCode k) { pc::StoreKey(pc_.memory(), k); }

  HeadlessPc pc_;
  std::array<uint8_t, kPictureBytes> buffer_{};
  std::array<uint16_t, kPictureBytes> offsets_{};
};

TEST(PictureStore, EveryStoredPictureUnpacksToItsDrawing) {
  std::array<uint8_t, kPictureBytes> unpacked{};
  for (int k = 1; k <= 4; ++k) {
    // Overwrites the previous picture, so a byte the unpacker skips shows up as a difference.
    unpacked.fill(0xAA);
    const PackedPicture packed = StoredPicture(k);
    uint32_t total = 0;
    // Pairs are a count and then a value, so the even positions hold the run lengths, and these
    // must add up to one full buffer.
    for (std::size_t i = 0; i < packed.pairs.size(); i += 2) total += packed.pairs[i];
    EXPECT_EQ(total, kPictureBytes) << k;
    EXPECT_EQ(UnpackPairs(packed, unpacked.data()), kPictureBytes) << k;
    EXPECT_EQ(unpacked, art::DrawPicture(k, Fonts())) << "picture " << k;
  }
}

TEST(PictureStore, PairsOfZeroAnd255) {
  std::array<uint8_t, kPictureBytes> out{};
  out.fill(7);
  // The pair 0,9 writes nothing, 255,1 fills bytes 0 to 254, 0,2 again writes nothing, and 3,4
  // fills 255 to 257. That makes 258 bytes and leaves byte 258 at its old 7.
  const uint8_t pairs[] = {0, 9, 255, 1, 0, 2, 3, 4};
  EXPECT_EQ(UnpackPairs({pairs}, out.data()), 258u);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[254], 1);
  EXPECT_EQ(out[255], 4);
  EXPECT_EQ(out[257], 4);
  EXPECT_EQ(out[258], 7);
  // Counts past 16384 write nothing beyond the buffer.
  std::vector<uint8_t> many;
  // A hundred runs of 255 ask for 25500 bytes, more than the 16384 that fit. The 64 extra bytes of
  // the vector let the first byte past the limit be looked at.
  for (int i = 0; i < 100; ++i) many.insert(many.end(), {255, 5});
  std::vector<uint8_t> big(kPictureBytes + 64, 0);
  EXPECT_EQ(UnpackPairs({many}, big.data()), kPictureBytes);
  EXPECT_EQ(big[kPictureBytes], 0);
  // The packer's runs round-trip.
  const auto picture = art::DrawPicture(2, Fonts());
  std::array<uint8_t, kPictureBytes> back{};
  const auto packed = art::PackPicture(picture);
  UnpackPairs({packed}, back.data());
  EXPECT_EQ(back, picture);
}

TEST_F(WithPictureBuffer, NextPictureCyclesAndPictureFourResetsIt) {
  NextPicture = 0;
  std::vector<int> order;
  for (int i = 0; i < 6; ++i) {
    // NextPicture counts from 0 and pictures from 1. UnpackPicture moves it on, so the loop only
    // reads it.
    const int k = NextPicture + 1;
    order.push_back(k);
    UnpackPicture(k);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  // Unpacking picture 2 moves NextPicture off 0, so the zero found after picture 4 is that
  // picture's doing.
  UnpackPicture(2);
  UnpackPicture(4);
  EXPECT_EQ(NextPicture, 0);
}

TEST_F(WithPictureBuffer, EveryEffectShowsThePictureAfterACompleteRun) {
  // The fixture's table starts as all zeros, so it is filled once before the effects run.
  BuildOffsetTable();
  for (int effect = 0; effect < kEffectCount; ++effect) {
    pc::bios::SetVideoMode(4);
    UnpackPicture(1 + effect % 3);
    auto screen = pc_.memory().Bytes(pc::kColorSegment, 0, kPictureBytes);
    // A pattern that changes from byte to byte keeps a line the effect never wrote from passing as
    // the picture.
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 7);
    // Taken before the run, because an effect may destroy the buffer it shows.
    const std::array<uint8_t, kPictureBytes> picture = buffer_;
    RunEffect(effect);
    const std::vector<uint8_t> shown = Screen();
    for (int y = 0; y < 200; ++y) {
      const int line = (y % 2) * 8192 + (y / 2) * 80;
      ASSERT_TRUE(std::equal(&picture[line], &picture[line] + 80, &shown[line]))
          << "effect " << effect << " scan line " << y;
    }
    if (effect == 2 || effect == 5) {  // the dissolves visit every byte
      EXPECT_TRUE(std::equal(picture.begin(), picture.end(), shown.begin())) << effect;
    }
    if (effect == 7) {  // GroupSlide uses up the displayed part of the buffer
      EXPECT_TRUE(
          std::all_of(buffer_.begin(), buffer_.begin() + 8000, [](uint8_t b) { return b == 0; }));
    }
  }
}

// Mode 6 has the same 80-byte lines and two banks as mode 4, so effects that move whole bytes need
// no change. The comparison covers the 8000 displayed bytes of the even bank.
TEST_F(WithPictureBuffer, ByteEffectsWorkUnchangedInMode6) {
  pc::bios::SetVideoMode(6);
  UnpackPicture(4);
  const std::array<uint8_t, kPictureBytes> picture = buffer_;
  for (int effect : {0, 1, 3, 6, 8}) {
    RunEffect(effect);
    EXPECT_TRUE(std::equal(picture.begin(), picture.begin() + 8000, Screen().begin())) << effect;
  }
}

TEST_F(WithPictureBuffer, CheckStopKeyRules) {
  // An empty buffer: false, and no BIOS call (no key taken, nothing waits).
  EXPECT_FALSE(CheckStopKey());
  // Space pauses; the next key only resumes, even Enter.
  Key(lmtest::kSpace);
  // Both keys are queued before the single call, so the pause finds its resuming key at once.
  Key(lmtest::kEnter);
  EXPECT_FALSE(CheckStopKey());
  EXPECT_EQ(StopFlag, 0);
  EXPECT_FALSE(pc::KeyWaiting(pc_.memory()));
  // Enter stops; any other key is thrown away.
  Key(lmtest::kEsc);
  EXPECT_FALSE(CheckStopKey());
  Key(lmtest::kEnter);
  EXPECT_TRUE(CheckStopKey());
  EXPECT_EQ(StopFlag, 1);
}

TEST_F(WithPictureBuffer, FlushKeysCases) {
  FlushKeys();  // nothing waits: ends at once
  EXPECT_EQ(StopFlag, 0);
  Key({'a', 0x1E});
  Key({'b', 0x30});
  FlushKeys();  // one other key: taken, then it ends
  EXPECT_EQ(pc::KeysWaiting(pc_.memory()), 1);
  // Takes the second letter away, so that the Enter stored next is the first key FlushKeys meets.
  pc::bios::ReadKey();
  Key(lmtest::kEnter);
  pc_.display().Key('z', pc::UsKeyFor('z').scan);  // the key press it then waits for
  FlushKeys();
  EXPECT_EQ(StopFlag, 1);
  EXPECT_FALSE(pc::KeyWaiting(pc_.memory()));
}

TEST_F(WithPictureBuffer, WaitTicksCountsTickChanges) {
  // The wait ends on the tick change after the nth, so 0 still waits for one change and 37 for 38.
  // Only the low word of the count is read, so the difference holds as long as that word does not
  // wrap during the wait.
  for (uint16_t n : {0, 37}) {
    const uint32_t before = pc_.memory().Word(pc::kBdaSegment, pc::kBdaTickCount);
    WaitTicks(n);
    const uint32_t after = pc_.memory().Word(pc::kBdaSegment, pc::kBdaTickCount);
    EXPECT_EQ(after - before, n + 1u) << n;
  }
}

TEST_F(WithPictureBuffer, OffsetTableIsAPermutationWithoutSelfExchange) {
  BuildOffsetTable();
  // Sorted entries that equal their own index prove that every offset occurs exactly once.
  std::vector<uint16_t> sorted(offsets_.begin(), offsets_.end());
  std::sort(sorted.begin(), sorted.end());
  for (uint32_t i = 0; i < kPictureBytes; ++i) ASSERT_EQ(sorted[i], i);
  // The table is the clock-seeded exchanges, each byte with a drawn partner
  // other than itself (a draw naming its own index is drawn again).
  std::vector<uint16_t> replay(kPictureBytes);
  for (uint32_t i = 0; i < kPictureBytes; ++i) replay[i] = static_cast<uint16_t>(i);
  // Gives the seed BuildOffsetTable used only while the emulated clock stands still, so nothing
  // that lets time pass may come between the two.
  SeedRandomFromClock();
  int redrawn = 0;
  for (uint32_t i = 0; i < kPictureBytes; ++i) {
    uint16_t r = NextRandom(static_cast<uint16_t>(kPictureBytes));
    for (; r == i; r = NextRandom(static_cast<uint16_t>(kPictureBytes))) ++redrawn;
    std::swap(replay[i], replay[r]);
  }
  EXPECT_EQ(std::vector<uint16_t>(offsets_.begin(), offsets_.end()), replay);
  // Taking a self-draw as an exchange would give another table: the seed
  // used here must draw at least one, or the comparison proves nothing.
  EXPECT_GT(redrawn, 0);
}

TEST(RunIntro, PutsTheGeneratorBackEndsInMode3AndReleasesBothBlocks) {
  HeadlessPc pc;
  // A recognisable state, so the check after the run can tell that the generator was put back.
  SetRandomState(0x12345678);
  const int32_t free_before = MemAvail();
  pc.display().Key(pc::keys::kCharEnter,
                   pc::keys::kScanEnter);  // ends the first effect at its first key test
  pc.display().set_on_script_end([](pc::Machine&) {});
  RunIntro();
  EXPECT_EQ(RandomState(), 0x12345678u);
  EXPECT_EQ(pc::bios::GetVideoState().mode, 3);
  EXPECT_EQ(MemAvail(), free_before);
  EXPECT_EQ(EffectNumber, 1);  // the turn ends after its wait
}

// The date counts whatever the argument, and /debug counts on other days in any letter case but
// only as the whole word. A null argument stands for a bare command line.
TEST(RunIntro, TheSpecialSequenceOn12MayOrWithSlashDebug) {
  struct Case {
    int month, day;
    const char* argument;
    bool special;
  } cases[] = {{5, 12, nullptr, true}, {5, 12, "cinta.log", true}, {1, 5, "/debug", true},
               {1, 5, "/DeBuG", true}, {1, 5, "/debugx", false},   {1, 5, nullptr, false},
               {5, 13, nullptr, false}};
  for (const Case& c : cases) {
    pc::Settings s = lmtest::TestSettings();
    s.clock_origin = pc::LocalMicrosFromCivil(1998, c.month, c.day, 10, 0, 0);
    HeadlessPc pc(s);
    const char* argv[] = {"lovemeter", c.argument};
    SetCommandLine(c.argument ? 2 : 1, argv);
    StopFlag = 0;
    bool saw_mode6 = false;
    pc.display().Key(pc::keys::kCharEnter, pc::keys::kScanEnter);
    pc.display().Wait(2'500'000);
    // The mode is sampled in mid-run, between the two Enters, because RunIntro has returned to
    // mode 3 by the time it ends.
    pc.display().Call([&] { saw_mode6 = pc::bios::GetVideoState().mode == 6; });
    pc.display().Key(pc::keys::kCharEnter, pc::keys::kScanEnter);
    pc.display().set_on_script_end([](pc::Machine&) {});
    RunIntro();
    EXPECT_EQ(saw_mode6, c.special)
        << c.month << "-" << c.day << " " << (c.argument ? c.argument : "");
  }
}

TEST(RunIntro, TooLittleMemoryForTheOffsetTableIsTheHeapFailure) {
  pc::Settings s = lmtest::TestSettings();
  // The picture buffer takes 16384 bytes and the table of 16384 words needs 32768, so this heap is
  // one byte short for the second block.
  s.heap_bytes = 16384 + 32767;
  HeadlessPc pc(s);
  const int code = RunProgram([] { RunIntro(); });
  EXPECT_EQ(code, 1);
  EXPECT_EQ(pc.display().Output(), "\r\nError 203: Heap overflow error.\r\n");
  EXPECT_EQ(pc::bios::GetVideoState().mode, 3);  // mode 4 was never set
}

}  // namespace
}  // namespace lm
