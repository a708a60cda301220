/*
 * These tests drive one EditField call at a time with scripted keys and check the text, the exit
 * key, the cursor and the screen cells. Keys and display callbacks are queued first and played in
 * order once the edit starts, so a callback placed between two keys sees the state after the first
 * and before the second. The script needs a key that ends the edit, such as Enter, Esc, F10, Up,
 * Down or Tab, except where the field is refused before any key is read.
 */
#include "form/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/video_cursor_keys.h"
#include "support/exit_chain.h"
#include "tests/form/probe_form.h"

namespace lm {
namespace {

using namespace lmtest;

constexpr uint8_t kColumn = 46, kRow = 10;
constexpr Attribute kHighlight = 0x4F, kNormal = 0x0F;

struct Edited {
  std::string text;
  int exit_key;
  int cursor_column;
};

class FieldEditorTest : public ::testing::Test {
 protected:
  // Runs the edit on a local copy of the initial text, so the returned text is what the editor
  // left in its reference argument. The cursor column is read after EditField returns and shows
  // where the edit ended.
  Edited Edit(const char* initial, uint8_t maxLength = 255, uint8_t width = 28) {
    String255 text = initial;
    uint8_t exit_key = 0;
    editor_.EditField(kColumn, kRow, text, maxLength, width, kHighlight, kNormal, exit_key);
    return {text.Str(), exit_key, CursorColumn()};
  }

