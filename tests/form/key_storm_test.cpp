// A long seeded stream of arbitrary keys into a form: nothing may fault, no
// text may outgrow its field's maximum, the cursor never leaves the field
// being edited, and no cell outside the fields is written.
#include <gtest/gtest.h>

#include <random>

#include "screen/text_output.h"
#include "screen/video_cursor_keys.h"
#include "support/exit_chain.h"
#include "support/text_helpers.h"
#include "tests/form/probe_form.h"

namespace lm {
namespace {

using namespace lmtest;

struct Field {
  uint8_t column, row, max_length, width;
};
constexpr Field kFields[] = {{46, 10, 30, 28}, {46, 14, 255, 28}, {2, 20, 5, 8}};

bool InAField(int column, int row) {
  for (const Field& f : kFields) {
    if (row == f.row && column >= f.column && column < f.column + f.width) return true;
  }
  return false;
}

pc::KeyCode RandomKey(std::mt19937& rng) {
  static const pc::KeyCode kEditing[] = {kEnter, kEsc, kTab, kShiftTab, kBackspace,
                                         kCtrlY, kF10, kUp,  kDown,     kLeft,
                                         kRight, kIns, kDel, kF1,       kCtrlH};
  switch (rng() % 4) {
    case 0:  // any codes at all
      return {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
    case 1:
      return kEditing[rng() % std::size(kEditing)];
    default:  // mostly typing, so texts grow long enough to scroll and fill
      return pc::UsKeyFor(static_cast<uint8_t>(' ' + rng() % 95));
  }
}

TEST(KeyStorm, RandomKeysNeverBreakTheForm) {
  HeadlessPc pc;
  for (int row = 1; row <= 25; ++row) {
    WriteAt(1, static_cast<uint8_t>(row), RepeatChar(static_cast<uint8_t>('A' + row), 80), 0x17);
  }
  ScreenImage before;
  SaveScreen(before);

  std::mt19937 rng(20261222);
  for (int i = 0; i < 30'000; ++i) {
    const pc::KeyCode key = RandomKey(rng);
    pc.display().Key(key.character, key.scan);
  }

  ProbeForm form;
  for (const Field& f : kFields) form.AddField(f.column, f.row, f.max_length, f.width, "start");
  int checks = 0;
  form.on_idle = [&] {
    ++checks;
    const int column = CursorColumn(), row = CursorRow();
    ASSERT_TRUE(InAField(column, row)) << "cursor at " << column << "," << row;
    ScreenImage now;
    SaveScreen(now);
    for (int cell = 0; cell < 2000; ++cell) {
      if (InAField(cell % 80 + 1, cell / 80 + 1)) continue;
      ASSERT_EQ(now.bytes[cell * 2], before.bytes[cell * 2]) << "cell " << cell;
      ASSERT_EQ(now.bytes[cell * 2 + 1], before.bytes[cell * 2 + 1]) << "cell " << cell;
    }
  };
  int runs = 0;
  const int code = RunProgram([&] {
    for (;;) {
      form.RunForm();
      ++runs;
      for (int i = 1; i <= 3; ++i) ASSERT_LE(form.FieldText(i).Length(), kFields[i - 1].max_length);
    }
  });
  EXPECT_EQ(code, 3);  // the keys ran out
  EXPECT_GT(runs, 100);
  EXPECT_GT(checks, 30'000);
  EXPECT_GT(form.help_calls, 0);
}

}  // namespace
}  // namespace lm
