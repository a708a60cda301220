// NextRandom: the program's one random generator, a 32-bit linear
// congruential generator (multiplier 08088405h, increment 1).
#pragma once

#include <cstdint>

namespace lm {

// The state the program starts with. The stored forms of the enciphered text
// tables are made from this same state, so it must never change alone.
inline constexpr uint32_t kInitialRandomState = 0x4C6F7665;  // "Love"

// A value 0 to n - 1: the state steps first, then the upper 16 bits of the
// 48-bit product state * n are returned.
uint16_t NextRandom(uint16_t n);
// Low word := hour * 256 + minute, high word := second * 256 + hundredths,
// from the DOS time of day.
void SeedRandomFromClock();
uint32_t RandomState();
void SetRandomState(uint32_t state);

}  // namespace lm
