#include "platform/terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace pc {
namespace {

// A sixel terminal's answers, as the test terminal of the end-to-end runs
// gives them, and a kitty terminal's.
const std::string kSixelAnswers =
    "\x1b[?1;0;256S\x1b[?2;0;1000;1000S\x1b[6;20;10t\x1bP1$r0;48;5;16m\x1b\\"
    "\x1b[?63;1;2;4;6;9;15;22c";
const std::string kKittyAnswers =
    "\x1b_Gi=31;OK\x1b\\\x1b[?1;3S\x1bP1$r0;48:2:1:2:3m\x1b\\\x1b[?62;c";

// Bytes arriving at a time, in milliseconds from the questions.
struct Arrival {
  int64_t ms;
  std::string bytes;
};

struct Outcome {
  std::string keys;             // as Show writes them
  std::vector<int64_t> key_ms;  // when each key came out
  int64_t answers_ms = -1;      // when the last answer came; -1: never
  TerminalCapabilities caps;    // by the answers, at the end
  std::vector<KeyOrigin> origins;
};

std::string Show(const KeyCode& key) {
  if (key == keys::kEsc) return "<esc>";
  if (key == keys::kEnter) return "<enter>";
  if (key.character >= 0x20 && key.character < 0x7F && key.scan != 0)
    return std::string(1, static_cast<char>(key.character));
  char word[16];
  std::snprintf(word, sizeof word, "<%02X%02X>", key.scan, key.character);
  return word;
}

TerminalInputSetup XtermSetup() {
  TerminalInputSetup setup;
  setup.environment.term = "xterm-256color";
  setup.environment.terminfo_colors = 256;
  return setup;
}

// The display's part played on a clock of milliseconds: the bytes fed as
// they come, Expire called at each deadline that falls before the next
// bytes and after the last, up to `end_ms`.
Outcome Play(const std::vector<Arrival>& arrivals, int64_t end_ms = 10'000) {
  TerminalInput input(XtermSetup());
  Outcome out;
  std::vector<HostKey> keys;
  const auto take = [&](int64_t now_us) {
    for (const HostKey& key : keys) {
      out.keys += Show(key.key);
      out.key_ms.push_back(now_us / 1000);
      out.origins.push_back(key.origin);
    }
    keys.clear();
  };
  const auto expire_until = [&](int64_t until_us) {
    for (int guard = 0; guard < 100; ++guard) {
      const std::optional<int64_t> due = input.Deadline();
      if (!due || *due > until_us) return;
      input.Expire(*due, &keys);
      take(*due);
    }
    ADD_FAILURE() << "a deadline that never passes";
  };
  for (const Arrival& arrival : arrivals) {
    const int64_t now_us = arrival.ms * 1000;
    expire_until(now_us);
    if (input.Feed(arrival.bytes, now_us, &keys) && out.answers_ms < 0) out.answers_ms = arrival.ms;
    take(now_us);
  }
  expire_until(end_ms * 1000);
  out.caps = input.Capabilities(0, 0);
  return out;
}

// `answer` cut in two at `cut`, the pieces `pause_ms` apart.
std::vector<Arrival> Split(int64_t ms, const std::string& answer, std::size_t cut,
                           int64_t pause_ms) {
  return {{ms, answer.substr(0, cut)}, {ms + pause_ms, answer.substr(cut)}};
}

std::vector<Arrival> Join(std::vector<std::vector<Arrival>> parts) {
  std::vector<Arrival> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Each answer of `answers` in two halves, `pause_ms` apart, as a slow link
// brings them.
std::vector<Arrival> EachAnswerHalved(int64_t ms, const std::string& answers, int64_t pause_ms) {
  std::vector<Arrival> all;
  std::size_t at = 0;
  while (at < answers.size()) {
    std::size_t end = answers.find('\x1b', at + 1);
    // A string's terminator belongs to it.
    if (end != std::string::npos && answers[end + 1] == '\\') end = answers.find('\x1b', end + 2);
    if (end == std::string::npos) end = answers.size();
    const std::string one = answers.substr(at, end - at);
    for (const Arrival& a : Split(ms, one, one.size() / 2, pause_ms)) all.push_back(a);
    ms += 2 * pause_ms;
    at = end;
  }
  return all;
}

TEST(TerminalInput, AnswersWhenEverTheyComeAreNeverTyped) {
  struct Case {
    const char* name;
    std::vector<Arrival> arrivals;
    std::string keys;
    int64_t answers_ms;
    PictureKind pictures;
    ColorDepth depth;
  } cases[] = {
      {"at once",
       {{5, kSixelAnswers}, {3000, "ROMEO"}},
       "ROMEO",
       5,
       PictureKind::kSixel,
       ColorDepth::k256},
      {"after the show, among keys",
       {{2000, "\r"}, {3000, "AB"}, {3010, kKittyAnswers}, {3020, "C"}},
       "<enter>ABC",
       3010,
       PictureKind::kKitty,
       ColorDepth::kTrue},
      {"each in halves 60 ms apart, between keys",
       Join({{{2000, "\r"}}, EachAnswerHalved(3000, kSixelAnswers, 60), {{4000, "R"}}}), "<enter>R",
       3540, PictureKind::kSixel, ColorDepth::k256},
      {"one byte a millisecond",
       Join({[] {
               std::vector<Arrival> bytes;
               for (std::size_t i = 0; i < kKittyAnswers.size(); ++i)
                 bytes.push_back({static_cast<int64_t>(100 + i), kKittyAnswers.substr(i, 1)});
               return bytes;
             }(),
             {{1000, "x"}}}),
       "x", 100 + static_cast<int64_t>(kKittyAnswers.size()) - 1, PictureKind::kKitty,
       ColorDepth::kTrue},
      {"never",
       {{1000, "\r"}, {2000, "ROMEO\x1b[A"}},
       "<enter>ROMEO" + Show(keys::kUp),
       -1,
       PictureKind::kMosaic,
       ColorDepth::k256},
  };
  for (const Case& c : cases) {
    const Outcome out = Play(c.arrivals);
    EXPECT_EQ(out.keys, c.keys) << c.name;
    EXPECT_EQ(out.answers_ms, c.answers_ms) << c.name;
    EXPECT_EQ(out.caps.pictures, c.pictures) << c.name;
    EXPECT_EQ(out.caps.depth, c.depth) << c.name;
  }
}

TEST(TerminalInput, AnAnswerCutRightAfterItsEscIsStillAnAnswer) {
  // The ESC alone, the rest up to the lone Esc's wait later: while answers
  // are due, ESC with P, _, ] or [ is an answer's start, never Alt with a key.
  const std::string colour = "\x1bP1$r0;48:2:1:2:3m\x1b\\";
  const std::string kitty = "\x1b_Gi=31;OK\x1b\\";
  const std::string attributes = "\x1b[?62;4;22c";
  for (const int64_t pause : {10, 25, 30, 45, 49}) {
    struct Case {
      std::string answer;
      bool direct_color, kitty, answered;
    } cases[] = {
        {colour, true, false, false},
        {kitty, false, true, false},
        {attributes, false, false, true},
        {"\x1b]11;rgb:0000/0000/0000\x07", false, false, false},
        {"\x1b]11;rgb:0000/0000/0000\x1b\\", false, false, false},
    };
    for (const Case& c : cases) {
      const Outcome out = Play(
          Join({{{2000, "\r"}, {3000, "AB"}}, Split(3100, c.answer, 1, pause), {{3500, "C"}}}));
      const std::string what = testing::PrintToString(c.answer) + " " + std::to_string(pause);
      EXPECT_EQ(out.keys, "<enter>ABC") << what;
      EXPECT_EQ(out.caps.depth == ColorDepth::kTrue, c.direct_color) << what;
      EXPECT_EQ(out.caps.pictures == PictureKind::kKitty, c.kitty) << what;
      EXPECT_EQ(out.answers_ms >= 0, c.answered) << what;
    }
  }
}

TEST(TerminalInput, EscIsTheEscKeyAfterItsWaitAnswersDueOrNot) {
  struct Case {
    const char* name;
    std::vector<Arrival> arrivals;
    std::string keys;
    int64_t last_key_ms;
  } cases[] = {
      {"answers due", {{2000, "\x1b"}}, "<esc>", 2050},
      {"answers in", {{5, kSixelAnswers}, {2000, "\x1b"}}, "<esc>", 2050},
      // Later than the wait, what follows is typed: it may be the user's.
      {"answers due, P after the wait", {{2000, "\x1b"}, {2080, "P"}}, "<esc>P", 2080},
      // Once the answers are in, ESC P is Alt-Shift-P again.
      {"answers in, Alt-Shift-P",
       {{5, kSixelAnswers}, {2000, "\x1bP"}},
       Show(ModifiedKey(UsKeyFor('P'), {.alt = true}).value()),
       2000},
      // Bytes after the last answer are keys alone, in the same read too.
      {"answers and Alt-Shift-P in one read",
       {{5, kSixelAnswers + "\x1bP"}},
       Show(ModifiedKey(UsKeyFor('P'), {.alt = true}).value()),
       5},
      {"answers due, Esc twice", {{2000, "\x1b\x1b"}}, "<esc><esc>", 2050},
  };
  for (const Case& c : cases) {
    const Outcome out = Play(c.arrivals);
    EXPECT_EQ(out.keys, c.keys) << c.name;
    ASSERT_FALSE(out.key_ms.empty()) << c.name;
    EXPECT_EQ(out.key_ms.back(), c.last_key_ms) << c.name;
  }
}

TEST(TerminalInput, AnAnswerThatNeverEndsIsDroppedAfterASecondsSilence) {
  const std::string megabyte(1 << 20, '1');
  std::string numbers;
  for (int i = 0; i < (1 << 18); ++i) numbers += "1;";
  struct Case {
    const char* name;
    std::string start;
    std::string body;
  } cases[] = {
      {"device control", "\x1bP1$r", megabyte}, {"device control, not ours", "\x1bPx", megabyte},
      {"application", "\x1b_G", megabyte},      {"operating system", "\x1b]11;", megabyte},
      {"control, with '?'", "\x1b[?", numbers},
  };
  for (const Case& c : cases) {
    // In reads of 4096 bytes a millisecond apart, then silence, then Enter.
    std::vector<Arrival> arrivals = {{1000, c.start}};
    for (std::size_t at = 0; at < c.body.size(); at += 4096)
      arrivals.push_back({1001 + static_cast<int64_t>(at / 4096), c.body.substr(at, 4096)});
    const int64_t last = arrivals.back().ms;
    arrivals.push_back({last + 1100, "\rR"});
    const Outcome out = Play(arrivals);
    EXPECT_EQ(out.keys, "<enter>R") << c.name;
    EXPECT_EQ(out.answers_ms, -1) << c.name;
  }
  // Ended by a byte no control sequence holds, Enter is Enter at once.
  EXPECT_EQ(Play({{1000, "\x1b[?1;2"}, {1010, "\rR"}}).keys, "<enter>R");
  // An answer's terminator ends a long one, and the rest is typed.
  EXPECT_EQ(Play({{1000, "\x1bP1$r" + megabyte + "\x1b\\R"}}).keys, "R");
  EXPECT_EQ(Play({{1000, "\x1b]2;" + megabyte + "\x07R"}}).keys, "R");
  EXPECT_EQ(Play({{1000, "\x1b[?" + numbers + "cR"}}).keys, "R");
}

TEST(TerminalInput, PastedKeysAreMarkedAsPasted) {
  const Outcome out = Play({{5, kSixelAnswers}, {1000, "a\x1b[200~bc\x1b[201~d"}});
  EXPECT_EQ(out.keys, "abcd");
  EXPECT_EQ(out.origins, (std::vector<KeyOrigin>{KeyOrigin::kTyped, KeyOrigin::kPasted,
                                                 KeyOrigin::kPasted, KeyOrigin::kTyped}));
  // With answers still due, the same.
  EXPECT_EQ(Play({{1000, "a\x1b[200~bc\x1b[201~d"}}).origins, out.origins);
}

TEST(TerminalInput, TheHandBackWaitsForAnswersOnlyWhileDue) {
  TerminalInputSetup setup = XtermSetup();
  setup.questions_sent_us = 7'000;
  TerminalInput input(setup);
  EXPECT_EQ(input.AnswerWaitEnd(), 7'000 + kAnswerDeadlineUs);
  std::vector<HostKey> keys;
  EXPECT_TRUE(input.Feed(kSixelAnswers, 9'000, &keys));
  EXPECT_FALSE(input.AnswerWaitEnd());
  EXPECT_FALSE(input.AnswersDue());
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace pc
