/*
 * Draws advance one shared state and seeding overwrites it, so each result depends on the order of
 * calls.
 */
#include "support/random.h"

#include "platform/pc/dos/dos.h"

namespace lm {
namespace {
uint32_t g_state = kInitialRandomState;
}  // namespace

uint16_t NextRandom(uint16_t n) {
  g_state = StepRandomState(g_state);
  // An n of 0 gives 0 but still costs a step.
  return ScaleRandom(g_state, n);
}

void SeedRandomFromClock() {
  const pc::dos::Time t = pc::dos::GetTime();
  // At 14:03:07.00 the state becomes 0x07000E03.
  g_state =
      static_cast<uint32_t>((t.second << 24) | (t.hundredths << 16) | (t.hour << 8) | t.minute);
}

uint32_t RandomState() {
  return g_state;
}
void SetRandomState(uint32_t state) {
  g_state = state;
}

}  // namespace lm
