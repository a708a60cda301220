/*
 * Checks both ends of a headless run: the key script that goes in and the text dump that comes
 * out. ParseKeyScript turns a script into steps of keys, waits, dumps and pictures, or fails with
 * a message. TextDump gives a header, then the characters and attributes of a text screen.
 */
#include <gtest/gtest.h>

#include "platform/headless/key_script.h"
#include "platform/headless/screen_dump.h"
#include "platform/pc/bios/bios_video.h"
#include "screen/text_output.h"
#include "tests/headless_pc.h"

namespace pc {
namespace {

std::vector<ScriptStep> Parse(std::string_view script) {
  std::vector<ScriptStep> steps;
  std::string error;
  // A failed EXPECT does not stop the test, so callers assert the number of steps before they
  // index them.
  EXPECT_TRUE(ParseKeyScript(script, &steps, &error)) << error;
  return steps;
}

TEST(KeyScript, KeyNamesTextAndWaits) {
  const auto steps =
      Parse(R"(Enter S-Tab C-y F10 "a \"b\\" wait:2s wait:250ms wait:38t dump png:x.png)");
  ASSERT_EQ(steps.size(), 14u);
  EXPECT_EQ(steps[0].key, keys::kEnter);
  EXPECT_EQ(steps[1].key, keys::kShiftTab);
  EXPECT_EQ(steps[2].key, keys::kCtrlY);
  EXPECT_EQ(steps[3].key, keys::kF10);
  EXPECT_EQ(steps[4].key, UsKeyFor('a'));
  EXPECT_EQ(steps[5].key, keys::kSpace);
  EXPECT_EQ(steps[6].key, UsKeyFor('"'));
  EXPECT_EQ(steps[7].key, UsKeyFor('b'));
  EXPECT_EQ(steps[8].key, UsKeyFor('\\'));
  EXPECT_EQ(steps[9].wait_micros, 2'000'000);
  EXPECT_EQ(steps[10].wait_micros, 250'000);
  // A tick is 65536 counts of the 1,193,182 Hz timer, so 38 ticks are 2,087,165 microseconds,
  // rounded down. LL is needed because the product passes 32 bits.
  EXPECT_EQ(steps[11].wait_micros, 38 * 65536LL * 1'000'000 / 1'193'182);
  EXPECT_EQ(steps[12].kind, ScriptStep::Kind::kDump);
  EXPECT_EQ(steps[13].kind, ScriptStep::Kind::kPicture);
  EXPECT_EQ(steps[13].name, "x.png");
}

TEST(KeyScript, TextBeyondAsciiTypesItsCodePage437Code) {
  const auto steps = Parse("\"é½\"");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].key, (KeyCode{0x82, 0}));
  EXPECT_EQ(steps[1].key, (KeyCode{0xAB, 0}));
}

TEST(KeyScript, ErrorsNameTheProblem) {
  // The last number is 2^64 + 1, which would wrap to a wait of 1 tick if its overflow went
  // unnoticed.
  for (const char* bad : {"Return", "wait:2h", "wait:s", "\"open", "\"\\n\"", "png:", "\"€\"",
                          // a character whose code page 437 code is a control code
                          "\"♪\"", "\"♥\"", "\"a\tb\"",
                          // waits too long, or too long to read: never a 0 wait
                          "wait:86401s", "wait:86400001ms", "wait:1573043t",
                          "wait:9223372036854775807s", "wait:9223372036854775808ms",
                          "wait:99999999999999999999999999s", "wait:18446744073709551617t"}) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(bad, &steps, &error)) << bad;
    EXPECT_NE(error.find("LOVEMETER_KEYS"), std::string::npos) << bad;
  }
}

TEST(KeyScript, WaitsUpToADayAndLeadingZeros) {
  const auto steps = Parse("wait:86400s wait:86400000ms wait:0007s wait:0t wait:1573042t");
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].wait_micros, 86'400'000'000);
  EXPECT_EQ(steps[1].wait_micros, 86'400'000'000);
  EXPECT_EQ(steps[2].wait_micros, 7'000'000);
  EXPECT_EQ(steps[3].wait_micros, 0);
  // A day is about 1,573,042.7 ticks, so this is the longest whole number that fits; one more is
  // refused above.
  EXPECT_LE(steps[4].wait_micros, 86'400'000'000);
}

TEST(ScreenDump, HeaderRowsAndAttributes) {
  // The writes below are not handed pc, yet show in its memory, so it must exist first.
  lmtest::HeadlessPc pc;
  lm::WriteAt(1, 1, "\xC9\x03", 0x1F);
  // Row and column count from 0 here and from 1 in the header, so 12, 51 is shown as 52,13.
  bios::SetCursorPosition(0, 12, 51);
  const std::string dump = TextDump(pc.memory());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t nl = 0; (nl = dump.find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(dump.substr(start, nl - start));
  }
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[0], "== mode 3 page 0 cursor 52,13 shape 6,7");
  // Six bytes are two characters here, each three bytes long in UTF-8.
  EXPECT_EQ(lines[1].substr(0, 6), "╔♥");
  // Two hex digits per cell: the two written cells, then an untouched one with 07. Eighty cells
  // make the 160 below.
  EXPECT_EQ(lines[26].substr(0, 6), "1F1F07");
  EXPECT_EQ(lines[26].size(), 160u);
  bios::SetVideoMode(4);
  EXPECT_EQ(TextDump(pc.memory()), "== mode 4 page 0 cursor 1,1 shape 6,7\n");
}

}  // namespace
}  // namespace pc
