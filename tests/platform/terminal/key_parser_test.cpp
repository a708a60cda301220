#include "platform/terminal/key_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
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

using namespace keys;
constexpr KeyCode kIns = kInsert, kDel = kDelete;

std::string Show(const std::vector<KeyCode>& keys) {
  std::string out;
  for (const KeyCode& k : keys) {
    char word[8];
    std::snprintf(word, sizeof word, "%02X%02X ", k.scan, k.character);
    out += word;
  }
  return out;
}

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
      {"linux", "\x1b[[E", FunctionKey(5)},
      // the kitty keyboard protocol
      {"kitty", "\x1b[27u", kEsc},
      {"kitty", "\x1b[13u", kEnter},
      {"kitty", "\x1b[9u", kTab},
      {"kitty", "\x1b[9;2u", kShiftTab},
      {"kitty", "\x1b[127u", kBackspace},
      {"kitty", "\x1b[121;5u", kCtrlY},
      {"kitty", "\x1b[49;3u", kF1},
      {"kitty", "\x1b[48;3u", kF10},
      {"kitty", "\x1b[97;2u", UsKeyFor('A')},
      {"kitty", "\x1b[P", kF1},
      {"kitty", "\x1b[97:65;2u", UsKeyFor('A')},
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
                            "\x1b[[", "\x1b[200", "\x1b[<0;3;4M", "\x1b[>1u"}) {
    EXPECT_TRUE(Keys(bytes).empty()) << testing::PrintToString(std::string(bytes));
  }
  // A broken sequence followed by a good one: only the good one counts.
  EXPECT_EQ(Keys("\x1b[2\x1b[B"), (std::vector<KeyCode>{kDown}));
  EXPECT_EQ(Keys("\x1b[[\x1b[B"), (std::vector<KeyCode>{kDown}));
  // A control byte breaks a sequence and still counts as its key.
  EXPECT_EQ(Keys("\x1b[2\r"), (std::vector<KeyCode>{kEnter}));
}

TEST(KeyParser, TextIsTypedWithUsScanCodesAndUtf8BecomesCodePage437) {
  EXPECT_EQ(Keys("aZ1"), (std::vector<KeyCode>{{'a', 0x1E}, {'Z', 0x2C}, {'1', 0x02}}));
  EXPECT_EQ(Keys("é½"), (std::vector<KeyCode>{{0x82, 0}, {0xAB, 0}}));
  EXPECT_TRUE(Keys("€").empty());                                 // not in code page 437
  EXPECT_TRUE(Keys("\xC3").empty());                              // cut short
  EXPECT_TRUE(Keys("\xFF").empty());                              // not UTF-8
  EXPECT_EQ(Keys("\x01"), (std::vector<KeyCode>{{0x01, 0x1E}}));  // Ctrl-A
}

