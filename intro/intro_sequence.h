// The picture show at start-up.
#pragma once

#include <cstdint>

namespace lm {

extern uint8_t EffectNumber;

// Returns in mode 3 with the generator's state as it found it; ends the
// program on the heap failure.
void RunIntro();

}  // namespace lm
