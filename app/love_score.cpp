/*
 * Counts the eight letters in both names whatever their case, then adds neighbours row by row
 * until two digits are left, which form the percentage and choose its colour.
 */
#include "app/love_score.h"

#include "support/text_helpers.h"

namespace lm {
namespace {

// The columns of row 1; E counts twice, in columns 4 and 8.
constexpr std::array<uint8_t, kLoveColumns> kLoveLetters = {'T', 'R', 'U', 'E', 'L', 'O', 'V', 'E'};

}  // namespace

uint8_t BandColorFor(int percentage) {
  if (percentage < 50) return 0;  // black
  if (percentage < 70) return 2;  // green
  return 5;                       // magenta
}

LoveScore ComputeLoveScore(const String255& firstName, const String255& secondName) {
  LoveScore score;
  const String255 loveText = UpperCaseCopy(firstName + secondName);
  for (int i = 1; i <= loveText.Length(); ++i) {
    for (int c = 1; c <= kLoveColumns; ++c) {
      if (loveText.At(i) == kLoveLetters[c - 1]) ++score.table[1][c];
    }
  }
  // Each row is one value shorter, so c + 1 stays inside the row above. TRUE and LOVE tally 1 1 1
  // 2 1 1 1 2 and fold down to 4 0, which makes 40.
  for (int r = 2; r <= kLoveRows; ++r) {
    for (int c = 1; c <= 9 - r; ++c) {
      score.table[r][c] =
          static_cast<uint16_t>((score.table[r - 1][c] + score.table[r - 1][c + 1]) % 10);
    }
  }
  score.percentage = static_cast<uint8_t>(10 * score.table[7][1] + score.table[7][2]);
  score.band_color = BandColorFor(score.percentage);
  return score;
}

}  // namespace lm
