/*
 * Checks the score as a triangle of numbers built from two names. Row 1 counts the letters T, R,
 * U, E, L, O, V, E in the joined names; each later row holds the last digits of the sums of
 * neighbours above, until the two digits of row 7 form the percentage, which picks the band
 * colour.
 */
#include "app/love_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

std::vector<int> Row(const LoveScore& s, int r) {
  std::vector<int> row;
  // The table is indexed from 1, and each row is one shorter than the last: 8 entries in row 1, 2
  // in row 7.
  for (int c = 1; c <= (r == 1 ? 8 : 9 - r); ++c) row.push_back(s.table[r][c]);
  return row;
}

TEST(LoveScore, RomeoAndJuliet) {
  const LoveScore s = ComputeLoveScore("ROMEO", "JULIET");
  EXPECT_EQ(Row(s, 1), (std::vector<int>{1, 1, 1, 2, 1, 2, 0, 2}));
  EXPECT_EQ(Row(s, 2), (std::vector<int>{2, 2, 3, 3, 3, 2, 2}));
  EXPECT_EQ(Row(s, 3), (std::vector<int>{4, 5, 6, 6, 5, 4}));
  // The sums 4+5, 5+6, 6+6, 6+5 and 5+4 are 9, 11, 12, 11 and 9, of which the last digits stay.
  EXPECT_EQ(Row(s, 4), (std::vector<int>{9, 1, 2, 1, 9}));
  EXPECT_EQ(Row(s, 5), (std::vector<int>{0, 3, 3, 0}));
  EXPECT_EQ(Row(s, 6), (std::vector<int>{3, 6, 3}));
  EXPECT_EQ(Row(s, 7), (std::vector<int>{9, 9}));
  EXPECT_EQ(s.percentage, 99);
  EXPECT_EQ(s.band_color, 5);
}

TEST(LoveScore, TruAndLoveInAnyCase) {
  const LoveScore s = ComputeLoveScore("Tru", "love");
  EXPECT_EQ(Row(s, 1), std::vector<int>(8, 1));
  // Equal neighbours double at each row: 8+8 is 16, kept as 6, then 12 gives 2.
  const int digits[] = {2, 4, 8, 6, 2, 4};  // rows 2 to 7
  for (int r = 2; r <= 7; ++r) {
    EXPECT_EQ(Row(s, r), std::vector<int>(static_cast<std::size_t>(9 - r), digits[r - 2])) << r;
  }
  EXPECT_EQ(s.percentage, 44);
  EXPECT_EQ(s.band_color, 0);
}

TEST(LoveScore, NothingToCountGivesZeros) {
  // The second pair holds only letters outside the eight and bytes above 127, which are not taken
  // for an E.
  for (auto [a, b] : {std::pair{"", ""}, std::pair{"Xyz 123", "\x82\xE9 abc"}}) {
    const LoveScore s = ComputeLoveScore(a, b);
    for (int r = 1; r <= 7; ++r)
      for (int c = 1; c <= 8; ++c) EXPECT_EQ(s.table[r][c], 0);
    EXPECT_EQ(s.percentage, 0);
    EXPECT_EQ(s.band_color, 0);
  }
}

TEST(LoveScore, TalliesAreNotReducedAndEIsCountedTwice) {
  const LoveScore t = ComputeLoveScore(String255(std::string(12, 't')), "");
  EXPECT_EQ(t.table[1][1], 12);
  // 12 + 0 loses its tens here, while row 1 keeps the full count.
  EXPECT_EQ(t.table[2][1], 2);
  const LoveScore e = ComputeLoveScore("e", "");
  EXPECT_EQ(e.table[1][4], 1);
  EXPECT_EQ(e.table[1][8], 1);
}

TEST(LoveScore, TheJoinedTextIsCutAt255) {
  const String255 first(std::string(250, 'x'));
  // Only 5 of the 10 T's fit after 250 characters.
  EXPECT_EQ(ComputeLoveScore(first, "TTTTTTTTTT").table[1][1], 5);
  EXPECT_EQ(ComputeLoveScore(String255(std::string(255, 'x')), "TRUE").table[1][1], 0);
}

TEST(LoveScore, BandBoundaries) {
  struct Case {
    int percentage, band;
  } cases[] = {{0, 0}, {49, 0}, {50, 2}, {69, 2}, {70, 5}, {99, 5}};
  for (const Case& c : cases) EXPECT_EQ(BandColorFor(c.percentage), c.band) << c.percentage;
}

}  // namespace
}  // namespace lm
