// The ten transition effects that bring the picture buffer onto the CGA
// screen, and the services around them: the stop key, the tick wait and the
// shuffled byte order of the two dissolves.
#pragma once

#include <array>
#include <cstdint>

namespace lm {

inline constexpr int kEffectCount = 10;
inline constexpr uint32_t kOffsetTableBytes = 32768;

extern uint8_t StopFlag;
// 16384 offsets in shuffled order (reserved and released by the intro).
extern uint16_t* OffsetTable;
extern const std::array<uint16_t, 8> DissolveMasks;

// True exactly when it has just read Enter; Space pauses until the next key.
bool CheckStopKey();
void FlushKeys();
// Waits for n + 1 changes of the tick count; Enter cuts it short.
void WaitTicks(uint16_t n);
void BuildOffsetTable();

void ScrollInFromTop();     // 0
void InterleavedSlide();    // 1
void MaskedDissolve();      // 2
void ScrollInFromRight();   // 3
void RandomLineGrowth();    // 4
void InvertDissolve();      // 5
void ScrollInFromBottom();  // 6
void GroupSlide();          // 7
void ScrollInFromLeft();    // 8
void RandomScanLines();     // 9
void RunEffect(int number);

}  // namespace lm
