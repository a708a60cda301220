#include <gtest/gtest.h>

#include "platform/terminal/tty_session.h"

namespace pc {
namespace {

TEST(TerminalSizeFromWindow, SizesNoScreenHasAreNotGiven) {
  struct Case {
    int columns, rows;
    TerminalSize want;
  } cases[] = {
      {80, 25, {80, 25}},
      {250, 80, {250, 80}},
      {79, 24, {79, 24}},  // too small is real: the notice says so
      {kLargestTerminalColumns,
       kLargestTerminalRows,
       {kLargestTerminalColumns, kLargestTerminalRows}},
      {0, 0, {80, 25}},  // none given
      {65535, 65535, {80, 25}},
      {10000, 10000, {80, 25}},
      {kLargestTerminalColumns + 1, 25, {80, 25}},
      {80, kLargestTerminalRows + 1, {80, 25}},
  };
  for (const Case& c : cases) {
    const TerminalSize got = SizeFromWindow(c.columns, c.rows);
    EXPECT_EQ(got.columns, c.want.columns) << c.columns << "x" << c.rows;
    EXPECT_EQ(got.rows, c.want.rows) << c.columns << "x" << c.rows;
  }
}

TEST(TtyModes, EveryModeSetIsResetInTheReverseOrder) {
  TerminfoEntry xterm;
  xterm.enter_alternate = "\x1b[?1049h";
  xterm.leave_alternate = "\x1b[?1049l\x1b[23;0;0t";  // terminfo's own, not a guess
  xterm.show_cursor = "\x1b[?12l\x1b[?25h";
  xterm.plain_attributes = "\x1b(B\x1b[m";
  const auto modes = ProgramModes(xterm);
  ASSERT_FALSE(modes.empty());
  EXPECT_EQ(modes.front().set, xterm.enter_alternate);
  const std::string reset = ResetBytes(modes);
  // Out of the alternate screen last, by the terminal's own sequence.
  EXPECT_TRUE(reset.ends_with(xterm.leave_alternate)) << reset;
  for (const char* wanted : {"\x1b[?2004l", "\x1b[?7h", "\x1b[?25h", "\x1b[0 q", "\x1b(B\x1b[m"}) {
    EXPECT_NE(reset.find(wanted), std::string::npos) << wanted;
  }
  for (const TerminalMode& mode : modes) EXPECT_FALSE(mode.reset.empty()) << mode.name;
}

TEST(TtyModes, NoAlternateScreenWhenTerminfoHasNone) {
  TerminfoEntry plain;
  const auto modes = ProgramModes(plain);
  for (const TerminalMode& mode : modes) EXPECT_EQ(mode.set.find("1049"), std::string::npos);
  const std::string reset = ResetBytes(modes);
  EXPECT_NE(reset.find("\x1b[?25h"), std::string::npos);  // the cursor still comes back
  EXPECT_NE(reset.find("\x1b[0m"), std::string::npos);
}

TEST(TtyModes, TheCursorStyleReportedIsTheOneGivenBack) {
  TerminfoEntry xterm;
  struct Case {
    int reported;
    const char* given_back;
  } cases[] = {
      {2, "\x1b[2 q"},   // a steady block stays steady
      {4, "\x1b[4 q"},   // a steady underline
      {0, "\x1b[0 q"},   // the terminal's default, as it said
      {-1, "\x1b[0 q"},  // no answer: the default
      {9, "\x1b[0 q"},   // no such style: the default
  };
  for (const Case& c : cases) {
    const std::string reset = ResetBytes(ProgramModes(xterm, c.reported));
    EXPECT_NE(reset.find(c.given_back), std::string::npos) << c.reported << ": " << reset;
    EXPECT_EQ(reset.find(" q"), reset.find(c.given_back) + 3) << "one style only: " << reset;
  }
}

}  // namespace
}  // namespace pc
