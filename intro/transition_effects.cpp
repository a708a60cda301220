/*
 * Each effect turns whatever is on the CGA screen into the contents of PictureBuffer, which has
 * the same layout: even scan lines in the first bank, odd ones in the second. The two dissolves
 * also walk OffsetTable, so BuildOffsetTable must have filled it first. Every effect polls
 * CheckStopKey as it goes and returns at once on Enter, leaving the screen half changed and
 * StopFlag set for the caller. GroupSlide uses up PictureBuffer, which must be loaded again before
 * another effect needs it.
 */
#include "intro/transition_effects.h"

#include <vector>

#include "intro/picture_store.h"
#include "platform/pc/bios/bios_data_area.h"
#include "platform/pc/bios/bios_keyboard.h"
#include "platform/pc/cga_layout.h"
#include "platform/pc/memory_access.h"
#include "platform/pc/segments.h"
#include "support/random.h"

namespace lm {

uint8_t StopFlag = 0;
uint16_t* OffsetTable = nullptr;
// The low bytes 03, 30, 0C and C0 each cover one mode-4 pixel and together all eight bits; the
// other four low bytes are zero.
const std::array<uint16_t, 8> DissolveMasks = {0x0003, 0x0300, 0x0030, 0x3000,
                                               0x000C, 0x0C00, 0x00C0, 0xC000};

namespace {

constexpr uint16_t kScreen = pc::kColorSegment;
constexpr uint16_t kBankSize = pc::kCgaBankSize;
constexpr uint16_t kRowBytes = pc::kCgaBytesPerLine;
constexpr int kRowsPerBank = pc::kCgaLinesPerBank;
constexpr int kScanLines = pc::kCgaScanLines;
// The pause between two lines of RandomScanLines is a busy loop of key tests
// counting 0 to 1000 inclusive: its length follows the processor's speed,
// and a key still ends the effect at once.
constexpr int kKeyTestsBetweenLines = 1001;

constexpr uint16_t RowOffset(int bank, int row) {
  return static_cast<uint16_t>(bank * kBankSize + row * kRowBytes);
}
constexpr uint16_t ScanLineOffset(int y) {
  return pc::CgaScanLineOffset(y);
}
static_assert(ScanLineOffset(7) == RowOffset(1, 3));

uint8_t ScreenByte(uint16_t o) {
  return pc::PeekByte(kScreen, o);
}
void SetScreenByte(uint16_t o, uint8_t v) {
  pc::PokeByte(kScreen, o, v);
}
void PictureRowToScreen(int bank, int row, uint16_t to) {
  pc::MoveToPc(kScreen, to, PictureBuffer + RowOffset(bank, row), kRowBytes);
}

// The image the sliding effects compose a step in, shown as one block.
std::vector<uint8_t>& WorkImage() {
  static std::vector<uint8_t> image(kPictureBytes);
  return image;
}

}  // namespace

bool CheckStopKey() {
  // Equal head and tail mean an empty buffer; testing this first keeps ReadKey from waiting for a
  // key, so the effects can poll.
  if (pc::PeekWord(pc::kBdaSegment, pc::kBdaKeyboardHead) ==
      pc::PeekWord(pc::kBdaSegment, pc::kBdaKeyboardTail)) {
    return false;
  }
  const pc::KeyCode key = pc::bios::ReadKey();
  if (key.character == pc::keys::kCharSpace) {
    pc::bios::ReadKey();  // paused until any key, which only resumes
    return false;
  }
  if (key.character == pc::keys::kCharEnter) {
    StopFlag = 1;
    return true;
  }
  return false;
}

void FlushKeys() {
  while (CheckStopKey()) pc::bios::ReadKey();
}

void WaitTicks(uint16_t n) {
  // The first change may come almost at once, as a tick is already under way, so n + 1 changes
  // give at least n full ticks. The 32-bit counter lets the loop end even for n = 65535.
  for (uint32_t change = 0; change <= n; ++change) {
    const uint16_t start = pc::PeekWord(pc::kBdaSegment, pc::kBdaTickCount);
    while (pc::PeekWord(pc::kBdaSegment, pc::kBdaTickCount) == start) {
      if (CheckStopKey()) return;
    }
  }
}

// Starts from every offset in order and then only swaps entries, so each offset stays in the table
// exactly once and a dissolve pass misses no byte.
void BuildOffsetTable() {
  for (uint32_t i = 0; i < kPictureBytes; ++i) OffsetTable[i] = static_cast<uint16_t>(i);
  SeedRandomFromClock();
  for (uint32_t i = 0; i < kPictureBytes; ++i) {
    uint16_t r = 0;
    do {
      r = NextRandom(static_cast<uint16_t>(kPictureBytes));
    } while (r == i);
    std::swap(OffsetTable[i], OffsetTable[r]);
  }
}

void ScrollInFromTop() {
  for (int a = kRowsPerBank - 1; a >= 0; --a) {
    // Bottom row first, so each row is copied down before it is overwritten. One step moves both
    // banks by a row, which is two scan lines on the screen.
    for (int b = kRowsPerBank - 1; b >= 1; --b) {
      pc::MoveWithinPc(kScreen, RowOffset(0, b - 1), RowOffset(0, b), kRowBytes);
      pc::MoveWithinPc(kScreen, RowOffset(1, b - 1), RowOffset(1, b), kRowBytes);
    }
    PictureRowToScreen(0, a, RowOffset(0, 0));
    PictureRowToScreen(1, a, RowOffset(1, 0));
    if (CheckStopKey()) return;
  }
}

void InterleavedSlide() {
  uint8_t line[kRowBytes - 1];
  for (int c = 0; c < kRowBytes; ++c) {
    for (int r = 0; r < kRowsPerBank; ++r) {  // even scan lines move left
      pc::MoveFromPc(kScreen, static_cast<uint16_t>(RowOffset(0, r) + 1), line, sizeof line);
      pc::MoveToPc(kScreen, RowOffset(0, r), line, sizeof line);
    }
    for (int r = 0; r < kRowsPerBank; ++r) {  // odd scan lines move right
      pc::MoveFromPc(kScreen, RowOffset(1, r), line, sizeof line);
      pc::MoveToPc(kScreen, static_cast<uint16_t>(RowOffset(1, r) + 1), line, sizeof line);
    }
    // Fills the freed edge: at c = 0 even lines take picture column 0 on the right and odd lines
    // column 79 on the left, so after 80 steps both show the whole row.
    for (int r = 0; r < kRowsPerBank; ++r) {
      SetScreenByte(static_cast<uint16_t>(RowOffset(0, r) + 79),
                    PictureBuffer[RowOffset(0, r) + c]);
      SetScreenByte(RowOffset(1, r), PictureBuffer[RowOffset(1, r) + 79 - c]);
      if (CheckStopKey()) return;
    }
  }
}

void MaskedDissolve() {
  for (uint32_t m = 0; m < 8; ++m) {
    for (uint32_t n = 0; n < kPictureBytes; ++n) {
      const uint16_t o = OffsetTable[n];
      // Over the eight passes a byte meets all eight masks: for n = 0, passes 0, 2, 4 and 6 bring
      // in the bits of 03, 30, 0C and C0, and the odd passes write it back unchanged.
      const auto mask = static_cast<uint8_t>(DissolveMasks[(m + n) % 8] & 0xFF);
      SetScreenByte(o, static_cast<uint8_t>((ScreenByte(o) & ~mask) + (PictureBuffer[o] & mask)));
      if (CheckStopKey()) return;
    }
  }
}

void ScrollInFromRight() {
  std::vector<uint8_t>& work = WorkImage();
  for (int c = 0; c < kRowBytes; ++c) {
    for (int r = 0; r < kRowsPerBank; ++r) {
      for (int bank = 0; bank < 2; ++bank) {
        const uint16_t row = RowOffset(bank, r);
        // Screen bytes 1 to 79 land one place left in the work image; the screen itself stays as
        // it was until all rows are composed.
        pc::MoveFromPc(kScreen, static_cast<uint16_t>(row + 1), &work[row], kRowBytes - 1);
        work[row + 79u] = PictureBuffer[row + c];
      }
      if (CheckStopKey()) return;
    }
    pc::MoveToPc(kScreen, 0, work.data(), kPictureBytes);
  }
}

void RandomLineGrowth() {
  uint8_t shown[kScanLines] = {};
  int finished = 0;
  while (finished < kScanLines) {
    int y = 0;
    // Draws again while the chosen line is full; finished < kScanLines guarantees that an open
    // line is left to find.
    do {
      y = NextRandom(kScanLines);
    } while (shown[y] >= kRowBytes);
    const auto o = static_cast<uint16_t>(ScanLineOffset(y) + shown[y]);
    SetScreenByte(o, PictureBuffer[o]);
    if (++shown[y] == kRowBytes) ++finished;
    if (CheckStopKey()) return;
  }
}

// Three passes in the same shuffled order: the old screen inverted, then the picture inverted,
// then the picture itself.
void InvertDissolve() {
  for (int pass = 0; pass < 3; ++pass) {
    for (uint32_t n = 0; n < kPictureBytes; ++n) {
      const uint16_t o = OffsetTable[n];
      switch (pass) {
        case 0:
          SetScreenByte(o, static_cast<uint8_t>(~ScreenByte(o)));
          break;
        case 1:
          SetScreenByte(o, static_cast<uint8_t>(~PictureBuffer[o]));
          break;
        default:
          SetScreenByte(o, PictureBuffer[o]);
          break;
      }
      if (CheckStopKey()) return;
    }
  }
}

void ScrollInFromBottom() {
  for (int a = 0; a < kRowsPerBank; ++a) {
    for (int b = 0; b < kRowsPerBank - 1; ++b) {
      pc::MoveWithinPc(kScreen, RowOffset(0, b + 1), RowOffset(0, b), kRowBytes);
      pc::MoveWithinPc(kScreen, RowOffset(1, b + 1), RowOffset(1, b), kRowBytes);
    }
    PictureRowToScreen(0, a, RowOffset(0, 99));
    PictureRowToScreen(1, a, RowOffset(1, 99));
    if (CheckStopKey()) return;
  }
}

namespace {

// The group's four screen bytes and four picture bytes as one 64-bit number,
// shifted left one mode-4 pixel: the screen group takes the picture's next.
void SlideGroupStep(uint8_t* work, uint32_t o) {
  uint64_t v = 0;
  for (uint32_t i = 0; i < 4; ++i) v = (v << 8) | work[o + i];
  for (uint32_t i = 0; i < 4; ++i) v = (v << 8) | PictureBuffer[o + i];
  // The leftmost pixel of the screen group falls off, the picture group's leftmost enters at its
  // right end, and zeros fill the picture group from behind.
  v <<= 2;
  for (int i = 3; i >= 0; --i) {
    PictureBuffer[o + static_cast<uint32_t>(i)] = static_cast<uint8_t>(v & 0xFF);
    v >>= 8;
  }
  for (int i = 3; i >= 0; --i) {
    work[o + static_cast<uint32_t>(i)] = static_cast<uint8_t>(v & 0xFF);
    v >>= 8;
  }
}

}  // namespace

void GroupSlide() {
  constexpr uint32_t kShownBytes = kPictureBytes - 1;  // the last byte is not displayed
  std::vector<uint8_t>& work = WorkImage();
  pc::MoveFromPc(kScreen, 0, work.data(), kShownBytes);
  for (uint32_t g = 0; g < 20; ++g) {
    // Sixteen shifts of two bits move 32 bits, the four bytes of a group, so group g is then
    // complete; 20 groups make the 80-byte row.
    for (int s = 1; s <= 16; ++s) {
      for (int r = 0; r < kRowsPerBank; ++r) {
        SlideGroupStep(work.data(), RowOffset(0, r) + 4 * g);
        SlideGroupStep(work.data(), RowOffset(1, r) + 4 * g);
      }
      pc::MoveToPc(kScreen, 0, work.data(), kShownBytes);
      if (CheckStopKey()) return;
    }
  }
}

void ScrollInFromLeft() {
  std::vector<uint8_t>& work = WorkImage();
  for (int c = kRowBytes - 1; c >= 0; --c) {
    for (int r = 0; r < kRowsPerBank; ++r) {
      for (int bank = 0; bank < 2; ++bank) {
        const uint16_t row = RowOffset(bank, r);
        work[row] = PictureBuffer[row + c];
        pc::MoveFromPc(kScreen, row, &work[row + 1u], kRowBytes - 1);
      }
      if (CheckStopKey()) return;
    }
    pc::MoveToPc(kScreen, 0, work.data(), kPictureBytes);
  }
}

void RandomScanLines() {
  bool shown[kScanLines] = {};
  for (int left = kScanLines; left > 0; --left) {
    int k = NextRandom(static_cast<uint16_t>(left));
    int y = 0;
    for (;; ++y) {
      if (!shown[y] && k-- == 0) break;
    }
    PictureRowToScreen(y % 2, y / 2, ScanLineOffset(y));
    shown[y] = true;
    for (int i = 0; i < kKeyTestsBetweenLines; ++i) {
      if (CheckStopKey()) return;
    }
  }
}

void RunEffect(int number) {
  static constexpr void (*kEffects[kEffectCount])() = {
      ScrollInFromTop, InterleavedSlide,   MaskedDissolve, ScrollInFromRight, RandomLineGrowth,
      InvertDissolve,  ScrollInFromBottom, GroupSlide,     ScrollInFromLeft,  RandomScanLines};
  // A number outside 0 to 9 does nothing.
  if (number >= 0 && number < kEffectCount) kEffects[number]();
}

}  // namespace lm
