#include "platform/host/real_clock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ctime>
#endif

namespace pc {

int64_t MonotonicMicros() {
#ifdef __EMSCRIPTEN__
  // The page's clock: milliseconds with a fraction, monotonic.
  return static_cast<int64_t>(emscripten_get_now() * 1000.0);
#else
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
#endif
}

}  // namespace pc
