#include "platform/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pc {
namespace {

std::string WithoutSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

TEST(SizeNotice, FitsEveryWidthWithNothingCutOff) {
  for (int columns : {79, 40, 20, 12, 5}) {
    char whole[160];
    std::snprintf(whole, sizeof whole,
                  "Perbesar terminal ke 80x25 (sekarang %dx20). Enlarge the terminal to 80x25 "
                  "(now %dx20).",
                  columns, columns);
    std::string padded = " ";
    padded.append(whole).append(" ");
    std::string joined;
    for (const std::string& line : SizeNoticeLines(columns, 20)) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(columns)) << columns << ": " << line;
      // Where every word fits, lines break between words only.
      std::istringstream words(line);
      for (std::string word; columns >= 12 && words >> word;) {
        EXPECT_NE(padded.find(" " + word + " "), std::string::npos) << columns << ": " << word;
      }
      joined += line;
    }
    EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(whole)) << columns;
  }
}

TEST(SizeNotice, OneLineEachWhenWideEnough) {
  const auto lines = SizeNoticeLines(79, 24);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Perbesar terminal ke 80x25 (sekarang 79x24).");
  EXPECT_EQ(lines[1], "Enlarge the terminal to 80x25 (now 79x24).");
}

}  // namespace
}  // namespace pc