  HeadlessPc pc_;
  ProbeForm editor_;
};

// A leading Left or Right matters in many cases: it ends the state in which a printable key
// replaces the whole text. Left at position 1 moves nothing, yet X after it gives "XABC" instead
// of "X". With maxLength 5, the same keys on "ABCDE" give "XABCD", and the E is lost.
TEST_F(FieldEditorTest, KeyTable) {
  const pc::KeyCode X = Char('X');
  struct Case {
    const char* name;
    const char* initial;
    std::vector<pc::KeyCode> keys;
    uint8_t max_length;
    const char* text;
    int exit_key;
    // The screen column is 46 plus the position less 1. Right then X ends at position 3, column
    // 48; five times Right in "ABCDE" ends behind the text at 51.
    int cursor_column;
  } cases[] = {
      {"printable first key replaces", "ABC", {X, kEnter}, 255, "X", 13, 47},
      {"space first key replaces", "ABC", {kSpace, kEnter}, 255, " ", 13, 47},
      {"Right then type inserts", "ABC", {kRight, X, kEnter}, 255, "AXBC", 13, 48},
      {"Left at position 1 does nothing", "ABC", {kLeft, X, kEnter}, 255, "XABC", 13, 47},
      {"insert into a full text pushes out", "ABCDE", {kLeft, X, kEnter}, 5, "XABCD", 13, 47},
      {"typing behind maxLength",
       "ABCDE",
       {kRight, kRight, kRight, kRight, kRight, X, kEnter},
       5,
       "ABCDE",
       13,
       51},
      {"overwrite at the end appends",
       "ABC",
       {kIns, kRight, kRight, kRight, X, kEnter},
       255,
       "ABCX",
       13,
       50},
      {"overwrite in the middle replaces", "ABC", {kIns, kRight, X, kEnter}, 255, "AXC", 13, 48},
      {"Backspace at position 1", "ABC", {kLeft, kBackspace, kEnter}, 255, "ABC", 13, 46},
      {"Backspace in the middle", "ABC", {kRight, kRight, kBackspace, kEnter}, 255, "AC", 13, 47},
      {"Del behind the last character",
       "ABC",
       {kRight, kRight, kRight, kDel, kEnter},
       255,
       "ABC",
       13,
       49},
      {"Del at the cursor", "ABC", {kLeft, kDel, kEnter}, 255, "BC", 13, 46},
      {"Ctrl-H and Ctrl-I do nothing", "ABC", {kRight, kCtrlH, kCtrlI, kEnter}, 255, "ABC", 13, 47},
      {"Ctrl-Y empties", "ABC", {kRight, kCtrlY, Char('Z'), kEnter}, 255, "Z", 13, 47},
      {"Ctrl-Y then Esc gives the text back", "ABC", {kRight, kCtrlY, kEsc}, 255, "ABC", 27, 46},
      {"Esc keeps the text", "ABC", {kRight, X, kEsc}, 255, "ABC", 27, 48},
      {"F10 keeps the edits", "ABC", {kRight, X, kF10}, 255, "AXBC", 68, 48},
      {"Tab is Down", "ABC", {kRight, X, kTab}, 255, "AXBC", 80, 48},
      {"Shift-Tab is Up", "ABC", {X, kShiftTab}, 255, "X", 72, 47},
      {"Up", "ABC", {kUp}, 255, "ABC", 72, 46},
      {"Down", "ABC", {kDown}, 255, "ABC", 80, 46},
  };
  // Each case on a fresh machine so no key of one leaks into the next.
  for (const Case& c : cases) {
    HeadlessPc pc;
    Press(pc, c.keys);
    ProbeForm editor;
    String255 text = c.initial;
    uint8_t exit_key = 0;
    editor.EditField(kColumn, kRow, text, c.max_length, 28, kHighlight, kNormal, exit_key);
    EXPECT_EQ(text.Str(), c.text) << c.name;
    EXPECT_EQ(exit_key, c.exit_key) << c.name;
    EXPECT_EQ(CursorColumn(), c.cursor_column) << c.name;
    EXPECT_EQ(CursorRow(), kRow) << c.name;
  }
}

TEST_F(FieldEditorTest, KeysWithModifiersDoNothing) {
  // Only the plain keys edit; the BIOS gives the modified ones codes of
  // their own, which the editor leaves alone (no help, no exit, no move).
  using namespace pc::keys;
  // The leading Right lets the final X insert at position 2. If a key in between moved the cursor,
  // edited or left the field, the result would not be "AXBC" with the cursor two cells in.
  std::vector<pc::KeyCode> keys = {kRight,   kCtrlLeft,   kCtrlRight,    kCtrlHome,
                                   kCtrlEnd, kCtrlPageUp, kCtrlPageDown, kCtrlEnter};
  for (int n = 1; n <= 10; ++n) {
    for (Modifier m : {Modifier::kShift, Modifier::kCtrl, Modifier::kAlt}) {
      keys.push_back(FunctionKey(n, m));
    }
  }
  // The result is dereferenced without a test, so a character added here must have an Alt code.
  for (char c : std::string("az29-=")) keys.push_back(*pc::AltKey(static_cast<uint8_t>(c)));
  keys.push_back(Char('X'));
  keys.push_back(kEnter);
  Press(pc_, keys);
  const Edited e = Edit("ABC");
  EXPECT_EQ(e.text, "AXBC");
  EXPECT_EQ(e.exit_key, kExitEnter);
  EXPECT_EQ(e.cursor_column, kColumn + 2);
  EXPECT_EQ(editor_.help_calls, 0);
}

// The window keeps a blank cell for the cursor behind the text, so 28 cells show 27 characters.
// The 28th, '1', shifts the window by one: "a" disappears, "b" to "1" stay visible, and the cursor
// remains at column 73.
TEST_F(FieldEditorTest, WidthTwentyEightScrollsAtTheTwentyEighthCharacter) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  int column_after_27 = 0, column_after_28 = 0;
  std::string shown_after_28;
  pc_.display().Type(alphabet.substr(0, 27));
  pc_.display().Call([&] {
    column_after_27 = CursorColumn();
    EXPECT_EQ(pc_.Row(kRow, kColumn, kColumn + 27), alphabet.substr(0, 27) + " ");
  });
  pc_.display().Type(alphabet.substr(27, 1));
  pc_.display().Call([&] {
    column_after_28 = CursorColumn();
    shown_after_28 = pc_.Row(kRow, kColumn, kColumn + 27);
  });
  Press(pc_, {kLeft});
  pc_.display().Call([&] { EXPECT_EQ(CursorColumn(), kColumn + 26); });
  Press(pc_, {kEnter});
  const Edited e = Edit("");
  EXPECT_EQ(column_after_27, kColumn + 27);  // the blank 28th cell
  EXPECT_EQ(column_after_28, kColumn + 27);  // stays; the text moved left
  EXPECT_EQ(shown_after_28, alphabet.substr(1, 27) + " ");
  EXPECT_EQ(e.text, alphabet.substr(0, 28));
}

TEST_F(FieldEditorTest, AFullTextScrollsTheWindowTo256) {
  const std::string full(255, 'q');
  pc_.display().Type(full);
  pc_.display().Call([&] {
    EXPECT_EQ(CursorColumn(), kColumn + 27);
    // With 255 characters the cursor stands at position 256, so the 28 cells cover positions 229
    // to 256: 27 letters and the blank.
    EXPECT_EQ(pc_.Row(kRow, kColumn, kColumn + 27), std::string(27, 'q') + " ");
  });
  Press(pc_, {Char('r'), kEnter});  // beyond maxLength: ignored
  EXPECT_EQ(Edit("").text, full);
}

TEST_F(FieldEditorTest, EnteredInHighlightThenNormalAndEscRedrawsTheOriginal) {
  pc_.display().Call([&] {
    EXPECT_EQ(pc_.Row(kRow, kColumn, kColumn + 4), "ABC  ");
    EXPECT_EQ(pc_.Attr(kColumn, kRow), kHighlight);
    EXPECT_EQ(pc_.Attr(kColumn + 2, kRow), kHighlight);
    // The highlight covers only the three characters of the text; the cells behind it are already
    // in the normal color.
    EXPECT_EQ(pc_.Attr(kColumn + 3, kRow), kNormal);
  });
  Press(pc_, {kRight});
  pc_.display().Call([&] { EXPECT_EQ(pc_.Attr(kColumn, kRow), kNormal); });
  Press(pc_, {Char('X'), kEsc});
  const Edited e = Edit("ABC");
  EXPECT_EQ(e.exit_key, 27);
  EXPECT_EQ(pc_.Row(kRow, kColumn, kColumn + 4), "ABC  ");
  EXPECT_EQ(pc_.Attr(kColumn + 1, kRow), kNormal);
}

TEST_F(FieldEditorTest, F1BeforeTheFirstKeyCallsHelpAndAWaitingKeyStillReplaces) {
  editor_.on_help = [&] {
    EXPECT_EQ(editor_.help_calls, 1);
    // The key goes straight into the keyboard buffer, so it is read ahead of the scripted Enter.
    // F1 does not count as the first key: Q still replaces "ABC" and does not become "QABC".
    pc::StoreKey(pc_.memory(), Char('Q'));  // typed while the help was open
  };
  Press(pc_, {kF1, kEnter});
  const Edited e = Edit("ABC");
  EXPECT_EQ(editor_.help_calls, 1);
  EXPECT_EQ(e.text, "Q");
}

TEST_F(FieldEditorTest, F1InTheKeyLoopPutsTheCursorBack) {
  // Help leaves the cursor far from the field, so the final column is right only if the editor
  // puts it back.
  editor_.on_help = [] { SetCursorPos(1, 1); };
  Press(pc_, {kRight, kF1, kEnter});
  const Edited e = Edit("ABC");
  EXPECT_EQ(editor_.help_calls, 1);
  EXPECT_EQ(e.cursor_column, kColumn + 1);
}

TEST_F(FieldEditorTest, CursorShapesFollowInsAndComeBackAfterTheEdit) {
  SetCursorShape(2, 5);
  std::vector<std::pair<int, int>> shapes;
  auto record = [&] {
    uint8_t s = 0, e = 0;
    GetCursorShape(s, e);
    shapes.emplace_back(s, e);
  };
  pc_.display().Call(record);
  Press(pc_, {kIns});
  pc_.display().Call(record);
  Press(pc_, {kIns});
  pc_.display().Call(record);
  // The edit ends in overwrite mode, so neither of the editor's own shapes can pass for the 2 to 5
  // set at the start.
  Press(pc_, {kIns, kEsc});
  Edit("ABC");
  EXPECT_EQ(shapes, (std::vector<std::pair<int, int>>{{6, 7}, {0, 12}, {6, 7}}));
  uint8_t s = 0, e = 0;
  GetCursorShape(s, e);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(e, 5);
}

TEST_F(FieldEditorTest, IdleIsCalledWhileWaiting) {
  // The wait stands before Enter, leaving the editor without a key and calling Idle meanwhile.
  pc_.display().Wait(1'000'000);
  Press(pc_, {kEnter});
  Edit("ABC");
  EXPECT_GT(editor_.idle_calls, 10);
}

TEST_F(FieldEditorTest, AFieldPastTheLastColumnEndsTheProgram) {
  // Static because the lambda given to ExitChain captures nothing; it is cleared below since its
  // value outlives a single run of the test.
  static bool chain_ran;
  chain_ran = false;
  ExitChain = [] { chain_ran = true; };
  // Text placed under the field beforehand shows whether the range check comes before drawing.
  WriteAt(kColumn, kRow, "untouched", 0x07);
  // Column 46 with 36 cells would end at 81, one past the last column, so no key is needed.
  const int code = RunProgram([&] { Edit("ABC", 255, 36); });
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(chain_ran);
  EXPECT_EQ(pc_.display().Output(), "\rPosition out of range.\r\nProgram terminated.\r\n");
  EXPECT_EQ(pc_.Row(kRow, kColumn, kColumn + 8), "untouched");
}

TEST_F(FieldEditorTest, ThirtyFiveCellsAtColumn46Fit) {
  Press(pc_, {kEnter});
  // 46 + 35 - 1 = 80, so the widest field allowed here ends exactly on the last column.
  EXPECT_EQ(Edit("ABC", 255, 35).exit_key, 13);
  EXPECT_EQ(pc_.Char(80, kRow), ' ');
}

}  // namespace
}  // namespace lm
