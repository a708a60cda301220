// A terminal resized during the picture show, as a person dragging its
// window's edge does: made too small, the notice; back to its size, the
// show again at once, and its keys as before.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/platform/terminal/fake_terminal.h"

namespace {

using fake_terminal::Answers;
using fake_terminal::FakeTerminal;

std::size_t Count(const std::string& text, const std::string& part, std::size_t from) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part, from); at != std::string::npos;
       at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST(TerminalResize, TooSmallDuringTheShowAndBackTheShowGoesOnAndEnterReachesTheForm) {
  // Each of the show's pictures begins a synchronized frame.
  const std::string frame = "\x1b[?2026h";
  FakeTerminal terminal(Answers::kSilent, LOVEMETER_BINARY);
  ASSERT_TRUE(terminal.started());
  terminal.Read(5000, frame);
  ASSERT_NE(terminal.output().find(frame), std::string::npos) << "the show did not start";
  // Inside the first effect (1.35 s), while it draws.
  terminal.Read(500);
  terminal.Resize(80, 24);
  terminal.Read(4000);
  EXPECT_NE(terminal.output().find("sekarang 80x24"), std::string::npos) << "no size notice";

  const std::size_t back = terminal.output().size();
  terminal.Resize(80, 25);
  terminal.Read(1000);
  // The second effect runs then: a frame every few refreshes.
  EXPECT_GE(Count(terminal.output(), frame, back), 3u) << "the show did not go on at once";

  // Enter stops the effect; the show's pause (2.09 s) follows, then the form.
  const auto enter = fake_terminal::Clock::now();
  terminal.Type("\r");
  terminal.Read(4000, "BERAPA KADAR CINTA");
  const double seconds = std::chrono::duration<double>(fake_terminal::Clock::now() - enter).count();
  EXPECT_NE(terminal.output().find("BERAPA KADAR CINTA", back), std::string::npos)
      << "no form within 4 s of Enter";
  EXPECT_LT(seconds, 4.0);
}

}  // namespace
