// The host's monotonic clock, the one real clock every display paces by.
#pragma once

#include <cstdint>

namespace pc {

// Microseconds from an arbitrary fixed start; never goes back.
int64_t MonotonicMicros();

}  // namespace pc
