/*
 * Runs the form's clock, its help dialog and the wait for a key. Help waits through WaitForKey,
 * which calls the form's virtual Idle between looks at the keyboard, so the clock keeps moving
 * while the dialog is open.
 */
#include "app/love_form.h"

#include "app/text_tables.h"
#include "platform/pc/bios/bios_keys.h"
#include "platform/pc/dos/dos.h"
#include "screen/boxes.h"
#include "screen/video_cursor_keys.h"
#include "support/text_helpers.h"

namespace lm {
namespace {

bool ClosesHelp(uint8_t c) {
  return c == pc::keys::kCharEnter || c == pc::keys::kCharEsc || c == pc::keys::kCharSpace ||
         c == 'K' || c == 'O' || c == 'k' || c == 'o';
}

}  // namespace

// Idle runs at least once, even when a key is already waiting.
void WaitForKey(FieldEditor& form, KeyEvent& key) {
  do {
    form.Idle();
  } while (!PeekKey(key));
  ReadKeyEvent(key);
}

void DrawKeyBar(uint8_t foreground) {
  WriteAt(2, 25, "F1", MakeAttribute(foreground, 7));
  WriteAt(11, 25, "Esc", MakeAttribute(foreground, 7));
}

// NumberText pads to two places with spaces, which then become zeros: 9, 5, 7 gives " 9: 5: 7" and
// then "09:05:07".
String255 ClockText(int hour, int minute, int second) {
  String255 text = NumberText(hour, 2) + ":" + NumberText(minute, 2) + ":" + NumberText(second, 2);
  for (int i = 1; i <= text.Length(); ++i) {
    if (text.At(i) == ' ') text.SetAt(i, '0');
  }
  return text;
}

void LoveForm::Idle() {
  const pc::dos::Time t = pc::dos::GetTime();
  WriteAt(72, 1, ClockText(t.hour, t.minute, t.second), MakeAttribute(10, 7));
}

void LoveForm::Help() {
  static ScreenImage helpImage;  // the dialog's own, apart from DialogBackup
  uint8_t shapeStart = 0, shapeEnd = 0;
  // Read before the cursor is hidden, so that the shape in use can be set again at the end.
  GetCursorShape(shapeStart, shapeEnd);
  SelectCursor(kCursorHidden);
  SaveScreen(helpImage);
  DrawKeyBar(8);
  DrawBox(10, 4, 60, 14, 5, MakeAttribute(0, 7), MakeAttribute(15, 7), 1);
  for (int i = 1; i <= 10; ++i) {
    WriteAt(15, static_cast<uint8_t>(5 + i), HelpLines[i], MakeAttribute(0, 7));
  }
  WriteAt(60, 17, "   OK   ", MakeAttribute(14, 2));
  // Half blocks give the button a shadow half a row down and one column to the right.
  WriteAt(68, 17, RepeatChar(220, 1), MakeAttribute(0, 7));
  WriteAt(61, 18, RepeatChar(223, 8), MakeAttribute(0, 7));
  KeyEvent key;
  do {
    WaitForKey(*this, key);
  } while (!ClosesHelp(key.character));
  RestoreScreen(helpImage);
  SetCursorShape(shapeStart, shapeEnd);
}

}  // namespace lm
