/*
 * The navigation and editing tests script a keyboard on an emulated PC, then call RunForm, which
 * takes those keys and moves between the fields until one ends the run. Keys and display callbacks
 * wait in one script, so a callback sees the cursor as it stands when its turn comes. The script
 * must be queued before RunForm and end in a key that leaves the form: Enter in the last field,
 * F10 or Esc.
 */
#include "form/entry_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/video_cursor_keys.h"
#include "tests/form/probe_form.h"

namespace lm {
namespace {

using namespace lmtest;

class EntryFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.SetColors(0x4F, 0x0F);
    form_.AddField(46, 10, 255, 28, "Romeo");
    form_.AddField(46, 14, 255, 28, "Juliet");
  }

  HeadlessPc pc_;
  ProbeForm form_;
};

TEST_F(EntryFormTest, ConstructorValues) {
  const ProbeForm fresh;
  EXPECT_EQ(fresh.HighlightAttr, 0x2F);
  EXPECT_EQ(fresh.NormalAttr, 0x1F);
  EXPECT_EQ(fresh.FieldCount, 0);
  EXPECT_EQ(fresh.LeaveOnUp, 1);
  EXPECT_EQ(fresh.LeaveOnDown, 1);
  for (int i = 1; i <= 20; ++i) {
    EXPECT_EQ(fresh.Columns[i], 1);
    EXPECT_EQ(fresh.Rows[i], i);
    EXPECT_EQ(fresh.MaxLengths[i], 79);
    EXPECT_EQ(fresh.Widths[i], 80);
    EXPECT_TRUE(fresh.Texts[i].Empty());
  }
}

// The rows show the way taken, not just the exit: Down, Down, Enter, Enter enters 10, 14, wraps to
// 10, then 14, where Enter ends the run with 13.
TEST_F(EntryFormTest, Navigation) {
  struct Case {
    const char* name;
    std::vector<pc::KeyCode> keys;
    std::vector<int> rows_entered;
    int last_key;
  } cases[] = {
      {"Enter, Enter", {kEnter, kEnter}, {10, 14}, 13},
      {"Up in field 1 wraps to field 2", {kUp, kEnter}, {10, 14}, 13},
      {"Shift-Tab in field 1 wraps to field 2", {kShiftTab, kEnter}, {10, 14}, 13},
      {"Down in field 2 wraps to field 1", {kDown, kDown, kEnter, kEnter}, {10, 14, 10, 14}, 13},
      {"Tab, Tab, Up", {kTab, kTab, kUp, kF10}, {10, 14, 10, 14}, 68},
      {"F10 from field 1", {kF10}, {10}, 68},
      {"Esc from field 2", {kEnter, kEsc}, {10, 14}, 27},
  };
  for (const Case& c : cases) {
    HeadlessPc pc;
    Press(pc, c.keys);
    ProbeForm form;
    form.AddField(46, 10, 255, 28, "Romeo");
    form.AddField(46, 14, 255, 28, "Juliet");
    form.RunForm();
    EXPECT_EQ(form.entered_rows, c.rows_entered) << c.name;
    EXPECT_EQ(form.LastKey(), c.last_key) << c.name;
  }
}

TEST_F(EntryFormTest, F10KeepsTheEditOfTheFieldJustLeft) {
  // Right comes first because a printable first key would replace the whole text; after it, '!'
  // goes in at position 2.
  Press(pc_, {kEnter, kRight, Char('!'), kF10});
  form_.RunForm();
  EXPECT_EQ(form_.LastKey(), 68);
  EXPECT_EQ(form_.FieldText(1).Str(), "Romeo");
  EXPECT_EQ(form_.FieldText(2).Str(), "J!uliet");
}

TEST_F(EntryFormTest, EscGivesBackEveryTextAlsoConfirmedOnes) {
  // "An" replaces Romeo, B replaces Juliet, and Down wraps to field 1, where C replaces "An", so
  // Esc has to undo both fields.
  Press(pc_, {Char('A'), Char('n'), kEnter, Char('B'), kDown, Char('C'), kEsc});
  form_.RunForm();
  EXPECT_EQ(form_.LastKey(), 27);
  EXPECT_EQ(form_.FieldText(1).Str(), "Romeo");
  EXPECT_EQ(form_.FieldText(2).Str(), "Juliet");
  EXPECT_EQ(pc_.Row(10, 46, 52), "Romeo  ");
  EXPECT_EQ(pc_.Row(14, 46, 52), "Juliet ");
  EXPECT_EQ(pc_.Attr(46, 10), 0x0F);
  EXPECT_EQ(pc_.Attr(46, 14), 0x0F);
}

TEST_F(EntryFormTest, TextsStayFromOneRunToTheNext) {
  Press(pc_, {Char('A'), kEnter, kEnter});
  form_.RunForm();
  Press(pc_, {kEnter, kEnter});
  form_.RunForm();
  EXPECT_EQ(form_.FieldText(1).Str(), "A");
  EXPECT_EQ(form_.FieldText(2).Str(), "Juliet");
}

TEST_F(EntryFormTest, EveryFieldIsEnteredOnItsFirstCharacterInInsertMode) {
  auto expect_fresh_entry = [&](int row) {
    // The row is captured by copy because this runs inside RunForm, when the enclosing call and
    // its parameter are gone.
    pc_.display().Call([&, row] {
      EXPECT_EQ(CursorColumn(), 46);
      EXPECT_EQ(CursorRow(), row);
      uint8_t s = 0, e = 0;
      GetCursorShape(s, e);
      EXPECT_EQ(s, 6);  // the insert cursor
      EXPECT_EQ(e, 7);
    });
  };
  expect_fresh_entry(10);
  // Ins switches field 1 to overwrite before Down leaves it, so the check at row 14 shows that the
  // mode does not carry over.
  Press(pc_, {kIns, kRight, kRight, kDown});
  expect_fresh_entry(14);
  Press(pc_, {kUp});
  expect_fresh_entry(10);
  Press(pc_, {kRight, Char('Z'), kF10});  // insert mode again: Z goes in, nothing is replaced
  form_.RunForm();
  EXPECT_EQ(form_.FieldText(1).Str(), "RZomeo");
}

TEST_F(EntryFormTest, TheCursorIsBackWhereItWasAfterRunForm) {
  SetCursorPos(5, 3);
  Press(pc_, {kRight, kEnter, kEnter});
  form_.RunForm();
  EXPECT_EQ(CursorColumn(), 5);
  EXPECT_EQ(CursorRow(), 3);
}

TEST_F(EntryFormTest, TwentyFieldsAtMostAndFieldTextOutsideOneToTwenty) {
  // SetUp filled slots 1 and 2, so 3 to 20 take the rest. Row equals slot here: a 21st field
  // written over slot 20 would leave 21 there.
  for (int i = 3; i <= 21; ++i) form_.AddField(1, static_cast<uint8_t>(i), 10, 10, "extra");
  EXPECT_EQ(form_.FieldCount, 20);
  EXPECT_EQ(form_.Rows[20], 20);  // the 21st changed nothing
  EXPECT_TRUE(form_.FieldText(0).Empty());
  EXPECT_TRUE(form_.FieldText(21).Empty());
  ProbeForm two;
  two.AddField(46, 10, 255, 28, "Romeo");
  EXPECT_TRUE(two.FieldText(5).Empty());
  EXPECT_EQ(two.FieldText(1).Str(), "Romeo");
}

}  // namespace
}  // namespace lm
