/*
 * Pins down the string rules that callers depend on: text too long for its destination is cut
 * without an error, positions count from 1, and positions or counts out of range have defined
 * results. Copy, Insert and Delete are run through tables of such cases. The helpers for capitals,
 * repeated characters and padded numbers are checked on the same strings.
 */
#include "support/counted_string.h"

#include <gtest/gtest.h>

#include <string>

#include "support/text_helpers.h"

namespace lm {
namespace {

TEST(CountedString, AssignmentCutsAtTheDestinationsMaximum) {
  CountedString<5> five = "ABCDEFGH";
  EXPECT_EQ(five.View(), "ABCDE");
  five = String255("XY");
  EXPECT_EQ(five.View(), "XY");
  const String255 full(std::string(300, 'a'));
  EXPECT_EQ(full.Length(), 255);
}

TEST(CountedString, JoiningCutsAt255) {
  const String255 a(std::string(200, 'a'));
  const String255 b(std::string(100, 'b'));
  const String255 joined = a + b;
  EXPECT_EQ(joined.Length(), 255);
  // Position 200 is the last 'a'; of the 100 'b's just 55 fit, up to position 255.
  EXPECT_EQ(joined.At(200), 'a');
  EXPECT_EQ(joined.At(255), 'b');
  EXPECT_EQ((String255("ab") + "cd").View(), "abcd");
}

TEST(CountedString, ComparesByCodesThenLength) {
  EXPECT_LT(String255("ABC"), String255("ABD"));
  EXPECT_LT(String255("AB"), String255("ABC"));  // the shorter is smaller
  EXPECT_GT(String255("b"), String255("ABC"));
  EXPECT_LT(String255("Z"), String255("\x80"));  // codes above 127 are not negative
  // Strings of different maximum lengths compare by their contents alone, yet a trailing blank
  // counts.
  EXPECT_EQ(String255("ABC"), CountedString<3>("ABC"));
  EXPECT_NE(String255("ABC"), String255("ABC "));
}

TEST(CountedString, CopyOutOfRangeRules) {
  // An index below 1 is taken as 1 with the count unchanged, so (-5, 2) still gives two
  // characters. A count past the end stops at the end.
  struct Case {
    int index, count;
    const char* expected;
  } cases[] = {
      {1, 3, "ABC"}, {0, 2, "AB"}, {-5, 2, "AB"}, {4, 10, "DE"},     {5, 1, "E"},
      {6, 1, ""},    {2, 0, ""},   {2, -1, ""},   {1, 255, "ABCDE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Copy("ABCDE", c.index, c.count).View(), c.expected)
        << "index " << c.index << " count " << c.count;
  }
}

TEST(CountedString, InsertRules) {
  // An index below 1 inserts in front, and one past the end appends.
  struct Case {
    int index;
    const char* expected;
  } cases[] = {{1, "xyABC"}, {2, "AxyBC"}, {4, "ABCxy"}, {9, "ABCxy"}, {0, "xyABC"}};
  for (const Case& c : cases) {
    String255 s = "ABC";
    Insert("xy", s, c.index);
    EXPECT_EQ(s.View(), c.expected) << "index " << c.index;
  }
  CountedString<4> small = "ABC";
  // The full result would be "AxyBC"; the maximum of 4 drops the C.
  Insert("xy", small, 2);
  EXPECT_EQ(small.View(), "AxyB");  // cut at the destination's maximum
}

// Unlike Copy, Delete does not move an index of 0 up to 1: it removes nothing. A count past the
// end removes the rest, as (4, 10) does.
TEST(CountedString, DeleteRules) {
  struct Case {
    int index, count;
    const char* expected;
  } cases[] = {{2, 2, "ADE"},   {4, 10, "ABC"},   {1, 5, ""},      {0, 2, "ABCDE"},
               {3, 0, "ABCDE"}, {3, -2, "ABCDE"}, {6, 1, "ABCDE"}, {5, 1, "ABCD"}};
  for (const Case& c : cases) {
    String255 s = "ABCDE";
    Delete(s, c.index, c.count);
    EXPECT_EQ(s.View(), c.expected) << "index " << c.index << " count " << c.count;
  }
}

TEST(TextHelpers, UpperCaseOnlyTouchesAToZ) {
  // Byte 0x82 and the braces lie outside a to z and must come through unchanged.
  EXPECT_EQ(UpperCaseCopy("/debug ok\x82{}").View(), "/DEBUG OK\x82{}");
}

TEST(TextHelpers, RepeatChar) {
  EXPECT_EQ(RepeatChar('x', 0).Length(), 0);
  EXPECT_EQ(RepeatChar(' ', 80).View(), std::string(80, ' '));
  EXPECT_EQ(RepeatChar('x', 255).Length(), 255);
}

TEST(TextHelpers, NumberTextPadsAndNeverCuts) {
  EXPECT_EQ(NumberText(7, 2).View(), " 7");
  EXPECT_EQ(NumberText(77, 2).View(), "77");
  // The sign counts towards the width: eight blanks and two characters make ten.
  EXPECT_EQ(NumberText(-1, 10).View(), "        -1");
  // The width is a minimum, so six digits stay whole in a width of 2.
  EXPECT_EQ(NumberText(123456, 2).View(), "123456");
  EXPECT_EQ(NumberText(2147483647, 10).View(), "2147483647");
  EXPECT_EQ(NumberText(0, 0).View(), "0");
}

}  // namespace
}  // namespace lm
