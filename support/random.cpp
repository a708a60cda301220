#include "support/random.h"

#include "platform/dos.h"

namespace lm {
namespace {
uint32_t g_state = kInitialRandomState;
constexpr uint32_t kMultiplier = 0x08088405;
}  // namespace

uint16_t NextRandom(uint16_t n) {
  g_state = g_state * kMultiplier + 1;
  return static_cast<uint16_t>((static_cast<uint64_t>(g_state) * n) >> 32);
}

void SeedRandomFromClock() {
  const pc::dos::Time t = pc::dos::GetTime();
  g_state = static_cast<uint32_t>((t.second << 24) | (t.hundredths << 16) | (t.hour << 8) |
                                  t.minute);
}

uint32_t RandomState() { return g_state; }
void SetRandomState(uint32_t state) { g_state = state; }

}  // namespace lm