TEST(KeyParser, BracketedPasteArrivesWholeAsTypedKeys) {
  std::string text(400, 'x');
  const auto keys = Keys("\x1b[200~" + text + "\r\nab\x1b[201~\x1b[A");
  ASSERT_EQ(keys.size(), 400u + 1 + 2 + 1);
  EXPECT_EQ(keys[0], UsKeyFor('x'));
  EXPECT_EQ(keys[400], kEnter);  // CR LF is one line end
  EXPECT_EQ(keys[401], UsKeyFor('a'));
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

// The keys "text" types on the US keyboard.
std::vector<KeyCode> Typed(std::string_view text) {
  std::vector<KeyCode> keys;
  for (char c : text) keys.push_back(UsKeyFor(static_cast<uint8_t>(c)));
  return keys;
}

TEST(KeyParser, APasteEndsAtItsMarkWhateverItsTextEndsIn) {
  // The text of a paste may end in ESC or in any start of the end mark; the
  // real mark after it still ends the paste, and the keys after it are keys.
  struct Case {
    std::string pasted;
    std::string typed;
  } cases[] = {
      {"ab\x1b", "ab"},           {"ab\x1b[", "ab["},     {"ab\x1b[20", "ab[20"},
      {"ab\x1b[201", "ab[201"},   {"\x1b\x1b", ""},       {"a\x1b[200~", "a[200~"},
      {"\x1b[2\x1b[20", "[2[20"}, {"x\x1b[201", "x[201"},
  };
  for (const Case& c : cases) {
    std::vector<KeyCode> expected = Typed(c.typed);
    expected.push_back(kDown);
    expected.push_back(kEsc);
    EXPECT_EQ(Keys("\x1b[200~" + c.pasted + "\x1b[201~\x1b[B\x1b"), expected)
        << testing::PrintToString(c.pasted);
  }
}

TEST(KeyParser, ABrokenUtf8CharacterDropsOnlyItsOwnBytes) {
  struct Case {
    std::string bytes;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"\xC3"
       "a",
       Typed("a")},
      {"\xE2\x82\r", {kEnter}},
      {"\xE2\x82\x1b[A", {kUp}},
      {"\xC3\xC3\xA9", {{0x82, 0}}},  // é after a stray lead
      {"\x80\xBF"
       "a",
       Typed("a")},
      {"\xF8\xFF"
       "b",
       Typed("b")},
      {"\xC0\xAF", {}},          // overlong '/'
      {"\xE0\x80\xAF", {}},      // overlong '/'
      {"\xF0\x82\x82\xAC", {}},  // overlong €
      {"\xED\xA0\x80", {}},      // a surrogate
      {"\xF4\x90\x80\x80", {}},  // above U+10FFFF
      {"\xF7\xBF\xBF\xBF", {}},  // far above
      {"\xC3\x1b\x1b", {kEsc, kEsc}},
      {"\x1b[200~\xC3"
       "a\xE2\x82\r\x1b[201~",
       {UsKeyFor('a'), kEnter}},
      {"\x1b\xC3\xA9"
       "b",
       Typed("b")},  // Alt with é has no code
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Keys(c.bytes)), Show(c.keys)) << testing::PrintToString(c.bytes);
  }
}

TEST(KeyParser, TextFromTheHostNeverActsAsAKey) {
  // ♪ is 0Dh (Enter), ← 1Bh (Esc), ↓ 19h (Ctrl-Y), ♥ 03h in code page 437.
  struct Case {
    std::string bytes;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"Romeo ♪ Juliet", Typed("Romeo  Juliet")},
      {"Kiri ← ya", Typed("Kiri  ya")},
      {"↓♥", {}},
      {"\x1b[200~Romeo ♪ Juliet\x1b[201~", Typed("Romeo  Juliet")},
      {"\x1b[200~a\x19"
       "b\x01"
       "c\x7f\x1b[201~",
       Typed("abc")},
      {"\x1b[200~a\tb\r\nc\nd\x1b[201~",
       {UsKeyFor('a'), kTab, UsKeyFor('b'), kEnter, UsKeyFor('c'), kEnter, UsKeyFor('d')}},
      {"\x1b[9834u", {}},  // kitty: ♪ by its code
      // Control keys typed as bytes outside a paste stay keys.
      {"\r\t\x7f\x19\x01", {kEnter, kTab, kBackspace, kCtrlY, ControlKey(0x01)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Keys(c.bytes)), Show(c.keys)) << testing::PrintToString(c.bytes);
  }
}

