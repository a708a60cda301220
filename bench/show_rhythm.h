// The picture show's rhythm from the moments a display's picture changed:
// it changes while an effect runs and stands still for the pause between
// pictures. Printed beside the modelled PC's figures.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

namespace bench {

// `times` in seconds, ascending; the changes before `first` (a window's
// first black, say) are not the show's.
inline void PrintShowRhythm(const char* where, const std::vector<double>& times,
                            std::size_t first = 0) {
  // Half a second without a change is a pause; the spans between are effects.
  constexpr double kPause = 0.5;
  std::printf("picture show in %s (effect and pause durations, s):\n ", where);
  double span_start = times.size() > first ? times[first] : 0;
  for (std::size_t i = first + 1; i < times.size(); ++i) {
    if (times[i] - times[i - 1] < kPause) continue;
    std::printf(" effect %.2f, pause %.2f;", times[i - 1] - span_start, times[i] - times[i - 1]);
    span_start = times[i];
  }
  std::printf(
      "\n  (the modelled PC: intro_bench's effect times; a pause is 38 ticks, 2.03-2.09 s)\n");
}

}  // namespace bench
