#include "platform/terminal/key_parser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace pc {
namespace {

std::vector<KeyCode> Keys(std::string_view bytes, bool timeout = true) {
  KeyParser parser;
  std::vector<KeyCode> keys;
  parser.Feed(bytes, &keys);
  if (timeout) parser.Timeout(&keys);
  return keys;
}

constexpr KeyCode kF1{0, 0x3B}, kF10{0, 0x44}, kUp{0, 0x48}, kDown{0, 0x50}, kLeft{0, 0x4B},
    kRight{0, 0x4D}, kIns{0, 0x52}, kDel{0, 0x53}, kEnter{0x0D, 0x1C}, kEsc{0x1B, 0x01},
    kTab{0x09, 0x0F}, kShiftTab{0, 0x0F}, kBackspace{0x08, 0x0E}, kCtrlY{0x19, 0x15},
    kSpace{0x20, 0x39};

TEST(KeyParser, EveryKeyTheProgramUsesInEachTerminalFamily) {
  struct Case {
    const char* terminal;
    std::string bytes;
    KeyCode key;
  } cases[] = {
      // xterm and its kin (also VTE, tmux, alacritty)
      {"xterm", "\x1bOP", kF1},
      {"xterm", "\x1b[21~", kF10},
      {"xterm", "\x1b[A", kUp},
      {"xterm", "\x1b[B", kDown},
      {"xterm", "\x1b[D", kLeft},
      {"xterm", "\x1b[C", kRight},
      {"xterm", "\x1bOA", kUp},
      {"xterm", "\x1b[1;5C", kRight},
      {"xterm", "\x1b[2~", kIns},
      {"xterm", "\x1b[3~", kDel},
      {"xterm", "\x1b[Z", kShiftTab},
      {"xterm", "\r", kEnter},
      {"xterm", "\x7f", kBackspace},
      {"xterm", "\t", kTab},
      {"xterm", "\x19", kCtrlY},
      {"xterm", " ", kSpace},
      {"xterm",
       "\x1b"
       "1",
       kF1},
      {"xterm",
       "\x1b"
       "0",
       kF10},
      {"xterm", "\x1b[1P", kF1},
      {"xterm", "\x1bOM", kEnter},
      // VT220, rxvt and the linux console
      {"vt220", "\x1b[11~", kF1},
      {"vt220", "\x1b[21~", kF10},
      {"vt220", "\x08", kBackspace},
      {"rxvt", "\x1b[2~", kIns},
      {"rxvt", "\x1b[3~", kDel},
      {"linux", "\x1b[[A", kF1},
      {"linux", "\x1b[[E", {0, 0x3F}},
      // the kitty keyboard protocol
      {"kitty", "\x1b[27u", kEsc},
      {"kitty", "\x1b[13u", kEnter},
      {"kitty", "\x1b[9u", kTab},
      {"kitty", "\x1b[9;2u", kShiftTab},
      {"kitty", "\x1b[127u", kBackspace},
      {"kitty", "\x1b[121;5u", kCtrlY},
      {"kitty", "\x1b[49;3u", kF1},
      {"kitty", "\x1b[48;3u", kF10},
      {"kitty", "\x1b[97;2u", {'A', 0x1E}},
      {"kitty", "\x1b[P", kF1},
      {"kitty", "\x1b[97:65;2u", {'A', 0x1E}},
  };
  for (const Case& c : cases) {
    const auto keys = Keys(c.bytes);
    ASSERT_EQ(keys.size(), 1u) << c.terminal << " " << testing::PrintToString(c.bytes);
    EXPECT_EQ(keys[0], c.key) << c.terminal << " " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyParser, ALoneEscIsEscOnlyAfterTheDelay) {
  KeyParser parser;
  std::vector<KeyCode> keys;
  parser.Feed("\x1b", &keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(parser.Pending());
  parser.Feed("[A", &keys);  // the rest arrives before the delay
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], kUp);
  parser.Feed("\x1b", &keys);
  parser.Timeout(&keys);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[1], kEsc);
  EXPECT_EQ(Keys("\x1b\x1b"), (std::vector<KeyCode>{kEsc, kEsc}));
}