TEST(KeyParser, KeysWithModifiersGetTheirOwnCodesOrNone) {
  const KeyCode kShiftF1 = FunctionKey(1, Modifier::kShift),
                kCtrlF1 = FunctionKey(1, Modifier::kCtrl), kAltF1 = FunctionKey(1, Modifier::kAlt);
  struct Case {
    const char* terminal;
    std::string bytes;
    std::optional<KeyCode> key;  // none: the BIOS has no code for it
  } cases[] = {
      {"xterm", "\x1b[1;5D", kCtrlLeft},
      {"xterm", "\x1b[1;5C", kCtrlRight},
      {"xterm", "\x1b[1;5H", kCtrlHome},
      {"xterm", "\x1b[1;5F", kCtrlEnd},
      {"xterm", "\x1b[5;5~", kCtrlPageUp},
      {"xterm", "\x1b[6;5~", kCtrlPageDown},
      {"xterm", "\x1b[1;6D", kCtrlLeft},  // Ctrl-Shift
      {"xterm", "\x1b[1;2P", kShiftF1},
      {"xterm", "\x1b[15;2~", FunctionKey(5, Modifier::kShift)},
      {"xterm", "\x1b[21;2~", FunctionKey(10, Modifier::kShift)},
      {"xterm", "\x1b[1;5P", kCtrlF1},
      {"xterm", "\x1b[21;5~", FunctionKey(10, Modifier::kCtrl)},
      {"xterm", "\x1b[1;3P", kAltF1},
      {"xterm", "\x1b[21;3~", FunctionKey(10, Modifier::kAlt)},
      {"xterm", "\x1b[1;7P", kAltF1},  // Ctrl-Alt: the BIOS takes Alt first
      {"xterm", "\x1bO5P", kCtrlF1},   // modifier in SS3
      {"xterm", "\x1bO2R", FunctionKey(3, Modifier::kShift)},
      {"xterm", "\x1b[1;2A", kUp},  // Shift with a grey key: the plain key
      {"xterm", "\x1b[1;5A", std::nullopt},
      {"xterm", "\x1b[1;3D", std::nullopt},
      {"xterm", "\x1b[2;5~", std::nullopt},
      {"xterm", "\x1b[3;5~", std::nullopt},
      {"xterm", "\x1b[1;9A", std::nullopt},  // Meta: no PC key
      {"xterm", "\x1b[23~", std::nullopt},   // F11: enhanced only
      {"xterm", "\x1b[27;5;97~", ControlKey(0x01)},
      {"xterm", "\x1b[27;3;13~", std::nullopt},
      {"xterm", "\x1bx", AltKey('x')},
      {"xterm",
       "\x1b"
       "A",
       AltKey('a')},
      {"xterm",
       "\x1b"
       "2",
       KeyCode{0, kScanAlt1 + 1}},
      {"xterm", "\x1b=", KeyCode{0, kScanAltEquals}},
      {"xterm", "\x1b,", std::nullopt},
      {"xterm", "\x1b\r", std::nullopt},
      {"xterm", "\x1b\x7f", std::nullopt},
      {"rxvt", "\x1b[5^", kCtrlPageUp},
      {"rxvt", "\x1b[11^", kCtrlF1},
      {"rxvt", "\x1b[11$", kShiftF1},
      {"rxvt", "\x1b[2^", std::nullopt},
      {"rxvt",
       "\x1bO"
       "d",
       kCtrlLeft},
      {"rxvt", "\x1b[d", kLeft},
      {"kitty", "\x1b[97;3u", AltKey('a')},
      {"kitty", "\x1b[50;3u", KeyCode{0, kScanAlt1 + 1}},
      {"kitty", "\x1b[97;5u", ControlKey(0x01)},
      {"kitty", "\x1b[97;69u", ControlKey(0x01)},  // with Caps Lock
      {"kitty", "\x1b[49;2u", UsKeyFor('!')},
      {"kitty", "\x1b[13;5u", kCtrlEnter},
      {"kitty", "\x1b[127;5u", kCtrlBackspace},
      {"kitty", "\x1b[233u", KeyCode{0x82, 0}},
      {"kitty", "\x1b[1;5D", kCtrlLeft},
      {"kitty", "\x1b[15;5~", FunctionKey(5, Modifier::kCtrl)},
      {"kitty", "\x1b[1;2P", kShiftF1},
      {"kitty", "\x1b[1;5:1P", kCtrlF1},  // with an event type
      {"kitty", "\x1b[13;3u", std::nullopt},
      {"kitty", "\x1b[9;5u", std::nullopt},
      {"kitty", "\x1b[27;3u", std::nullopt},
      {"kitty", "\x1b[97;9u", std::nullopt},
      {"kitty", "\x1b[233;5u", std::nullopt},
      {"kitty", "\x1b[57399u", std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<KeyCode> expected;
    if (c.key) expected.push_back(*c.key);
    EXPECT_EQ(Show(Keys(c.bytes)), Show(expected))
        << c.terminal << " " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyParser, ASequenceWaitsLongerThanALoneEsc) {
  KeyParser parser;
  std::vector<KeyCode> keys;
  EXPECT_FALSE(parser.PendingTimeout());
  parser.Feed("\x1b", &keys);
  ASSERT_TRUE(parser.PendingTimeout());
  EXPECT_EQ(*parser.PendingTimeout(), kLoneEscWaitUs);
  // Once the introducer is in, the rest may straggle over a slow link.
  for (std::string_view part : {"[", "2", "1"}) {
    parser.Feed(part, &keys);
    ASSERT_TRUE(parser.PendingTimeout());
    EXPECT_EQ(*parser.PendingTimeout(), kSequenceWaitUs);
  }
  parser.Feed("~", &keys);
  EXPECT_EQ(keys, (std::vector<KeyCode>{kF10}));
  EXPECT_FALSE(parser.PendingTimeout());
  // A UTF-8 character cut by the link waits as long.
  parser.Feed("\xE2\x96", &keys);
  EXPECT_EQ(parser.PendingTimeout(), kSequenceWaitUs);
  parser.Feed("\x91", &keys);
  EXPECT_EQ(keys.back(), (KeyCode{0xB0, 0}));  // ░
  EXPECT_LT(kLoneEscWaitUs, 100'000);
  EXPECT_GT(kSequenceWaitUs, 25'000);
  // A new ESC ends a sequence that never finished: the keys after it count.
  keys.clear();
  parser.Feed("\x1b[1;\x1b[B", &keys);
  EXPECT_EQ(keys, (std::vector<KeyCode>{kDown}));
  // A paste waits for its mark as long as its bytes keep coming.
  parser.Feed("\x1b[200~", &keys);
  EXPECT_EQ(parser.PendingTimeout(), kPasteSilenceUs);
  EXPECT_TRUE(parser.InPaste());
  parser.Feed("\x1b[201~", &keys);
  EXPECT_FALSE(parser.InPaste());
}

TEST(KeyParser, APasteWhoseEndNeverComesEndsWhenItFallsSilent) {
  // A lone start mark, a start mark and text, one cut inside a held end
  // mark, and Alt-[ typed before "200~": after the silence, keys are keys.
  for (std::string start : {"\x1b[200~", "\x1b[200~ab", "\x1b[200~ab\x1b[20",
                            "\x1b["
                            "200~"}) {
    KeyParser parser;
    std::vector<KeyCode> keys;
    parser.Feed(start, &keys);
    ASSERT_TRUE(parser.InPaste()) << testing::PrintToString(start);
    parser.Timeout(&keys);
    EXPECT_FALSE(parser.InPaste());
    keys.clear();
    parser.Feed("\x1bOP\x1b[21~\x1b", &keys);
    parser.Timeout(&keys);
    EXPECT_EQ(keys, (std::vector<KeyCode>{kF1, kF10, kEsc})) << testing::PrintToString(start);
  }
}

TEST(KeyParser, CtrlHIsBackspaceOnlyWhereBackspaceSendsIt) {
  struct Case {
    bool backspace_sends_delete;  // terminfo's kbs is DEL (xterm, linux) or ^H (vt100)
    std::string bytes;
    std::vector<KeyCode> keys;
  } cases[] = {
      {true, "\x7f", {kBackspace}},
      {true, "\x08", {ControlKey(0x08)}},
      {false, "\x08", {kBackspace}},
      {false, "\x7f", {kBackspace}},
      // In a paste a 0x08 is no key at all.
      {true, "\x1b[200~a\x08\x1b[201~", {UsKeyFor('a')}},
  };
  for (const Case& c : cases) {
    KeyParser parser({.backspace_sends_delete = c.backspace_sends_delete});
    std::vector<KeyCode> keys;
    parser.Feed(c.bytes, &keys);
    EXPECT_EQ(Show(keys), Show(c.keys))
        << testing::PrintToString(c.bytes) << " kbs=DEL " << c.backspace_sends_delete;
  }
  EXPECT_EQ(ControlKey(0x08), (KeyCode{0x08, 0x23}));  // 2308h, which the field ignores
}

TEST(KeyParser, AFloodOfParametersIsDroppedWhole) {
  const std::string flood = "\x1b[" + std::string(10'000, '1') + "~a";
  EXPECT_EQ(Keys(flood), Typed("a"));
}

}  // namespace
}  // namespace pc
