// NextRandom: the program's one random generator, a 32-bit linear
// congruential generator (multiplier 08088405h, increment 1).
#pragma once

#include <cstdint>

namespace lm {

// The state the program starts with. The stored forms of the enciphered text
// tables are made from this same state, so it must never change alone.
inline constexpr uint32_t kInitialRandomState = 0x4C6F7665;  // "Love"

// One step of the state and the draw it gives, for NextRandom and for
// computations at build time that must agree with it.
constexpr uint32_t StepRandomState(uint32_t state) {
  return state * 0x08088405u + 1u;
}
constexpr uint16_t ScaleRandom(uint32_t state, uint16_t n) {
  return static_cast<uint16_t>((static_cast<uint64_t>(state) * n) >> 32);
}

// A value 0 to n - 1: the state steps first, then the upper 16 bits of the
// 48-bit product state * n are returned.
uint16_t NextRandom(uint16_t n);
// Low word := hour * 256 + minute, high word := second * 256 + hundredths,
// from the DOS time of day.
void SeedRandomFromClock();
uint32_t RandomState();
void SetRandomState(uint32_t state);

}  // namespace lm
