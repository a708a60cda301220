#include "platform/terminal/terminal_query.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/terminal_capabilities.h"

namespace pc {
namespace {

// xterm -ti vt340 answering every question (its real answers), then a key.
constexpr const char* kVt340 =
    "\x1b[?1;0;1024S\x1b[?2;0;480;312S\x1b[6;13;6t\x1bP1$r0;48:2::1:2:3m\x1b\\"
    "\x1b[?63;1;2;4;6;9;15;16;22;28c";

TEST(ReplyParser, ReadsEveryAnswerWhateverTheSplit) {
  // One read, or a byte at a time: the same answers, nothing typed.
  for (std::size_t piece : {std::size_t{1000}, std::size_t{1}, std::size_t{7}}) {
    ReplyParser parser;
    std::string typed;
    const std::string all = kVt340;
    for (std::size_t at = 0; at < all.size(); at += piece)
      parser.Feed(all.substr(at, piece), &typed);
    const TerminalReplies& r = parser.replies();
    EXPECT_TRUE(r.answered);
    EXPECT_TRUE(r.HasAttribute(4));
    EXPECT_FALSE(r.kitty_graphics);
    EXPECT_EQ(r.sixel_registers, 1024);
    EXPECT_EQ(r.sixel_max_width, 480);
    EXPECT_EQ(r.sixel_max_height, 312);
    EXPECT_EQ(r.cell_width, 6);
    EXPECT_EQ(r.cell_height, 13);
    EXPECT_TRUE(r.direct_color);
    EXPECT_EQ(typed, "") << "piece " << piece;
  }
}

TEST(ReplyParser, KeysTypedAmongTheAnswersPassOnInOrder) {
  ReplyParser parser;
  std::string typed;
  parser.Feed("ab\x1b[A\x1b_Gi=31;OK\x1b\\c\x1b[5~\x1b[?1;3S\x1bP0$r\x1b\\\x1b", &typed);
  parser.Feed("[?62;22c\x1b", &typed);
  EXPECT_TRUE(parser.replies().kitty_graphics);
  EXPECT_TRUE(parser.replies().answered);
  EXPECT_FALSE(parser.replies().direct_color);     // "0$r": not known
  EXPECT_EQ(parser.replies().sixel_registers, 0);  // "1;3": failed
  EXPECT_EQ(typed, "ab\x1b[Ac\x1b[5~");
  // A lone Esc at the end is the Esc key; an answer cut off is dropped.
  parser.Finish(&typed);
  EXPECT_EQ(typed, "ab\x1b[Ac\x1b[5~\x1b");
  ReplyParser cut;
  std::string none;
  cut.Feed("\x1bP1$r0;48:2", &none);
  cut.Finish(&none);
  EXPECT_EQ(none, "");
}

TEST(ReplyParser, AnAnswerSplitAnywhereIsHeldWhateverThePause) {
  // Letters typed before and after; between the two pieces the display
  // lets a lone Esc go as the Esc key, and nothing else.
  const std::string answer = "\x1b[?62;4;22c";
  for (std::size_t cut = 1; cut < answer.size(); ++cut) {
    ReplyParser parser;
    std::string typed;
    parser.Feed("an" + answer.substr(0, cut), &typed);
    if (cut > 1) parser.ReleaseLoneEsc(&typed);
    parser.Feed(answer.substr(cut) + "i", &typed);
    EXPECT_EQ(typed, "ani") << "cut at " << cut;
    EXPECT_TRUE(parser.replies().HasAttribute(4)) << "cut at " << cut;
  }
  struct Case {
    std::string first, second, typed;
  } cases[] = {
      {"\x1b_Gi=31;", "OK\x1b\\x", "x"},
      {"\x1bP1$r0;4", "8:2:1:2:3m\x1b\\x", "x"},
      // While answers are due, ESC _, ESC P and ESC ] begin an answer, never
      // Alt with a key: one that is none of ours is dropped to its end.
      {"\x1b_", "a\x1b\\x", "x"},
      {"\x1bP", "x\x1b\\y", "y"},
      {"\x1b]", "11;rgb:0/0/0\x07z", "z"},
      // A byte no control sequence holds breaks one off and counts afresh.
      {"\x1b[?1;", "2\r", "\r"},
      {"\x1b[1;", "5\r", "\x1b[1;5\r"},
      // A key breaks a string off; the key is a key.
      {"\x1bP1$r0;48", "\x1b[A", "\x1b[A"},
  };
  for (const Case& c : cases) {
    ReplyParser parser;
    std::string typed;
    parser.Feed(c.first, &typed);
    parser.ReleaseLoneEsc(&typed);
    parser.Feed(c.second, &typed);
    EXPECT_EQ(typed, c.typed) << testing::PrintToString(c.first + c.second);
  }
  ReplyParser esc;
  std::string typed;
  esc.Feed("\x1b", &typed);
  esc.ReleaseLoneEsc(&typed);
  EXPECT_EQ(typed, "\x1b");
}

TEST(ReplyParser, TheQuestionsEndWithDeviceAttributes) {
  const std::string q = TerminalQueryBytes();
  EXPECT_TRUE(q.ends_with("\x1b[c"));
  EXPECT_NE(q.find("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"), std::string::npos);
  EXPECT_NE(q.find("\x1b[16t"), std::string::npos);
  EXPECT_NE(q.find("\x1bP$q q\x1b\\"), std::string::npos);
}

TEST(ReplyParser, NoApcStringToAMultiplexer) {
  // tmux takes an APC string for the pane's title, screen for its status
  // line: inside them the kitty question is not asked, the others are.
  const std::string q = TerminalQueryBytes(true);
  EXPECT_EQ(q.find("\x1b_"), std::string::npos) << q;
  EXPECT_TRUE(q.ends_with("\x1b[c"));
  EXPECT_NE(q.find("\x1bP$q q\x1b\\"), std::string::npos);
}

TEST(ReplyParser, CursorStyleAnswers) {
  struct Case {
    const char* answer;
    int style;
  } cases[] = {
      {"\x1bP1$r2 q\x1b\\", 2},  // steady block
      {"\x1bP1$r0 q\x1b\\", 0},
      {"\x1bP1$r6 q\x1b\\", 6},
      {"\x1bP0$r\x1b\\", -1},     // not known to the terminal
      {"\x1bP1$r7 q\x1b\\", -1},  // no such style
      {"\x1bP1$r q\x1b\\", -1},
      {"\x1bP1$r2;1 q\x1b\\", -1},
      {"\x1bP1$r0;48:2::1:2:3m\x1b\\", -1},  // the colour answer is not the cursor's
  };
  for (const Case& c : cases) {
    // Among the other answers, and cut in two: the same style.
    const std::string all = std::string("\x1bP1$r0;48;5;16m\x1b\\") + c.answer + "\x1b[?62;c";
    for (std::size_t cut : {std::size_t{0}, all.size() / 2 + 3}) {
      ReplyParser parser;
      std::string typed;
      parser.Feed(all.substr(0, cut), &typed);
      parser.Feed(all.substr(cut), &typed);
      EXPECT_EQ(parser.replies().cursor_style, c.style) << c.answer + 1;
      EXPECT_TRUE(parser.replies().colors_256) << c.answer + 1;
      EXPECT_EQ(typed, "");
    }
  }
}

TerminalReplies Answered(const std::string& bytes) {
  ReplyParser p;
  std::string typed;
  p.Feed(bytes, &typed);
  return p.replies();
}

TEST(Capabilities, AnswersFirstThenTheEnvironmentThenTheUser) {
  TerminalEnvironment xterm;
  xterm.term = "xterm";
  xterm.terminfo_colors = 8;
  TerminalEnvironment kitty_named = xterm;
  kitty_named.term = "xterm-kitty";
  TerminalEnvironment tmux = kitty_named;
  tmux.in_tmux = true;
  TerminalEnvironment truecolor = xterm;
  truecolor.colorterm = "truecolor";
  TerminalEnvironment xterm256 = xterm;
  xterm256.terminfo_colors = 256;
  const TerminalReplies silent;
  const TerminalReplies vt340 = Answered(kVt340);
  const TerminalReplies kitty = Answered("\x1b_Gi=31;OK\x1b\\\x1b[?62;c");
  const TerminalReplies plain = Answered("\x1b[?62;22c");
  // mlterm's real answers: sixel, and the RGB colour kept as one of 256.
  const TerminalReplies mlterm = Answered(
      "\x1b[?1;0;1024S\x1b[?1;3;0S\x1b[6;19;10t\x1bP1$r0;48;5;16m\x1b\\"
      "\x1b[?63;1;2;3;4;6;7;15;18;22;29c");
  struct Case {
    const TerminalReplies& replies;
    const TerminalEnvironment& env;
    GraphicsMode graphics;
    ColorMode colors;
    PictureKind pictures;
    ColorDepth depth;
    bool cga;
  } cases[] = {
      {vt340, xterm, GraphicsMode::kAuto, ColorMode::kAuto, PictureKind::kSixel, ColorDepth::kTrue,
       true},
      {kitty, xterm, GraphicsMode::kAuto, ColorMode::kAuto, PictureKind::kKitty, ColorDepth::k16,
       false},
      {mlterm, xterm, GraphicsMode::kAuto, ColorMode::kAuto, PictureKind::kSixel, ColorDepth::k256,
       true},
      // The name says kitty but the terminal answered: its answer counts.
      {plain, kitty_named, GraphicsMode::kAuto, ColorMode::kAuto, PictureKind::kMosaic,
       ColorDepth::k16, false},
      // No answer: the name decides, and nothing passes through tmux.
      {silent, kitty_named, GraphicsMode::kAuto, ColorMode::kAuto, PictureKind::kKitty,
       ColorDepth::k16, false},
      {silent, tmux, GraphicsMode::kAuto, ColorMode::kAuto, PictureKind::kMosaic, ColorDepth::k16,
       false},
      {silent, truecolor, GraphicsMode::kAuto, ColorMode::kAuto, PictureKind::kMosaic,
       ColorDepth::kTrue, true},
      {silent, xterm256, GraphicsMode::kAuto, ColorMode::kAuto, PictureKind::kMosaic,
       ColorDepth::k256, true},
      // The user's word above all: cga is direct colour even on 8 colours.
      {plain, xterm, GraphicsMode::kSixel, ColorMode::kCga, PictureKind::kSixel, ColorDepth::kTrue,
       true},
      {vt340, xterm, GraphicsMode::kSymbols, ColorMode::kTerminal, PictureKind::kMosaic,
       ColorDepth::k16, false},
  };
  int i = 0;
  for (const Case& c : cases) {
    const TerminalCapabilities caps = DecideCapabilities(c.replies, c.env, c.graphics, c.colors);
    EXPECT_EQ(caps.pictures, c.pictures) << "case " << i;
    EXPECT_EQ(caps.depth, c.depth) << "case " << i;
    EXPECT_EQ(caps.cga_colors, c.cga) << "case " << i;
    ++i;
  }
}

TEST(Capabilities, CellSizeFromTheAnswerElseTheWindow) {
  TerminalEnvironment env;
  env.window_cell_width = 9;
  env.window_cell_height = 18;
  TerminalCapabilities caps =
      DecideCapabilities(Answered(kVt340), env, GraphicsMode::kAuto, ColorMode::kAuto);
  EXPECT_EQ(caps.cell_width, 6);
  EXPECT_EQ(caps.cell_height, 13);
  caps = DecideCapabilities(TerminalReplies{}, env, GraphicsMode::kAuto, ColorMode::kAuto);
  EXPECT_EQ(caps.cell_width, 9);
  EXPECT_EQ(caps.cell_height, 18);
  // An answer no screen could have is not believed; the window's then counts.
  for (const char* hostile : {"\x1b[6;30000;30000t", "\x1b[6;40000000;40000000t",
                              "\x1b[6;1000;1000t", "\x1b[6;-20;10t"}) {
    caps = DecideCapabilities(Answered(hostile), env, GraphicsMode::kAuto, ColorMode::kAuto);
    EXPECT_EQ(caps.cell_width, 9) << hostile;
    EXPECT_EQ(caps.cell_height, 18) << hostile;
  }
  TerminalEnvironment hostile_window;
  hostile_window.window_cell_width = 3000;
  hostile_window.window_cell_height = 6000;
  caps =
      DecideCapabilities(TerminalReplies{}, hostile_window, GraphicsMode::kAuto, ColorMode::kAuto);
  EXPECT_EQ(caps.cell_width, 0);
  EXPECT_EQ(caps.cell_height, 0);
}

TEST(Capabilities, TmuxAndScreenAreKnownByTheirVariablesOrTheirTerm) {
  struct Case {
    const char* variable;  // set to "x", or nullptr
    const char* term;
    bool multiplexer;
  } cases[] = {
      {"TMUX", "xterm-256color", true},  // a pane whose TERM was overridden
      {"STY", "xterm-256color", true},   // screen's session variable
      {nullptr, "screen.xterm-256color", true}, {nullptr, "tmux-256color", true},
      {nullptr, "xterm-256color", false},
  };
  // The variables as they were are put back after.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* name : {"TMUX", "STY", "TERM"}) {
    const char* value = std::getenv(name);
    saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  for (const Case& c : cases) {
    ::unsetenv("TMUX");
    ::unsetenv("STY");
    if (c.variable != nullptr) ::setenv(c.variable, "x", 1);
    ::setenv("TERM", c.term, 1);
    EXPECT_EQ(EnvironmentFromProcess(8, false, 0, 0).in_tmux, c.multiplexer)
        << (c.variable != nullptr ? c.variable : "-") << " " << c.term;
  }
  for (const auto& [name, value] : saved) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
}

TEST(Capabilities, OnlyXtermLikeTerminalsAreAskedToResize) {
  struct Case {
    const char* term;
    bool in_multiplexer;
    bool asked;
  } cases[] = {
      {"xterm", false, true},
      {"xterm-256color", false, true},
      {"rxvt-unicode-256color", false, true},
      {"st-256color", false, true},
      {"mlterm", false, true},
      {"vte-256color", false, true},
      {"xterm-256color", true, false},  // a tmux pane is not the program's
      {"screen-256color", true, false},
      {"linux", false, false},
      {"dumb", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    TerminalEnvironment env;
    env.term = c.term;
    env.in_tmux = c.in_multiplexer;
    EXPECT_EQ(MayAskForWindowSize(env), c.asked) << c.term << " " << c.in_multiplexer;
  }
}

}  // namespace
}  // namespace pc