TEST(KeyParser, IncompleteOrUnknownSequencesInventNothing) {
  for (const char* bytes : {"\x1b[", "\x1b[2", "\x1b[1;5", "\x1bO", "\x1b[99~", "\x1b[?1;2c",
                            "\x1b[[", "\x1bx", "\x1b[200"}) {
    EXPECT_TRUE(Keys(bytes).empty()) << testing::PrintToString(std::string(bytes));
  }
  // A broken sequence followed by a good one: only the good one counts.
  EXPECT_EQ(Keys("\x1b[2\x1b[B"), (std::vector<KeyCode>{kDown}));
}

TEST(KeyParser, TextIsTypedWithUsScanCodesAndUtf8BecomesCodePage437) {
  EXPECT_EQ(Keys("aZ1"), (std::vector<KeyCode>{{'a', 0x1E}, {'Z', 0x2C}, {'1', 0x02}}));
  EXPECT_EQ(Keys("é♥"), (std::vector<KeyCode>{{0x82, 0}, {0x03, 0}}));
  EXPECT_TRUE(Keys("€").empty());                                 // not in code page 437
  EXPECT_TRUE(Keys("\xC3").empty());                              // cut short
  EXPECT_TRUE(Keys("\xFF").empty());                              // not UTF-8
  EXPECT_EQ(Keys("\x01"), (std::vector<KeyCode>{{0x01, 0x1E}}));  // Ctrl-A
}

TEST(KeyParser, BracketedPasteArrivesWholeAsTypedKeys) {
  std::string text(400, 'x');
  const auto keys = Keys("\x1b[200~" + text + "\r\nab\x1b[201~\x1b[A");
  ASSERT_EQ(keys.size(), 400u + 1 + 2 + 1);
  EXPECT_EQ(keys[0], (KeyCode{'x', 0x2D}));
  EXPECT_EQ(keys[400], kEnter);  // CR LF is one line end
  EXPECT_EQ(keys[401], (KeyCode{'a', 0x1E}));
  EXPECT_EQ(keys.back(), kUp);
  // An escape inside the paste is text to drop, not a key.
  EXPECT_EQ(Keys("\x1b[200~a\x1b[Ab\x1b[201~").size(), 4u);
}

TEST(KeyParser, BytesSplitAnywhereGiveTheSameKeys) {
  const std::string stream =
      "ab\x1b[A\x1bOP\x1b[21~\x1b[121;5u\x1b[200~pq\x1b[201~é\x1b"
      "1\r";
  const auto whole = Keys(stream);
  for (std::size_t cut = 1; cut < stream.size(); ++cut) {
    KeyParser parser;
    std::vector<KeyCode> keys;
    parser.Feed(std::string_view(stream).substr(0, cut), &keys);
    parser.Feed(std::string_view(stream).substr(cut), &keys);
    parser.Timeout(&keys);
    EXPECT_EQ(keys, whole) << "cut at " << cut;
  }
}

TEST(KeyParser, RandomBytesNeverFault) {
  std::mt19937 rng(5);
  KeyParser parser;
  std::vector<KeyCode> keys;
  std::string chunk;
  for (int i = 0; i < 1'000'000; ++i) {
    // Escape-heavy bytes, so sequences start often and break in every way.
    const uint32_t r = rng();
    chunk.push_back(r % 5 == 0 ? '\x1b' : r % 7 == 0 ? '[' : static_cast<char>(r >> 8));
    if (chunk.size() == 64) {
      parser.Feed(chunk, &keys);
      chunk.clear();
      if (rng() % 16 == 0) parser.Timeout(&keys);
      for (const KeyCode& k : keys) {
        // Every key has a character or a scan code: nothing empty is invented.
        ASSERT_TRUE(k.character != 0 || k.scan != 0);
      }
      keys.clear();
    }
  }
}

}  // namespace
}  // namespace pc
