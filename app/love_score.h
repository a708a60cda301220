// The love score: letter tallies of T, R, U, E, L, O, V, E over both names,
// folded by pairwise sums modulo 10 into a two-digit percentage.
#pragma once

#include <array>
#include <cstdint>

#include "support/counted_string.h"

namespace lm {

// Seven rows of eight values, indexed from 1 as LoveTable[row][column]:
// row 1 the tallies, rows 2 to 7 the 7, 6, ... 2 digits of the fold.
using LoveTable = std::array<std::array<uint16_t, 9>, 8>;

inline constexpr int kLoveRows = 7;
inline constexpr int kLoveColumns = 8;

struct LoveScore {
  LoveTable table{};
  uint8_t percentage = 0;  // 0 to 99
  uint8_t band_color = 0;  // background of the result box: 0, 2 or 5
};

LoveScore ComputeLoveScore(const String255& firstName, const String255& secondName);
uint8_t BandColorFor(int percentage);

}  // namespace lm
