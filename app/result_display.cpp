/*
 * Scores the two name fields, shows and logs the result, then waits for a key. The pyramid is
 * drawn before the screen is saved, so it stays when the result box is removed.
 */
#include "app/result_display.h"

#include "app/calculation_log.h"
#include "app/love_score.h"
#include "screen/boxes.h"
#include "support/text_helpers.h"

namespace lm {

ScreenImage DialogBackup;

namespace {

String255 Digit(int value) {
  return RepeatChar(static_cast<uint8_t>('0' + value), 1);
}

// Each digit stands centred between the two digits above it.
void DrawPyramid(const LoveScore& score) {
  for (int r = 2; r <= kLoveRows; ++r) {
    for (int c = 1; c <= 9 - r; ++c) {
      // Digits stand 4 columns apart and each row starts 2 further right: table row 2 begins at
      // column 11, row 7 at column 21.
      WriteAt(static_cast<uint8_t>(11 + 2 * (r - 2) + 4 * (c - 1)),
              static_cast<uint8_t>(10 + 2 * (r - 2)), Digit(score.table[r][c]),
              MakeAttribute(14, 3));
    }
  }
}

}  // namespace

void RunCalculation(LoveForm& form, bool logActive) {
  const String255 firstName = form.FieldText(1);
  const String255 secondName = form.FieldText(2);
  const LoveScore score = ComputeLoveScore(firstName, secondName);
  DrawPyramid(score);
  SaveScreen(DialogBackup);

  const Attribute box = MakeAttribute(15, score.band_color);
  DrawBox(35, 16, 30, 6, 5, box, box, 1);
  WriteAt(42, 18, "Kadar cinta kalian", box);
  WriteAt(42, 19, "sebesar    persen.", box);
  WriteAt(40, 21, "Tekan sembarang tombol", box);
  // The digits fill the gap left in the text on row 19; a score of 7 appears as 07.
  WriteAt(50, 19, Digit(score.table[7][1]), static_cast<Attribute>(box + kBlink));
  WriteAt(51, 19, Digit(score.table[7][2]), static_cast<Attribute>(box + kBlink));

  if (logActive) WriteLogRecord(firstName, secondName, score.percentage);
  SetCursorPos(62, 21);
  DrawKeyBar(8);
  KeyEvent key;
  WaitForKey(form, key);
  RestoreScreen(DialogBackup);
}

}  // namespace lm
