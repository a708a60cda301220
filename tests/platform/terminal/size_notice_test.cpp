/*
 * Checks the two-language message for a terminal smaller than 80x25, and the request that asks its
 * window to grow. SizeNoticeLines is tested for how it wraps the text to a width, SizeNoticeBytes
 * for the order and position of the escape sequences that colour, clear and write the screen.
 * WindowSizeRequest is tested apart from both, from a size alone. The tests share no state: each
 * compares returned strings with text spelled out here.
 */
#include "platform/terminal/size_notice.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pc {
namespace {

// Wrapping may drop the space at a line break, so the joined lines can only be compared with the
// original once both have lost their spaces.
std::string WithoutSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

TEST(SizeNotice, FitsEveryWidthWithNothingCutOff) {
  // The longest word, "(sekarang", has 9 letters, so at 12 columns words still fit whole; at 5
  // they have to be cut, and the word check below is skipped.
  for (int columns : {79, 40, 20, 12, 5}) {
    char whole[200];
    std::snprintf(whole, sizeof whole,
                  "Perbesar terminal ke 80x25 (sekarang %dx20). Tekan Esc untuk keluar. Enlarge "
                  "the terminal to 80x25 (now %dx20). Press Esc to quit.",
                  columns, columns);
    // The space at each end lets the first and last words be found as " word " too.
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

// The first two sentences would fit together in 79 columns (44 + 1 + 23 = 68), yet each sentence
// keeps a line of its own.
TEST(SizeNotice, OneLineEachWhenWideEnough) {
  const auto lines = SizeNoticeLines(79, 24);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Perbesar terminal ke 80x25 (sekarang 79x24).");
  EXPECT_EQ(lines[1], "Tekan Esc untuk keluar.");
  EXPECT_EQ(lines[2], "Enlarge the terminal to 80x25 (now 79x24).");
  EXPECT_EQ(lines[3], "Press Esc to quit.");
}

TEST(SizeNotice, ItsOwnColoursBeforeAnyText) {
  // Both colours are set before the screen is cleared and the first
  // character written, at every colour depth: never the terminal's default
  // foreground on a background of the notice's choosing.
  struct Case {
    ColorDepth depth;
    bool cga;
    const char* colors;
  } cases[] = {
      {ColorDepth::kTrue, true, "\x1b[0;38;2;255;255;255;48;2;0;0;170m"},
      {ColorDepth::k256, true, "\x1b[0;38;5;231;48;5;19m"},
      {ColorDepth::k16, false, "\x1b[0;97;44m"},
  };
  for (const Case& c : cases) {
    WriterOptions options;
    options.depth = c.depth;
    options.cga_colors = c.cga;
    const std::string bytes = SizeNoticeBytes(80, 24, options);
    const std::size_t colors = bytes.find(c.colors);
    ASSERT_NE(colors, std::string::npos) << bytes;
    EXPECT_LT(colors, bytes.find("\x1b[2J"));
    EXPECT_LT(bytes.find("\x1b[2J"), bytes.find("Perbesar"));
    EXPECT_NE(bytes.find("\x1b[4;1HPress Esc to quit."), std::string::npos);
  }
}

TEST(SizeNotice, RowsBeyondTheTerminalAreLeftOut) {
  const std::string bytes = SizeNoticeBytes(80, 2, WriterOptions{});
  EXPECT_NE(bytes.find("\x1b[2;1HTekan Esc untuk keluar."), std::string::npos);
  EXPECT_EQ(bytes.find("\x1b[3;1H"), std::string::npos);
}

// Each dimension is raised to its minimum separately: 60x40 becomes 80 columns but keeps 40 rows.
// The sequence names rows before columns, the reverse of the arguments.
TEST(SizeNotice, TheWindowIsAskedToHoldTheScreen) {
  struct Case {
    int columns, rows;
    const char* request;
  } cases[] = {
      {80, 24, "\x1b[8;25;80t"},
      {120, 20, "\x1b[8;25;120t"},  // what it has beyond 80x25 it keeps
      {60, 40, "\x1b[8;40;80t"},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowSizeRequest(c.columns, c.rows), c.request);
}

}  // namespace
}  // namespace pc
